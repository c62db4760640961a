#!/bin/sh
# Smoke run of the real velmora program under a virtual X server: waits for
# the main window after the splash, opens the data dialog with F2 and takes a
# screenshot of the screen.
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

# The program works in the folder it starts in.
(cd "$work" && exec "$program") >"$work/velmora.log" 2>&1 &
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
