#!/usr/bin/env bash
# Runs each case of the library benchmark in a fresh process, so the resident-memory figures are
# that case's alone, and prints the machine's load average beside each (a busy machine slows every
# figure; compare ratios from the same run).
# Usage: bench/run-library-bench.sh [BUILD_DIR] [FILTER]   (FILTER: a regular expression of cases)
set -euo pipefail
build=${1:-build}
filter=${2:-.}
bench="$build/bench/cc-bench"
[ -x "$bench" ] || bench="$build/cc-bench"
[ -x "$bench" ] || { echo "cc-bench not found under $build (configure with -DCC_BUILD_BENCH=ON)" >&2; exit 1; }
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
"$bench" --benchmark_list_tests=true |
    grep -E '^BM_(FolderScan|LibraryBuild|StartToFirstFrame)/' | grep -E -- "$filter" |
    while read -r name; do
        echo "== $name  (load average: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores)"
        "$bench" --benchmark_filter="^${name}\$" --benchmark_counters_tabular=true 2>&1 | grep -v '^\*\*\*' | sed -n '/^-----/,$p'
    done
