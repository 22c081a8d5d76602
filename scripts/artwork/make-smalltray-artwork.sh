#!/bin/sh
# Redraws the small command tray's pictures: the library's default look under
# CommonControls/Resources/Images/CommandListSmallWindow (compiled in by the build) and the demo's
# skins under demo/skins/{standard,night}/CommandListSmallWindow (a skin sets every picture, so that
# switching back from another skin brings the standard look back).
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
${CXX:-c++} -std=c++20 -fPIC -O1 -o "$tmp/smalltray_artwork" "$root/scripts/artwork/smalltray_artwork.cpp" \
    $(pkg-config --cflags --libs Qt6Gui)
mkdir -p "$root/CommonControls/Resources/Images/CommandListSmallWindow" "$root/demo/skins/standard/CommandListSmallWindow" \
    "$root/demo/skins/night/CommandListSmallWindow"
QT_QPA_PLATFORM=offscreen "$tmp/smalltray_artwork" "$root/CommonControls/Resources/Images/CommandListSmallWindow"
QT_QPA_PLATFORM=offscreen "$tmp/smalltray_artwork" "$root/demo/skins/standard/CommandListSmallWindow"
QT_QPA_PLATFORM=offscreen "$tmp/smalltray_artwork" "$root/demo/skins/night/CommandListSmallWindow" night
