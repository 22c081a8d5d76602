#!/usr/bin/env bash
# The real demo program, built with the sanitizers, renders its tour headless and exits 0: no leak,
# address or undefined-behaviour report, and its "written" lines reach stdout.
set -uo pipefail
demo="$1"
work="$(mktemp -d "${TMPDIR:-/tmp}/cc-sanitized-demo.XXXXXX")"
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" QT_QPA_PLATFORM=offscreen
mkdir -p "$work/photos"
out="$("$demo" --screenshot "$work/tour.png" --tour --size 640x400 2>"$work/stderr")"
rc=$?
if [ "$rc" -ne 0 ]; then
  echo "FAIL: cc-demo exited $rc"; cat "$work/stderr"; exit 1
fi
if ! grep -q "$work/tour" <<<"$out"; then
  echo "FAIL: the screenshot lines did not reach stdout:"; echo "$out"; cat "$work/stderr"; exit 1
fi
ls "$work"/tour*.png >/dev/null 2>&1 || { echo "FAIL: no screenshot written"; exit 1; }
echo "sanitized demo run passed"
