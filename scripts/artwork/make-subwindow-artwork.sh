#!/bin/sh
# Redraws the sub-window frame's pictures (PNG files under CommonControls/Resources/Images/SubWindow,
# compiled into the library by the build). SHEET=PATH.png also writes an enlarged review sheet.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
${CXX:-c++} -std=c++20 -fPIC -O1 -o "$tmp/subwindow_artwork" "$root/scripts/artwork/subwindow_artwork.cpp" \
    $(pkg-config --cflags --libs Qt6Gui)
mkdir -p "$root/CommonControls/Resources/Images/SubWindow"
QT_QPA_PLATFORM=offscreen "$tmp/subwindow_artwork" "$root/CommonControls/Resources/Images/SubWindow" ${SHEET:+"$SHEET"}
