#!/usr/bin/env bash
# The layering check passes on the source tree and catches each kind of planted violation.
set -uo pipefail
script="$1"; source_root="$2"
work="$(mktemp -d "${TMPDIR:-/tmp}/cc-layers.XXXXXX")"
trap 'rm -rf "$work"' EXIT
failures=0

if ! out="$("$script" "$source_root" 2>&1)"; then
  echo "FAIL: the source tree does not pass:"; echo "$out"; failures=$((failures + 1))
fi

# plant <file> <include line> <expected message part>
plant() {
  local tree="$work/case$((++n))"
  mkdir -p "$tree/$(dirname "$1")" "$tree/scripts" "$tree/Toolkit/Internal"
  echo 'tests/support/Render.cpp' > "$tree/scripts/layer-exceptions.txt"
  printf '#pragma once\n%s\n' "$2" > "$tree/$1"
  if out="$("$script" "$tree" 2>&1)"; then
    echo "FAIL: $1 with '$2' passed"; failures=$((failures + 1))
  elif ! grep -qF "$3" <<<"$out"; then
    echo "FAIL: $1 with '$2': expected '$3' in:"; echo "$out"; failures=$((failures + 1))
  fi
}
n=0
plant CommonControls/GridView3D/X.h '#include <QWidget>' 'includes Qt (QWidget)'
plant Host/GridModel/X.cpp '#include <QtCore/QString>' 'includes Qt (QtCore/QString)'
plant demo/X.cpp '#include "Toolkit/Internal/ControlWidget.h"' 'toolkit internals'
plant Toolkit/X.h '#include "Host/Media/MediaObjectBase.h"' 'Toolkit may not include Host'
plant Zenfold/X.h '#include "CommonControls/GridView3D/GridView3D.h"' 'Zenfold may not include CommonControls'
plant Host/X.h '#include "PhotoLibrary/Thumbnails/ThumbnailCache.h"' 'Host may not include PhotoLibrary'
plant Host/Y.h '#include "Zenfold/VxScene.h"' 'Host may not include Zenfold'
plant CommonControls/X.h '  #  include "PhotoLibrary/Builders/FolderScanner.h"' 'CommonControls may not include PhotoLibrary'

# Allowed: the exception list, Qt in the toolkit, upward-free includes.
tree="$work/allowed"; mkdir -p "$tree/scripts" "$tree/tests/support" "$tree/Toolkit" "$tree/PhotoLibrary"
echo 'tests/support/Render.cpp  # the harness grabs widgets' > "$tree/scripts/layer-exceptions.txt"
echo '#include <QWidget>' > "$tree/tests/support/Render.cpp"
echo '#include <QImage>' > "$tree/Toolkit/Bitmap.cpp"
printf '#include "Host/Media/MediaObjectBase.h"\n#include "Toolkit/Bitmap.h"\n#include <vector>\n' > "$tree/PhotoLibrary/A.h"
if ! out="$("$script" "$tree" 2>&1)"; then
  echo "FAIL: allowed includes were refused:"; echo "$out"; failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] && echo "check-layers self-test passed"
exit $(( failures > 0 ))
