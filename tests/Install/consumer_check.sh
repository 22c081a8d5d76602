#!/usr/bin/env bash
# Installs the build tree into a temporary prefix, then configures, builds and runs the consumer
# project next to this script against it, with exiv2 out of reach: a program that links only the
# library and the host layer must not need the photo library's dependencies.
#
#   consumer_check.sh BUILD_DIR [PhotoLibrary]
#
# With PhotoLibrary (the build has the photo library) it also checks that the photo library is
# installed and found on request.
# CMAKE may name the cmake program. The temporary folder is removed on every way out.
set -euo pipefail

build=${1:?usage: consumer_check.sh BUILD_DIR [PhotoLibrary]}
photolibrary=${2:-}
CMAKE=${CMAKE:-cmake}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/cc-consumer-check.XXXXXX")
trap 'rm -rf "$work"' EXIT

"$CMAKE" --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; exit 1; }
expected=(CommonControlsTargets.cmake)
[ -n "$photolibrary" ] && expected+=(CommonControlsPhotoLibraryTargets.cmake)
for f in "${expected[@]}"; do
    ls "$work"/prefix/lib*/cmake/CommonControls/$f >/dev/null 2>&1 || { echo "FAIL: $f not installed" >&2; exit 1; }
done
# Only the photo library's own export may name exiv2.
for f in "$work"/prefix/lib*/cmake/CommonControls/CommonControlsTargets*.cmake; do
    if grep -q exiv2 "$f"; then echo "FAIL: $(basename "$f") names exiv2" >&2; exit 1; fi
done

# A plain build of the consumer: no ccache, nothing of this project's build settings.
"$CMAKE" -S "$here/consumer" -B "$work/consumer" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$work/prefix" -DCMAKE_DISABLE_FIND_PACKAGE_exiv2=ON >"$work/configure.log" 2>&1 \
    || { cat "$work/configure.log"; echo "FAIL: the consumer does not configure" >&2; exit 1; }
"$CMAKE" --build "$work/consumer" >"$work/build.log" 2>&1 \
    || { tail -n 40 "$work/build.log"; echo "FAIL: the consumer does not build" >&2; exit 1; }
QT_QPA_PLATFORM=offscreen "$work/consumer/consumer" || { echo "FAIL: the consumer did not run" >&2; exit 1; }

[ -n "$photolibrary" ] || { echo "consumer check passed"; exit 0; }

# Asking for the photo library loads its target (exiv2 is found normally here).
mkdir -p "$work/photo"
cat >"$work/photo/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(PhotoLibraryConsumer LANGUAGES CXX)
find_package(CommonControls REQUIRED COMPONENTS PhotoLibrary)
if(NOT TARGET CommonControls::cc_photolibrary)
  message(FATAL_ERROR "CommonControls::cc_photolibrary is missing")
endif()
CMAKE
"$CMAKE" -S "$work/photo" -B "$work/photo/build" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" >"$work/photo.log" 2>&1 \
    || { cat "$work/photo.log"; echo "FAIL: COMPONENTS PhotoLibrary does not configure" >&2; exit 1; }
echo "consumer check passed"
