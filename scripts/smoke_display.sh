# Sourced by the smoke scripts: a scratch work folder, a virtual X server
# with openbox (without a window manager the keyboard focus is lost when a
# dialog closes), and the clean-up of everything started, on any exit.
#
#   start_display DISPLAY WIDTHxHEIGHT
#
# Sets $work, exports DISPLAY and leaves $app_pid for the caller to fill.

work=$(mktemp -d)
xvfb_pid=""
wm_pid=""
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

start_display() {
    Xvfb "$1" -screen 0 "$2"x24 -dpi 96 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY="$1"
    unset QT_QPA_PLATFORM
    i=0
    until xdotool getdisplaygeometry >/dev/null 2>&1; do
        i=$((i + 1)); [ $i -lt 50 ] || { echo "Xvfb did not start" >&2; exit 1; }
        sleep 0.1
    done
    openbox >/dev/null 2>&1 &
    wm_pid=$!
    sleep 1
}
