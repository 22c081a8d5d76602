#!/usr/bin/env bash
# Installs what is missing, builds and runs the demo browser.
#   scripts/demo.sh                 the built-in sample library
#   scripts/demo.sh ~/Pictures      a folder of photos
# Without a display the demo renders its windows to PNG files and prints where they are.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  mkdir -p "$root/out"
  exec "$root/build/demo/cc-demo" --screenshot "$root/out/demo.png" --tour "$@"
fi
exec "$root/build/demo/cc-demo" "$@"
