#!/usr/bin/env bash
# The dialogs of the real program on a private Xvfb server, driven by real pointer and key events:
#  - F10 opens the settings; a scroll speed chosen in its list and Esc change nothing (Cancel);
#  - F10 again, another scroll speed and the night skin, then OK: both take effect at once (the view's
#    animation time, the skin) and are still there after the demo is quit and started again;
#  - Ctrl+F opens the narrowing; a name part typed into it and applied leaves only the photos with
#    that name in the grid; switching the narrowing off and applying brings every photo back;
#  - F11 opens the property window of the selected photo.
#
#   x11_dialogs_check.sh PATH/TO/cc-demo
#
# Needs python3. KEEP_SCREENSHOTS=DIR keeps the screen with each dialog open as PNG files.
set -euo pipefail

command -v python3 >/dev/null || { echo "SKIP: python3 is needed"; exit 77; }

demo=${1:?usage: x11_dialogs_check.sh PATH/TO/cc-demo}
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=x11_harness.sh
source "$here/x11_harness.sh"

x11_begin dialogs
mkdir -p "$work/fb"
x11_start_server -fbdir "$work/fb"
x11_prepare_demo
# The axis description window of the first start stays closed: the keys below go to the browser.
mkdir -p "$XDG_CONFIG_HOME/CommonControls"
printf '[AxisDescriptionWindow]\nShowAxisDescriptionWindow=false\n' >"$XDG_CONFIG_HOME/CommonControls/cc-demo.conf"
mkdir -p "$work/photos"
i=0
for entry in beach1:200,60,60 beach2:60,160,90 city1:70,110,210 city2:220,180,60 forest1:90,90,90; do
    i=$((i + 1))
    python3 "$here/x11_screen.py" write "$work/photos/${entry%%:*}.png" "${entry#*:}"
    touch -d "2024-06-03 12:0$i:00" "$work/photos/${entry%%:*}.png"
done

shot() {
    [ -n "${KEEP_SCREENSHOTS:-}" ] || return 0
    mkdir -p "$KEEP_SCREENSHOTS"
    python3 "$here/x11_screen.py" shot "$work/fb/Xvfb_screen0" "$KEEP_SCREENSHOTS/dialogs-$1.png"
}
step() { echo "step: $*"; }
is() { [ "$(value "$1")" = "$2" ]; }
has() { [ -n "$(value "$1")" ]; }
# click NAME: a left click in the middle of the "x,y,w,h" rectangle of that state line.
click() {
    local x y w h
    IFS=, read -r x y w h <<<"$(value "$1")"
    [ -n "$h" ] || fail "no rectangle for $1"
    "$XDOTOOL" mousemove --sync $((x + w / 2)) $((y + h / 2)) click 1
}
# choose_item INDEX: a click on that item of the open drop-down ("x,y;x,y;..." item centres).
choose_item() {
    local items centre
    items=$(value settingsDropDown)
    centre=$(tr ';' '\n' <<<"$items" | sed -n "$(($1 + 1))p")
    [ -n "$centre" ] || fail "no item $1 in the drop-down ($items)"
    "$XDOTOOL" mousemove --sync "${centre%,*}" "${centre#*,}" click 1
}
# focus_named TITLE: the keyboard to the demo's window of that title.
# (Compared here: xdotool's --name pattern does not match Japanese titles reliably.)
focus_named() {
    local id found=""
    for id in $(timeout 5 "$XDOTOOL" search --onlyvisible --pid "$demo_pid" 2>/dev/null); do
        if [ "$("$XDOTOOL" getwindowname "$id" 2>/dev/null)" = "$1" ]; then found=$id; break; fi
    done
    [ -n "$found" ] || fail "no window named $1"
    "$XDOTOOL" windowraise "$found"
    "$XDOTOOL" windowfocus --sync "$found"
}
# pick COMBO INDEX TEXT: opens the settings' list COMBO and chooses item INDEX, which shows TEXT.
pick() {
    click "$1"
    wait_for "the $1 list to drop down" has settingsDropDown
    choose_item "$2"
    wait_for "$1 showing $3" is "$1Text" "$3"
}
quit_demo() {
    focus_main
    "$XDOTOOL" key ctrl+q
    local deadline=$((SECONDS + START_TIMEOUT))
    while kill -0 "$demo_pid" 2>/dev/null; do
        [ "$SECONDS" -lt "$deadline" ] || fail "the demo did not quit on Ctrl+Q"
        sleep 0.05
    done
    local code=0
    wait "$demo_pid" || code=$?
    demo_pid=""
    [ "$code" = 0 ] || fail "the demo quit with status $code"
}

x11_start_demo "$work/photos" --no-watch
x11_wait_for_main_window
wait_for "five photos" is items 5
speed0=$(value scrollSpeed)
duration0=$(value scrollDuration)
skin0=$(value skin)
echo "  scroll speed $speed0 ($duration0 ms), skin $skin0"
[ "$speed0" != 2 ] || fail "the check chooses the fast speed and needs another one to start from"

step "F10 opens the settings; a choice then Esc saves nothing"
focus_main
"$XDOTOOL" key F10
wait_for "the settings dialog (settings=1)" is settings 1
pick settingsScrollSpeed 2 "速い"
shot settings
focus_named "設定"
"$XDOTOOL" key Escape
wait_for "Esc to close the settings" is settings 0
check "the scroll speed unchanged after Esc" is scrollSpeed "$speed0"
check "the view's animations unchanged after Esc" is scrollDuration "$duration0"

step "F10, the fast speed and the night skin, OK: in effect at once"
focus_main
"$XDOTOOL" key F10
wait_for "the settings dialog again" is settings 1
check "the dialog shows the stored speed again" eval '[ "$(value settingsScrollSpeedText)" != "速い" ]'
pick settingsScrollSpeed 2 "速い"
pick settingsSkin 0 "ナイト"
click settingsOk
wait_for "OK to close the settings" is settings 0
check "the fast scroll speed stored" is scrollSpeed 2
check "the view's animations faster" eval '[ "$(value scrollDuration)" -lt "$duration0" ]'
check "the night skin in use" is skin "ナイト"
duration2=$(value scrollDuration)

step "the choices survive a restart"
quit_demo
rm -f "$state"
x11_start_demo "$work/photos" --no-watch
x11_wait_for_main_window
wait_for "five photos after the restart" is items 5
check "the fast scroll speed after the restart" is scrollSpeed 2
check "the same animation time after the restart" is scrollDuration "$duration2"
check "the night skin after the restart" is skin "ナイト"

step "Ctrl+F narrows the grid to a typed name part"
focus_main
"$XDOTOOL" key ctrl+f
wait_for "the narrowing window" has narrowingCheck
focus_named "絞込み"
[ "$(value narrowingChecked)" = 1 ] || click narrowingCheck
wait_for "the narrowing switched on" is narrowingChecked 1
click narrowingName
"$XDOTOOL" type --delay 20 "beach"
wait_for "the typed name part" is narrowingNameText beach
shot narrowing
click narrowingApply
wait_for "the grid narrowed to the two beach photos" is items 2
check "the narrowing stored as active" is narrowing_active 1
check "the stored name part" is narrowingNamePart beach

step "switching the narrowing off and applying brings every photo back"
click narrowingCheck
wait_for "the narrowing switched off" is narrowingChecked 0
click narrowingApply
wait_for "every photo again" is items 5
check "the narrowing stored as inactive" is narrowing_active 0

step "F11 opens the property window of the selected photo"
focus_main
"$XDOTOOL" key Right
wait_for "a photo selected" is selected 1
"$XDOTOOL" key F11
wait_for "the property window (property=1)" is property 1
check "the property window holds the selected photo" is propertyItems 1
shot property

if [ ${#mismatches[@]} -gt 0 ]; then
    echo "FAIL: ${#mismatches[@]} mismatch(es): ${mismatches[*]}"
    exit 1
fi
echo "PASS"
