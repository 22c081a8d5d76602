#!/usr/bin/env bash
# The axis description window's "次回からは表示しない" with the real program on a private Xvfb server:
# a first start (no settings yet) shows the window; a real click on the check box and on 閉じる, then
# Ctrl+Q; the next start does not show the window again.
#
#   x11_axis_check.sh PATH/TO/cc-demo
#
# Needs python3. KEEP_SCREENSHOTS=DIR keeps the screen with the window open as a PNG file.
set -euo pipefail

command -v python3 >/dev/null || { echo "SKIP: python3 is needed"; exit 77; }

demo=${1:?usage: x11_axis_check.sh PATH/TO/cc-demo}
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=x11_harness.sh
source "$here/x11_harness.sh"

x11_begin axis
mkdir -p "$work/fb"
x11_start_server -fbdir "$work/fb"
x11_prepare_demo
mkdir -p "$work/photos"
i=0
for colour in 200,60,60 60,160,90 70,110,210; do
    i=$((i + 1))
    python3 "$here/x11_screen.py" write "$work/photos/photo$i.png" "$colour"
    touch -d "2024-06-0$i 12:00:00" "$work/photos/photo$i.png"
done

is() { [ "$(value "$1")" = "$2" ]; }
has() { [ -n "$(value "$1")" ]; }
click() {
    local x y w h
    IFS=, read -r x y w h <<<"$(value "$1")"
    [ -n "$h" ] || fail "no rectangle for $1"
    "$XDOTOOL" mousemove --sync $((x + w / 2)) $((y + h / 2)) click 1
}

echo "step: the first start shows the axis window"
x11_start_demo "$work/photos" --no-watch
x11_wait_for_main_window
wait_for "the axis window (axisWindow=1)" is axisWindow 1
wait_for "its check box on the screen" has axisCheckBox
if [ -n "${KEEP_SCREENSHOTS:-}" ]; then
    mkdir -p "$KEEP_SCREENSHOTS"
    python3 "$here/x11_screen.py" shot "$work/fb/Xvfb_screen0" "$KEEP_SCREENSHOTS/axis-window.png"
fi

# No window manager keeps the owned window above the main one focused at start: raise it (the demo's
# window that holds the check box's rectangle and is not the main one).
raise_axis_window() {
    local id cx cy
    IFS=, read -r cx cy _ _ <<<"$(value axisCheckBox)"
    for id in $(timeout 5 "$XDOTOOL" search --onlyvisible --pid "$demo_pid" 2>/dev/null); do
        [ "$id" != "$window" ] || continue
        eval "$("$XDOTOOL" getwindowgeometry --shell "$id")"
        if [ "$cx" -ge "$X" ] && [ "$cx" -lt $((X + WIDTH)) ] && [ "$cy" -ge "$Y" ] && [ "$cy" -lt $((Y + HEIGHT)) ]; then
            "$XDOTOOL" windowraise "$id"
            return 0
        fi
    done
    return 1
}
wait_for "the axis window to be raised" raise_axis_window

echo "step: 次回からは表示しない, then 閉じる"
click axisCheckBox
wait_for "the check box checked" is axisChecked 1
click axisCloseButton
wait_for "the axis window closed" is axisWindow 0

echo "step: Ctrl+Q, and the next start shows no axis window"
focus_main
"$XDOTOOL" key ctrl+q
deadline=$((SECONDS + START_TIMEOUT))
while kill -0 "$demo_pid" 2>/dev/null; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the demo did not quit on Ctrl+Q"
    sleep 0.05
done
code=0
wait "$demo_pid" || code=$?
demo_pid=""
[ "$code" = 0 ] || fail "the demo quit with status $code"

rm -f "$state"
x11_start_demo "$work/photos" --no-watch
x11_wait_for_main_window
wait_for "the offer made at start (axisWindowOffered=1)" is axisWindowOffered 1
check "no axis window shown" is axisWindowShown 0
check "no axis window on the screen" is axisWindow 0

if [ ${#mismatches[@]} -gt 0 ]; then
    echo "FAIL: ${#mismatches[@]} mismatch(es): ${mismatches[*]}"
    exit 1
fi
echo "PASS"
