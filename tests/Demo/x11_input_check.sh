#!/usr/bin/env bash
# Drives the demo with real X11 input (XTEST events from xdotool, through the X server, Qt's xcb
# platform and the toolkit into the grid view) on a private Xvfb server, and checks after each step
# the state the demo publishes with --state-file.
#
#   x11_input_check.sh PATH/TO/cc-demo
#
# XVFB and XDOTOOL may name the programs. Exits non-zero with a message on the first mismatch; the
# demo and the X server are stopped on every way out.
set -euo pipefail

demo=${1:?usage: x11_input_check.sh PATH/TO/cc-demo}
# shellcheck source=x11_harness.sh
source "$(dirname "$0")/x11_harness.sh"

x11_begin input

# --- the X server -------------------------------------------------------------------------------
x11_start_server

# --- the demo -----------------------------------------------------------------------------------
x11_prepare_demo
x11_start_demo
x11_wait_for_main_window

# cursor=<table>,<column>,<row>
read_cursor() { IFS=, read -r cur_table cur_col cur_row <<<"$(value cursor)"; }
expect() {  # expect NAME VALUE: checks that the state file comes to say NAME=VALUE
    local name=$1 want=$2
    has() { [ "$(value "$name")" = "$want" ]; }
    check "$name=$want" has
}

read_cursor
front0=$(value front)
start_table=$cur_table start_col=$cur_col start_row=$cur_row
[ "$cur_table" = "$front0" ] || fail "the key cursor starts on table $cur_table, not on the front table $front0"

step() { echo "step: $*"; }

# click_at X Y: moves the pointer to the point of the main window, waits until the grid itself is
# under it (a hover preview or a popup string shown for the previous item may cover the point for
# a moment, as it would for a user), then clicks there.
pointer_on_main() { [ "$("$XDOTOOL" getmouselocation --shell | sed -n 's/^WINDOW=//p')" = "$window" ]; }
click_at() {
    "$XDOTOOL" mousemove --window "$window" "$1" "$2"
    check "the grid under the pointer at $1,$2 (no popup covering it)" pointer_on_main
    "$XDOTOOL" click 1
}

step "Right Right: the cursor moves two columns"
"$XDOTOOL" key Right Right
expect cursor "$start_table,$((start_col + 2)),$start_row"
# Moving the key cursor selects the item under it, and only that one.
expect selected 1

step "Down: the cursor moves one row down"
"$XDOTOOL" key Down
expect cursor "$start_table,$((start_col + 2)),$((start_row + 1))"
expect selected 1

step "Shift+Right: the selection extends to two items"
"$XDOTOOL" key shift+Right
expect cursor "$start_table,$((start_col + 3)),$((start_row + 1))"
expect selected 2

step "Ctrl+A: every item of the front table is selected"
"$XDOTOOL" key ctrl+a
front_items=$(value frontItems)
if [ -n "$front_items" ]; then
    expect selected "$front_items"
else
    # Without the front table's item count in the state file: more than the two selected before,
    # at most every item of the library.
    more_selected() { local n; n=$(value selected); [ "${n:-0}" -gt 2 ] && [ "$n" -le "$(value items)" ]; }
    check "more than 2 selected after Ctrl+A" more_selected
fi
echo "  selected=$(value selected)"

step "clicks left and right of the middle: the cursor follows the click and only that item is selected"
mid_y=$((HEIGHT / 2))
click_at $((WIDTH * 2 / 5)) "$mid_y"
expect selected 1
# Any cursor position on the front table, but not the one it had before the click.
cursor_moved() { read_cursor; [ "$cur_table" = "$start_table" ] && [ "$cur_col,$cur_row" != "$((start_col + 3)),$((start_row + 1))" ]; }
check "the cursor on the clicked item" cursor_moved
left_col=$cur_col left_row=$cur_row
echo "  left click: cursor=$(value cursor)"
click_at $((WIDTH * 3 / 5)) "$mid_y"
further_right() { read_cursor; [ "$cur_row" = "$left_row" ] && [ "$cur_col" -gt "$left_col" ]; }
check "the cursor further right on the same row" further_right
expect selected 1
echo "  right click: cursor=$(value cursor)"

step "Return: the item under the cursor opens"
[ -z "$(value opened)" ] || fail "something was opened before Return: $(value opened)"
"$XDOTOOL" key Return
opened_something() { [ -n "$(value opened)" ]; }
check "opened=<name of the item>" opened_something
echo "  opened=$(value opened)"

step "Alt+Page Up: one table deeper"
# Return opened the viewer window; the grid view's window gets the keyboard back.
focus_main
front_before=$(value front)
"$XDOTOOL" key alt+Prior
expect front "$((front_before + 1))"

if [ ${#mismatches[@]} -ne 0 ]; then
    echo "FAIL: ${#mismatches[@]} mismatch(es):" >&2
    printf '  expected %s\n' "${mismatches[@]}" >&2
    exit 1
fi
echo "PASS: keys, selection, clicks, opening and depth navigation work with real X11 input"
