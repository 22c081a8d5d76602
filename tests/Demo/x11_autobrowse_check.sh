#!/usr/bin/env bash
# The auto-browse with the real program on a private Xvfb server and a private D-Bus session bus on
# which a small recording screen-saver service runs (screensaver_recorder.py):
#  - F8 starts the show: the screen saver is inhibited (Inhibit on the bus, once), the show steps from
#    photo to photo with the popup over each (autobrowseShows in the state file grows);
#  - Esc stops it within a step: the show ends and the cookie is given back (UnInhibit, once).
#
#   x11_autobrowse_check.sh PATH/TO/cc-demo
#
# Needs python3 and dbus-daemon. KEEP_SCREENSHOTS=DIR keeps the screen during the show as a PNG file.
set -euo pipefail

command -v python3 >/dev/null || { echo "SKIP: python3 is needed"; exit 77; }
command -v dbus-daemon >/dev/null || { echo "SKIP: dbus-daemon is needed"; exit 77; }

demo=${1:?usage: x11_autobrowse_check.sh PATH/TO/cc-demo}
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=x11_harness.sh
source "$here/x11_harness.sh"

x11_begin autobrowse
mkdir -p "$work/fb"
x11_start_server -fbdir "$work/fb"

# The private session bus and the recorder on it; both end with the check.
bus_pid=""
recorder_pid=""
stop_bus() { stop "$recorder_pid"; stop "$bus_pid"; }
trap 'status=$?; stop_bus; (exit $status); x11_cleanup' EXIT
dbus-daemon --session --address="unix:path=$work/bus" --nofork --nopidfile >"$work/bus.log" 2>&1 &
bus_pid=$!
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/bus"
until [ -S "$work/bus" ]; do kill -0 "$bus_pid" 2>/dev/null || fail "dbus-daemon exited at start"; sleep 0.05; done
python3 "$here/screensaver_recorder.py" "$DBUS_SESSION_BUS_ADDRESS" "$work/calls" &
recorder_pid=$!
deadline=$((SECONDS + START_TIMEOUT))
until grep -qx ready "$work/calls" 2>/dev/null; do
    kill -0 "$recorder_pid" 2>/dev/null || fail "the recording screen-saver service exited at start"
    [ "$SECONDS" -lt "$deadline" ] || fail "the recording screen-saver service did not start"
    sleep 0.05
done

shot() {
    [ -n "${KEEP_SCREENSHOTS:-}" ] || return 0
    mkdir -p "$KEEP_SCREENSHOTS"
    python3 "$here/x11_screen.py" shot "$work/fb/Xvfb_screen0" "$KEEP_SCREENSHOTS/autobrowse-$1.png"
}

x11_prepare_demo
# The axis description window of the first start stays closed: the keys below go to the browser.
mkdir -p "$XDG_CONFIG_HOME/CommonControls"
printf '[AxisDescriptionWindow]\nShowAxisDescriptionWindow=false\n' >"$XDG_CONFIG_HOME/CommonControls/cc-demo.conf"
mkdir -p "$work/photos"
i=0
for colour in 200,60,60 60,160,90 70,110,210 220,180,60; do
    i=$((i + 1))
    python3 "$here/x11_screen.py" write "$work/photos/photo$i.png" "$colour"
    touch -d "2024-06-03 12:0$i:00" "$work/photos/photo$i.png"
done

x11_start_demo "$work/photos" --no-watch
x11_wait_for_main_window
has_photos() { [ "$(value items)" = 4 ]; }
wait_for "four photos" has_photos

count() { grep -c "^$1 " "$work/calls" || true; }

echo "step: F8 starts the auto-browse"
focus_main
"$XDOTOOL" key F8
wait_for "the show to run (autobrowse=1)" eval '[ "$(value autobrowse)" = 1 ]'
wait_for "Inhibit on the bus" eval '[ "$(count Inhibit)" -ge 1 ]'
echo "  $(grep '^Inhibit' "$work/calls")"
shows_at_least() { [ "$(value autobrowseShows)" -ge "$1" ] 2>/dev/null; }
wait_for "the popup over a first photo" shows_at_least 1
first=$(value autobrowseItem)
wait_for "the show to step on to a second photo" shows_at_least 2
second=$(value autobrowseItem)
echo "  browsed $first, then $second"
check "two different photos" eval '[ -n "$first" ] && [ "$first" != "$second" ]'
check "the screen saver reported inhibited" eval 'value screensaver | grep -q "^inhibited"'
sleep 0.3
shot running

echo "step: Esc stops the show"
dialog=$(timeout 5 "$XDOTOOL" search --onlyvisible --name '^オートワンドリ$' 2>/dev/null | head -n 1 || true)
[ -n "$dialog" ] && "$XDOTOOL" windowfocus --sync "$dialog" || true
"$XDOTOOL" key Escape
# Within a step: the hold ends at its next half-second tick, then the dialog closes itself.
STEP_TIMEOUT=5 wait_for "the show to end after Esc (autobrowse=0)" eval '[ "$(value autobrowse)" = 0 ]'
wait_for "UnInhibit on the bus" eval '[ "$(count UnInhibit)" -ge 1 ]'
cookie=$(sed -n 's/^Inhibit .* -> //p' "$work/calls" | head -n 1)
check "the cookie of the Inhibit given back" eval 'grep -qx "UnInhibit $cookie" "$work/calls"'
sleep 0.5
check "Inhibit once" eval '[ "$(count Inhibit)" = 1 ]'
check "UnInhibit once" eval '[ "$(count UnInhibit)" = 1 ]'
check "the browser still answers" eval '[ "$(value ready)" = 1 ]'
shot stopped

if [ ${#mismatches[@]} -gt 0 ]; then
    echo "FAIL: ${#mismatches[@]} mismatch(es): ${mismatches[*]}"
    exit 1
fi
echo "PASS"
