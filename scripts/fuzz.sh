#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer + ASan + UBSan; see fuzz/CMakeLists.txt) and runs each for
# a bounded time on its seed corpus (fuzz/corpus/<target>/). New inputs go to a scratch corpus under
# the build folder, never into the repository; a finding is written to build-fuzz/findings/ and fails
# the script (status 1). Before that every input of the repository's corpus is run once, and one that
# fails gives status 2: a finding once mended goes into fuzz/corpus/<target>/ and stays a test.
#
#   scripts/fuzz.sh [SECONDS_PER_TARGET]     (default 30; CC_FUZZ_SEED picks the random seed, default 1, so a CI run can be replayed)
#
# The toolkit parts the fuzzed sources call come from the normal build (build/), built here if needed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-30}"
normal="${CC_FUZZ_LIBRARY_DIR:-$root/build}"
out="${CC_FUZZ_BUILD_DIR:-$root/build-fuzz}"
clang="$(command -v clang++ || true)"
if [ -z "$clang" ]; then
  echo "fuzz: clang++ not found (scripts/install-deps.sh installs it)"; exit 1
fi
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true
fi

if [ ! -f "$normal/build.ninja" ]; then
  cmake -S "$root" -B "$normal" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
nice cmake --build "$normal" --target cc_toolkit

if [ ! -f "$out/build.ninja" ]; then
  cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$clang" \
    -DCC_BUILD_FUZZ=ON -DCC_BUILD_TESTS=OFF -DCC_BUILD_DEMO=OFF -DCC_BUILD_BENCH=OFF \
    -DCC_PRECOMPILED_HEADERS=OFF -DCC_FUZZ_LIBRARY_DIR="$normal" >/dev/null
fi
nice cmake --build "$out" --target cc_fuzz

mkdir -p "$out/findings"
run_target() {  # run_target <target> <log> <libFuzzer arguments...>
  local target="$1" log="$2"
  shift 2
  # Offscreen: the image decoders need no display.
  QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 \
    LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0" \
    "$out/fuzz/fuzz_$target" -timeout=10 -rss_limit_mb=2048 "$@" >"$log" 2>&1
}

# First every input of the repository's corpus once: the seeds and the inputs of past findings,
# kept there so that a mended fault stays mended. This part gives the same answer on every machine.
regressed=0
while read -r target; do
  [ -n "$target" ] || continue
  inputs=("$root/fuzz/corpus/$target"/*)
  if ! run_target "$target" "$out/replay_$target.log" "${inputs[@]}"; then
    regressed=1
    echo "fuzz $target: AN INPUT OF fuzz/corpus/$target FAILS (log: $out/replay_$target.log)"
    grep -E "ERROR|fuzz finding|SUMMARY|Running:" "$out/replay_$target.log" | tail -5
  fi
done <"$out/fuzz-targets.txt"
[ "$regressed" = 0 ] || exit 2

# Then new inputs for a bounded time.
failed=0
while read -r target; do
  [ -n "$target" ] || continue
  scratch="$out/corpus/$target"
  mkdir -p "$scratch"
  log="$out/fuzz_$target.log"
  if run_target "$target" "$log" -seed="${CC_FUZZ_SEED:-1}" -max_total_time="$seconds" -print_final_stats=1 \
       -artifact_prefix="$out/findings/$target-" "$scratch" "$root/fuzz/corpus/$target"; then
    runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')"
    echo "fuzz $target: $runs executions in $seconds s, no finding"
  else
    failed=1
    echo "fuzz $target: FINDING (log: $log)"
    grep -E "ERROR|fuzz finding|SUMMARY|Test unit written" "$log" | head -20 || tail -40 "$log"
  fi
done <"$out/fuzz-targets.txt"
exit "$failed"
