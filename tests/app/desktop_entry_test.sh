#!/usr/bin/env bash
# The installed desktop entry declares the flight file's type, and the
# installed shared-mime-info file gives that type to *.vuelo files (by name,
# and by the first line the program writes) once the database is updated.
#   desktop_entry_test.sh BUILD_DIR
set -euo pipefail
build=$1
root=$(mktemp -d)
trap 'rm -rf "${root}"' EXIT

cmake --install "${build}" --prefix "${root}/usr" >/dev/null
share=${root}/usr/share
desktop=${share}/applications/fotovuelo.desktop
xml=${share}/mime/packages/fotovuelo.xml
[ -f "${desktop}" ] || { echo "no desktop entry installed" >&2; exit 1; }
[ -f "${xml}" ] || { echo "no ${xml#"${root}"} installed" >&2; exit 1; }

xmllint --noout "${xml}"
grep -qx 'MimeType=application/x-fotovuelo;' "${desktop}" ||
  { echo "the desktop entry does not declare application/x-fotovuelo" >&2; exit 1; }
grep -qx 'Exec=fotovuelo %f' "${desktop}" ||
  { echo "the desktop entry does not hand the program its file" >&2; exit 1; }
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "${desktop}"
fi

update-mime-database "${share}/mime"
grep -qx 'application/x-fotovuelo:\*\.vuelo' "${share}/mime/globs" ||
  { echo "*.vuelo is not application/x-fotovuelo in the updated database" >&2; exit 1; }
grep -q '# Fotovuelo flight' "${share}/mime/magic" ||
  { echo "the first line of a flight file is not in the database's magic" >&2; exit 1; }
echo "desktop entry and flight file type installed and found by the database"
