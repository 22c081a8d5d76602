#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: once in a normal build and once with
# AddressSanitizer + UndefinedBehaviorSanitizer, with the fuzz targets run for a bounded time between.
# Set CC_SKIP_SANITIZERS=1 to run only the first, CC_SKIP_FUZZ=1 to leave out the fuzzing.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
export QT_QPA_PLATFORM=offscreen
jobs="$(nproc)"

echo "== layering =="
"$root/scripts/check-layers.sh"

echo "== build (RelWithDebInfo) =="
# Line tables only (-g1): stack traces keep their files and lines, and the builds are a fifth faster.
# Both builds compile each test suite in batches (CC_UNITY_TESTS): it halves the suites' compile time.
# The real-X random run goes against the sanitizer build of the demo, or this one when that is skipped.
x11_random="OFF"
if [ "${CC_SKIP_SANITIZERS:-0}" = "1" ]; then x11_random="ON"; fi
"$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCC_BUILD_BENCH=ON -DCC_X11_RANDOM_CHECK="$x11_random" -DCC_UNITY_TESTS=ON \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
echo "== tests =="
ctest --test-dir "$root/build" --output-on-failure -j"$jobs"

# The readers of outside input under libFuzzer, 20 s each (CC_SKIP_FUZZ=1 skips them).
if [ "${CC_SKIP_FUZZ:-0}" != "1" ]; then
  echo "== fuzzing =="
  # The repository's corpus (seeds and past findings) must pass: that part is the same on every
  # machine. A new finding of the time-bounded run is printed and kept under build-fuzz/findings/;
  # it fails this command only with CC_FUZZ_GATING=1, because such a run reaches different inputs
  # on machines of different speed.
  status=0
  "$root/scripts/fuzz.sh" "${CC_FUZZ_SECONDS:-20}" || status=$?
  if [ "$status" = 2 ]; then exit 1; fi
  if [ "$status" != 0 ]; then
    echo "fuzzing: FINDINGS above (build-fuzz/findings/)"
    if [ "${CC_FUZZ_GATING:-0}" = "1" ]; then exit 1; fi
  fi
fi

if [ "${CC_SKIP_SANITIZERS:-0}" != "1" ]; then
  echo "== build (AddressSanitizer + UndefinedBehaviorSanitizer) =="
  # With clang: a second compiler sees the code, and it builds this unoptimised tree a third faster
  # than gcc (installed for the fuzz targets anyway).
  "$root/scripts/build.sh" "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DCC_SANITIZE=ON -DCC_BUILD_DEMO=ON -DCC_UNITY_TESTS=ON \
    -DCMAKE_CXX_COMPILER=clang++ "-DCMAKE_CXX_FLAGS_DEBUG=-g1"
  echo "== tests under sanitizers =="
  ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0" ctest --test-dir "$root/build-asan" --output-on-failure -j"$jobs"
fi
