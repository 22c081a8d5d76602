#!/usr/bin/env bash
# A minute of seeded random real-X input against the demo on a private Xvfb server, while the
# watched photo folder churns (files added, replaced, removed and cut short). Passes when the demo is
# still alive and answering at the end (a new photo reaches its state file through the folder watch)
# and quits with status 0 on Ctrl+Q.
#
#   x11_random_check.sh PATH/TO/cc-demo
#
# CC_X11_SEED replays a run (the seed is printed); CC_X11_SECONDS sets the length (default 60).
# XVFB and XDOTOOL may name the programs. Needs python3 to write the photos.
set -euo pipefail

demo=${1:?usage: x11_random_check.sh PATH/TO/cc-demo}
# shellcheck source=x11_harness.sh
source "$(dirname "$0")/x11_harness.sh"
command -v python3 >/dev/null || { echo "SKIP: python3 is needed to write the photos"; exit 77; }

seed=${CC_X11_SEED:-$(( ($(date +%s%N) ^ $$) % 2147483647 ))}
seconds=${CC_X11_SECONDS:-60}
echo "x11_random_check: seed $seed (replay with CC_X11_SEED=$seed), $seconds s"
RANDOM=$seed

x11_begin random
churn_pid=""
finish() {
    local status=$?
    [ -z "$churn_pid" ] || { kill "$churn_pid" 2>/dev/null; wait "$churn_pid" 2>/dev/null || true; }
    [ "$status" -eq 0 ] || echo "x11_random_check failed with seed $seed (replay with CC_X11_SEED=$seed)"
    (exit "$status")
    x11_cleanup
}
trap finish EXIT

# Photos: small PNGs of a random colour and size, written under a temporary name and moved in place.
cat >"$work/photo.py" <<'PY'
import random, struct, sys, zlib
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
path, seed = sys.argv[1], int(sys.argv[2])
r = random.Random(seed)
w, h = r.randint(40, 400), r.randint(40, 400)
c = bytes(r.randint(0, 255) for _ in range(3))
row = b"\0" + c * w
data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
data += chunk(b"IDAT", zlib.compress(row * h)) + chunk(b"IEND", b"")
open(path, "wb").write(data)
PY
photos="$work/photos"
mkdir -p "$photos"
photo() { python3 "$work/photo.py" "$photos/.incoming" "$2" && mv -f "$photos/.incoming" "$photos/$1"; }
for i in $(seq 1 24); do photo "p$i.png" "$((seed + i))"; done

x11_start_server
x11_prepare_demo
x11_start_demo "$photos"
x11_wait_for_main_window

# The folder churns in the background, on a seed of its own.
churn() {
    RANDOM=$((seed + 7))
    local n=100
    while :; do
        local name="p$((RANDOM % 30 + 1)).png"
        case $((RANDOM % 5)) in
            0|1) n=$((n + 1)); photo "$name" "$n" ;;                              # added or replaced
            2) rm -f "$photos/$name" ;;
            3) [ -f "$photos/$name" ] && truncate -s $((RANDOM % 200)) "$photos/$name" ;;  # cut short
            4) [ -f "$photos/$name" ] && touch "$photos/$name" ;;
        esac
        sleep "0.$((RANDOM % 9 + 1))"
    done
}
churn >/dev/null 2>&1 &
churn_pid=$!

keys=(Left Right Up Down Left Right Up Down Page_Up Page_Down Home End space Return Escape F5 a Tab Menu BackSpace Delete)
mods=("" "" "" "" "shift+" "ctrl+" "alt+" "ctrl+shift+" "ctrl+alt+")
xt() { "$XDOTOOL" "$@" >/dev/null 2>&1 || true; }
# Events are chained into one xdotool call a few at a time (a process per event would make the
# program start, not the demo, the bottleneck); xdotool's own sleep spaces them.
chain=()
queue() { chain+=("$@"); }
flush() { [ ${#chain[@]} -eq 0 ] || xt "${chain[@]}"; chain=(); }
point() { px=$((RANDOM % (WIDTH + 40) - 20)); py=$((RANDOM % (HEIGHT + 40) - 20)); }

events=0
end=$((SECONDS + seconds))
while [ "$SECONDS" -lt "$end" ]; do
    kill -0 "$demo_pid" 2>/dev/null || { wait "$demo_pid" && code=0 || code=$?; demo_pid=""; fail "the demo died (status $code) after $events events"; }
    kind=$((RANDOM % 100))
    if [ $kind -lt 35 ]; then
        k="${mods[RANDOM % ${#mods[@]}]}${keys[RANDOM % ${#keys[@]}]}"
        # Quitting is the end of the run, not part of it.
        [ "$k" = "ctrl+q" ] || queue key "$k"
    elif [ $kind -lt 40 ]; then
        queue key "$([ $((RANDOM % 2)) -eq 0 ] && echo alt || echo ctrl+shift+Escape)"
    elif [ $kind -lt 55 ]; then
        point; queue mousemove --window "$window" $px $py click "$([ $((RANDOM % 6)) -eq 0 ] && echo 3 || echo 1)"
    elif [ $kind -lt 60 ]; then
        point; queue mousemove --window "$window" $px $py click --repeat 2 --delay 60 1
    elif [ $kind -lt 70 ]; then
        point; queue mousemove --window "$window" $px $py mousedown 1
        for _ in 1 2 3; do point; queue mousemove --window "$window" $px $py; done
        queue mouseup 1
    elif [ $kind -lt 82 ]; then
        point; queue mousemove --window "$window" $px $py click --repeat $((RANDOM % 3 + 1)) "$((RANDOM % 4 + 4))"
    elif [ $kind -lt 90 ]; then
        point; queue mousemove --window "$window" $px $py keydown alt click "$((RANDOM % 2 + 4))" keyup alt
    elif [ $kind -lt 94 ]; then
        queue windowsize "$window" $((RANDOM % 900 + 300)) $((RANDOM % 600 + 200))
    elif [ $kind -lt 97 ]; then
        point; queue mousemove --window "$window" $px $py
    else
        flush
        focus_main >/dev/null 2>&1 || true
    fi
    events=$((events + 1))
    queue sleep "0.0$((RANDOM % 5))"
    [ $((events % 8)) -ne 0 ] || flush
done
flush
kill "$churn_pid" 2>/dev/null; wait "$churn_pid" 2>/dev/null || true
churn_pid=""
echo "random input: $events events in $seconds s"

# Let go of everything a random event may have left held or open.
xt keyup alt ctrl shift
xt mouseup 1
xt windowsize "$window" 1200 800
for _ in 1 2 3; do xt key Escape; done

# Still answering: a photo added now reaches the state file through the folder watch and rescan.
STEP_TIMEOUT=${ANSWER_TIMEOUT:-30}
photo "late.png" 424242
photo_count() { find "$photos" -maxdepth 1 -name '*.png' | wc -l; }
items_match() { [ "$(value items)" = "$(photo_count)" ]; }
wait_for "the demo to show every photo of the folder ($(photo_count)) after the churn" items_match
echo "demo answers: $(tr '\n' ' ' <"$state")"

# And quits cleanly.
focus_main
xt key ctrl+q
deadline=$((SECONDS + 60))
while kill -0 "$demo_pid" 2>/dev/null; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the demo did not quit within 60 s of Ctrl+Q"
    sleep 0.1
done
code=0
wait "$demo_pid" || code=$?
demo_pid=""
[ "$code" -eq 0 ] || fail "the demo exited with status $code on Ctrl+Q"
echo "PASS: $events random events with file churn; the demo answered and quit with status 0 (seed $seed)"
