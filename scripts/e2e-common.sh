# Shared by the end-to-end scripts (sourced, not run): a private X server, an environment of the
# script's own, screenshots, and the saver's logs kept when a run fails.
# Before sourcing: set -euo pipefail; shots=<screenshot dir>; e2e_args=(the script's arguments).

mkdir -p "$shots"
# Under our own X server, so full-screen windows and grabs touch nothing else.
if [ -z "${VORKA_E2E_INNER:-}" ]; then
  VORKA_E2E_INNER=1 exec "$(dirname "$0")/with-xvfb" "$0" "${e2e_args[@]}"
fi
display=$DISPLAY
work=$(mktemp -d)
status_of_run=1
pids_to_end=()
cleanup() {
  for pid in "${pids_to_end[@]}"; do kill "$pid" 2>/dev/null || true; done
  # The programs' own output (sanitizer reports among it) outlives a failed run.
  if [ "$status_of_run" -ne 0 ]; then
    for log in "$work"/*.log; do [ -f "$log" ] && cp "$log" "$shots/" && echo "e2e: kept $shots/$(basename "$log")"; done
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# Everything the saver needs is set here, whatever the caller's environment says.
export DISPLAY=$display QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime \
  ALSOFT_DRIVERS=null HOME=$work/home
unset XSCREENSAVER_WINDOW
# The dialogs at their design size: the scripts click at design places (e2e-hidpi sets a scale).
unset QT_SCALE_FACTOR GDK_SCALE QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING QT_AUTO_SCREEN_SCALE_FACTOR
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" "$HOME"
chmod 700 "$XDG_RUNTIME_DIR"
ini="$XDG_CONFIG_HOME/Unofficial Vorka 2 Screen Saver.ini"

shot() { xwd -root -display "$display" | convert xwd:- "$shots/$1.png"; }
# Distinct colours of a screenshot (or of a part: WxH+X+Y): a black or blank screen has one.
colours() { convert "$shots/$1.png" ${2:+-crop "$2" +repage} -format '%k' info:; }
# How many pixels of the part differ between two screenshots.
differing() { compare -metric AE ${3:+-extract "$3"} "$shots/$1.png" "$shots/$2.png" null: 2>&1 || true; }
# Waits up to a number of tenths of a second for a process to end; true when it has.
ends_within() {
  for _ in $(seq "$2"); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
  ! kill -0 "$1" 2>/dev/null
}
