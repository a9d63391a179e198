#!/usr/bin/env bash
# Sets up the machine, checks the format, builds Fotovuelo twice (optimised,
# then with AddressSanitizer + UndefinedBehaviorSanitizer) and runs the whole
# suite on both, fuzzes, and builds the Debian package.
#
# With CI=true (CI's environment; .ci/run) the builds use the presets ci and
# ci-sanitize, where every compiler warning is an error, and the package is
# installed system-wide with apt-get and run from /usr/bin. On a developer's
# machine the package is only opened: its contents are checked and the
# fotovuelo-calc it holds is run from a scratch directory.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

echo "== format: every tracked *.cpp and *.h against .clang-format"
bash scripts/format-check.sh

if [ "${CI:-}" = true ]; then
  presets=(ci ci-sanitize)
else
  presets=(default sanitize)
fi
jobs=$(nproc)
for preset in "${presets[@]}"; do
  echo "== ${preset}: configure and build"
  cmake --preset "${preset}" >/dev/null
  cmake --build --preset "${preset}" -j "${jobs}"
  echo "== ${preset}: test"
  ctest --preset "${preset}" -j "${jobs}" --timeout 600
done

# The fuzzers: every committed input replayed, then a bounded minute of new
# inputs for the computation and for fotovuelo-calc, side by side.
echo "== fuzz: replay the corpora, then fuzz for 60 s"
bash scripts/fuzz.sh all 60

# The Debian package, built by CPack from the optimised build.
build=build/${presets[0]}
echo "== package: build from ${build}"
rm -rf build/package
cpack --config "${build}/CPackConfig.cmake" -G DEB -B build/package >/dev/null
debs=(build/package/fotovuelo_*.deb)
deb=${debs[0]}

# Every program in the package has its manual page: lintian must not say
# binary-without-manpage (called no-manual-page by Debian 12's lintian, which
# takes either name). It says other things of a CPack package: no copyright
# file, no changelog, ... (see the README, Installation). Exit status 2 is a
# tag found, 1 lintian's own failure.
status=0
manual=$(lintian --fail-on warning --tags binary-without-manpage "${deb}" 2>/dev/null) || status=$?
if [ "${status}" -eq 2 ]; then
  echo "${manual}" >&2
  echo "lintian: a program of ${deb##*/} has no manual page" >&2
  exit 1
elif [ "${status}" -ne 0 ]; then
  echo "lintian could not check ${deb##*/} (status ${status})" >&2
  exit 1
fi

check_example() {  # $1: the fotovuelo-calc to run
  local example
  example=$("$1" --example)
  grep -q "^Ø83 = 39° 54' 46.773\"N" <<<"${example}" ||
    { echo "$1 --example did not print the worked flight" >&2; exit 1; }
}

# The area importer, a library the program opens only for --area, is found
# where the package put it: a square field of about 1 km read and covered.
check_area() {  # $1: the fotovuelo-calc to run
  local field keys
  field=$(mktemp --suffix=.geojson)
  printf '%s' '{"type":"FeatureCollection","features":[{"type":"Feature","properties":{},' \
    '"geometry":{"type":"Polygon","coordinates":[[[-3,40],[-2.99,40],[-2.99,40.01],' \
    '[-3,40.01],[-3,40]]]}}]}' >"${field}"
  keys=$("$1" --example --area "${field}" --fill-form 2>/dev/null) || true
  rm -f "${field}"
  grep -q "^area-point = -3 40$" <<<"${keys}" ||
    { echo "$1 --area did not read a survey area: its importer was not found" >&2; exit 1; }
}

if [ "${CI:-}" = true ]; then
  # CI's machine is disposable: install the package as a user would and run
  # fotovuelo-calc from where it landed.
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --reinstall "$PWD/${deb}" >/dev/null
  check_example /usr/bin/fotovuelo-calc
  check_area /usr/bin/fotovuelo-calc
  [ -f /usr/share/man/man1/fotovuelo-calc.1.gz ] ||
    { echo "the package installed no manual page for fotovuelo-calc" >&2; exit 1; }
  echo "== package: ${deb##*/} installed; /usr/bin/fotovuelo-calc --example ran"
else
  # A developer's machine is left alone: the package's files are listed and
  # checked, and its fotovuelo-calc runs from an unpacked copy.
  contents=$(dpkg-deb -c "${deb}" | awk '{print $NF}')
  expected=(./usr/bin/fotovuelo-calc ./usr/share/man/man1/fotovuelo-calc.1.gz
            ./usr/lib/fotovuelo/libfotovuelo_area_gdal.so)
  if [ -x "${build}/app/fotovuelo" ]; then
    expected+=(./usr/bin/fotovuelo ./usr/share/applications/fotovuelo.desktop
               ./usr/share/mime/packages/fotovuelo.xml
               ./usr/share/icons/hicolor/32x32/apps/fotovuelo.xpm ./usr/share/pixmaps/fotovuelo.xpm
               ./usr/share/man/man1/fotovuelo.1.gz ./usr/lib/fotovuelo/libfotovuelo_pdf.so)
  fi
  for file in "${expected[@]}"; do
    grep -qxF "${file}" <<<"${contents}" ||
      { echo "${deb##*/} does not hold ${file#.}" >&2; exit 1; }
  done
  unpacked=build/package/root
  dpkg-deb -x "${deb}" "${unpacked}"
  # The package's own program, as unpacked here, not one on the PATH.
  calc="${unpacked}$(dpkg-deb -c "${deb}" | awk '$NF ~ /bin\/fotovuelo-calc$/ {print substr($NF, 2)}')"
  check_example "${calc}"
  check_area "${calc}"
  # With the desktop program, --format pdf finds the package's own plugin.
  if [ -x "${build}/app/fotovuelo" ] &&
     [ "$("${calc}" --example --format pdf | head -c 5)" != "%PDF-" ]; then
    echo "the unpacked fotovuelo-calc --format pdf wrote no PDF" >&2
    exit 1
  fi
  echo "== package: ${deb##*/} holds its ${#expected[@]} files; its fotovuelo-calc --example ran" \
       "(not installed: CI=true installs it)"
fi
