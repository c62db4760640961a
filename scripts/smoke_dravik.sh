#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Smoke run of the real dravik program under a virtual X server, through the
# typical request: the main window after the splash, F2 and "Dane
# przykładowe", OK and the run to its results file, F6 and the chart window,
# the results-file chooser, the chart selection and the time-function chart,
# the pointer over the chart, then "Exit". Leaves four screenshots:
#   <prefix>-main.png, <prefix>-data.png, <prefix>-chart.png, <prefix>-readout.png
#
#   scripts/smoke_dravik.sh [BUILD_DIR] [SCREENSHOT_PREFIX]
#
# DRAVIK_PROGRAM names another binary (an installed one, say).
# Needs Xvfb, openbox, xdotool and ImageMagick's import.
set -eu

here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
prefix=${2:-"$here/dravik-smoke"}
program=${DRAVIK_PROGRAM:-"$build/dravik/app/dravik"}
display=:${SMOKE_DISPLAY:-98}

[ -x "$program" ] || { echo "dravik not built: $program" >&2; exit 1; }

. "$here/scripts/smoke_display.sh"

fail() {
    echo "$1" >&2
    cat "$work/dravik.log" >&2 2>/dev/null || true
    exit 1
}

# Leaves a picture of the screen and the window that had the keyboard.
fail_with_shot() {
    echo "active window: $(xdotool getactivewindow 2>&1), main window: $main" >&2
    import -window root "$prefix-fail.png" 2>/dev/null || true
    fail "$1"
}

# Clicks at a point given in twips of a window's client area (15 twips a pixel).
click_twips() {
    xdotool mousemove --window "$1" $(($2 / 15)) $(($3 / 15)) click 1
}

start_display "$display" 1280x1024

# The program works in the folder it starts in.
# In the Polish setting its users have (decimal commas).
(cd "$work" && LANG=pl_PL.UTF-8 LC_ALL=pl_PL.UTF-8 exec "$program") >"$work/dravik.log" 2>&1 &
app_pid=$!

# The splash carries the program's title too: a key press closes it.
splash=$(window Dravik) || fail "the splash did not appear"
sleep 1
xdotool key --window "$splash" space 2>/dev/null || true
i=0
while :; do
    main=$(xdotool search --onlyvisible --name '^Dravik$' 2>/dev/null || true)
    if [ "$(echo "$main" | grep -c .)" -eq 1 ] && [ "$main" != "$splash" ]; then break; fi
    i=$((i + 1)); [ $i -lt 100 ] || fail "the main window did not appear"
    sleep 0.1
done
echo "main window: $main"
sleep 0.5
xdotool windowactivate --sync "$main" 2>/dev/null || true
import -window root "$prefix-main.png"

# F2, "Dane przykładowe", OK: the run leaves Symulacja.ch.
xdotool key --window "$main" F2
data=$(window 'Dane znamionowe, parametry symulacji.') || fail "F2 did not open the data dialog"
sleep 0.5
click_twips "$data" 4267 6067   # "Dane przykładowe"
sleep 0.5
import -window root "$prefix-data.png"
click_twips "$data" 7507 6067   # "OK"
i=0
until [ -s "$work/Symulacja.ch" ] && [ -z "$(xdotool search --onlyvisible --name '^Symulacja' 2>/dev/null || true)" ]; do
    i=$((i + 1)); [ $i -lt 100 ] || fail "the run left no results file"
    sleep 0.1
done
echo "results file: $(wc -c <"$work/Symulacja.ch") bytes"

# F6: the chart window; a click on it opens the chooser (no file chosen yet).
# The main window must have the keyboard back once the progress window is gone.
sleep 0.5
xdotool key F6
chart=$(window Przebiegi) || chart=""
[ -n "$chart" ] || fail_with_shot "F6 did not open the chart window"
sleep 0.5
xdotool mousemove 640 600 click 1
chooser=$(window "Otw.*rz plik z danymi") || fail_with_shot "the chooser did not open"
sleep 0.3
click_twips "$chooser" 1200 200   # the first file of the list
sleep 0.3
click_twips "$chooser" 4207 3547  # "OK"
sleep 0.5

# A second click: the chart selection; Enter confirms the time functions.
xdotool mousemove 640 600 click 1
choice=$(window 'Rodzaj charakterystyki') || fail "the chart selection did not open"
sleep 0.3
click_twips "$choice" 5107 5692   # "OK"
sleep 1.5
import -window root "$prefix-chart.png"

# The pointer over the plot reads the values under it.
xdotool mousemove 700 520
sleep 0.5
import -window root "$prefix-readout.png"

# "Exit" (the last of the five toolbar buttons) goes back to the main window.
xdotool mousemove --window "$chart" 133 12 click 1
sleep 0.5
[ -z "$(xdotool search --onlyvisible --name '^Przebiegi$' 2>/dev/null || true)" ] || fail "Exit did not close the chart window"
kill -0 "$app_pid" || fail "dravik is not running any more"
echo "screenshots: $prefix-main.png $prefix-data.png $prefix-chart.png $prefix-readout.png"
