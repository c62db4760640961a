#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Smoke run of the real velmora program under a virtual X server: waits for
# the main window after the splash, opens the data dialog with F2 and takes a
# screenshot of the screen (SCREENSHOT); then runs the typical request with
# the example motor, opens three charts and cascades them (<name>-cascade.png),
# opens the data dialog's open-file dialog (<name>-open.png), and prints the
# torque chart with velmora-cli to a picture of the page (<name>-print.png).
#
#   scripts/smoke_velmora.sh [BUILD_DIR] [SCREENSHOT]
#
# Needs Xvfb, openbox, xdotool and ImageMagick's import.
set -eu

here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
shot=${2:-"$here/velmora-smoke.png"}
program="$build/velmora/app/velmora"
display=:${SMOKE_DISPLAY:-97}

[ -x "$program" ] || { echo "velmora not built: $program" >&2; exit 1; }

. "$here/scripts/smoke_display.sh"
start_display "$display" 1024x768

# The program works in the folder it starts in, in the Polish setting of our users.
(cd "$work" && LANG=pl_PL.UTF-8 LC_ALL=pl_PL.UTF-8 exec "$program") >"$work/velmora.log" 2>&1 &
app_pid=$!

# The splash shows for 4.5 s, then the main window comes up maximised.
main=""
i=0
while [ -z "$main" ]; do
    i=$((i + 1)); [ $i -lt 150 ] || { echo "the main window did not appear" >&2; cat "$work/velmora.log" >&2; exit 1; }
    sleep 0.1
    main=$(xdotool search --onlyvisible --name '^Velmora$' 2>/dev/null | tail -n 1 || true)
    # The splash carries the same title; wait until it is gone.
    if [ -n "$main" ] && [ "$(xdotool search --onlyvisible --name '^Velmora$' 2>/dev/null | wc -l)" -gt 1 ]; then
        main=""
    fi
done
echo "main window: $main"
sleep 0.5
xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus "$main"
sleep 0.3
xdotool key --window "$main" F2

dialog=""
i=0
while [ -z "$dialog" ]; do
    i=$((i + 1)); [ $i -lt 50 ] || { echo "F2 did not open the data dialog" >&2; exit 1; }
    sleep 0.1
    dialog=$(xdotool search --onlyvisible --name '^Dane$' 2>/dev/null | head -n 1 || true)
done
echo "data dialog: $dialog"
sleep 0.5
import -window root "$shot"
echo "screenshot: $shot"
kill -0 "$app_pid" || { echo "velmora is not running any more" >&2; exit 1; }

# The typical request: example motor, the scenario "U = Variab", its example
# range, OK, and the torque chart from the chooser (points in the dialog's
# pixels at 96 dpi in the program's own face).
xdotool mousemove --window "$dialog" 168 406 click 1   # "Dane przykładowe"
xdotool mousemove --window "$dialog" 130 38 click 1    # tab "Parametr"
xdotool mousemove --window "$dialog" 79 118 click 1    # "U = Variab; f = Const; ..."
xdotool mousemove --window "$dialog" 200 38 click 1    # tab "1. U = Variab"
xdotool mousemove --window "$dialog" 340 94 click 1    # the range's "Dane przykładowe"
xdotool mousemove --window "$dialog" 464 406 click 1   # "OK"
window 'Rodzaj charakterystyki' >/dev/null || { echo "the chart chooser did not open" >&2; exit 1; }
sleep 0.3
xdotool key Return
sleep 1
# Two more charts (current, input power), then "Okna" > "Kaskadowo".
xdotool key F6; window 'Rodzaj charakterystyki' >/dev/null; sleep 0.3; xdotool key Down Return; sleep 1
xdotool key F6; window 'Rodzaj charakterystyki' >/dev/null; sleep 0.3; xdotool key Down Down Return; sleep 1
xdotool key alt+o; sleep 0.5; xdotool key Return; sleep 1
import -window root "${shot%.png}-cascade.png"
echo "screenshot: ${shot%.png}-cascade.png"

# The data dialog's "Plik" > "Otwórz": Qt's file dialog, in Polish.
xdotool key F2
dialog=$(window Dane) || { echo "F2 did not open the data dialog again" >&2; exit 1; }
sleep 0.5
xdotool key alt+p; sleep 0.5; xdotool key Return
window 'Otw.*rz' >/dev/null || { echo "the open-file dialog did not appear" >&2; exit 1; }
sleep 1
import -window root "${shot%.png}-open.png"
echo "screenshot: ${shot%.png}-open.png"
xdotool key Escape
kill -0 "$app_pid" || { echo "velmora is not running any more" >&2; exit 1; }

# The printed page of the torque chart, as a picture.
"$build/velmora/cli/velmora-cli" print --example --scenario U --from 220 --to 380 --step 40 --kind 1 \
    --output "${shot%.png}-print.png" >/dev/null
echo "printout: ${shot%.png}-print.png"
