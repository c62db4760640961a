# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the smoke scripts: a scratch work folder, a virtual X server
# with openbox (without a window manager the keyboard focus is lost when a
# dialog closes), and the clean-up of everything started, on any exit.
#
#   start_display DISPLAY WIDTHxHEIGHT
#
# Sets $work, exports DISPLAY and leaves $app_pid for the caller to fill;
# window TITLE waits for a window.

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

# Waits up to 10 s for a visible window whose title matches $1 whole (a
# regular expression: titles outside ASCII may reach X in another encoding,
# so match such letters with ".*"); prints its id.
window() {
    i=0
    while :; do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | tail -n 1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        i=$((i + 1)); [ $i -lt 100 ] || return 1
        sleep 0.1
    done
}
