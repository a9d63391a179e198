#!/usr/bin/env bash
# A new user's session on a virtual display, driven with the keyboard and the
# mouse through xdotool: types the worked flight into the form, computes it,
# saves it with Ctrl+S, copies "Resultados", exits; starts the program again
# with the file and copies "Resultados" again: the two must be the same.
# Pictures of the "A&rchivo" menu, the save dialog and the unsaved-changes
# question go to OUT_DIR.
#
#   xvfb-run -a -s '-screen 0 1280x1024x24' \
#     bash tests/app/new_user_session.sh BUILD_DIR OUT_DIR SHOT CLIP
#
# SHOT writes a picture of the screen (SHOT FILE.png) and CLIP prints the
# clipboard's text; both are small helpers of the person running it. The
# session starts in a fresh home folder, as a new user's.
set -euo pipefail
build=$(realpath "$1")
out=$(realpath "$2")
shot=$3
clip=$4
program=${build}/app/fotovuelo

home=$(mktemp -d)
trap 'rm -rf "${home}"' EXIT
export HOME=${home}
unset XDG_STATE_HOME XDG_CONFIG_HOME
cd "${home}"

wait_window() { xdotool search --sync --name "$1" >/dev/null; sleep 0.7; }
# With no window manager nothing gives the keyboard back to the main window
# when a window above it closes: a person would click it; this says so.
focus_main() {
  xdotool windowfocus --sync "$(xdotool search --name "Vuelo Fotogram" | head -1)"
  sleep 0.3
}
key() { xdotool key --delay 80 "$@"; sleep 0.4; }
# The form is laid out in dialog units; these are its fields on this display.
click() { xdotool mousemove "$1" "$2" click 1; sleep 0.3; }

results_text() {  # copies the text of "Resultados" and closes it
  key alt+c r
  wait_window "Resultados"
  key ctrl+a ctrl+c
  "${clip}"
  key Return
  focus_main
}

# --- First run: type, compute, save, exit.
"${program}" &
pid=$!
wait_window "Vuelo Fotogram"
key alt+c d
wait_window "Control de Datos"
click 94 115                            # Mf
xdotool type --delay 40 "15000"
for value in 152.4 230 230 60 30 10 5 0.002 250 150 40 0 0 3 0 0 N W 0 0 0; do
  key Tab
  xdotool type --delay 40 "${value}"
done
click 426 308                           # WGS 84
click 159 92                            # Analógico
click 564 443                           # Cota min.
xdotool type --delay 40 "100"
key Tab
xdotool type --delay 40 "500"
key Tab
xdotool type --delay 40 "300"
"${shot}" "${out}/e2e_form.png"
click 449 601                           # Calcular
click 554 601                           # Close
sleep 0.5
focus_main
key ctrl+s
wait_window "Guardar el vuelo"
"${shot}" "${out}/e2e_save_dialog.png"
xdotool type --delay 40 "bloque"
key Return
sleep 0.7
focus_main
before=$(results_text)
key alt+r
"${shot}" "${out}/e2e_archivo_menu.png"
key Escape
focus_main
key alt+c e                             # "&Exit": saved, so no question
wait "${pid}"
[ -f "${home}/bloque.vuelo" ] || { echo "bloque.vuelo was not saved" >&2; exit 1; }

# --- Second run: the file from the command line.
"${program}" "${home}/bloque.vuelo" &
pid=$!
wait_window "bloque.vuelo - "
after=$(results_text)
if [ "${before}" != "${after}" ]; then
  echo "Resultados differ after saving and opening the flight" >&2
  diff <(echo "${before}") <(echo "${after}") >&2 || true
  kill "${pid}"
  exit 1
fi
grep -q "Altura de vuelo sobre el terreno m = 2286" <<<"${after}" ||
  { echo "Resultados holds no report of the worked flight" >&2; kill "${pid}"; exit 1; }

# A change, stored and not saved: "Nuevo" asks.
key alt+c d
wait_window "Control de Datos"
click 94 115
key ctrl+a
xdotool type --delay 40 "20000"
click 554 601                           # Close
sleep 0.5
focus_main
xdotool search --name "bloque.vuelo\* - " >/dev/null ||
  { echo "the caption does not mark the unsaved flight" >&2; kill "${pid}"; exit 1; }
key ctrl+n
wait_window "Vuelo Fotogram"
sleep 0.5
"${shot}" "${out}/e2e_unsaved_question.png"
key Escape                              # "Cancelar": the flight stays
focus_main
key alt+c e
sleep 1
"${shot}" "${out}/e2e_exit_question.png"
key alt+n                               # "No": the change goes
wait "${pid}"
echo "new user session: Resultados the same before and after ($(wc -l <<<"${after}") lines)"
