#!/usr/bin/env bash
# check-layers.sh [ROOT]: fails when an include crosses the layers the wrong way.
#   - Qt headers only inside Toolkit/ (and the files named in scripts/layer-exceptions.txt);
#   - Toolkit/Internal/ only inside Toolkit/ (same exceptions);
#   - each layer includes only itself and the layers below it:
#       Toolkit <- Zenfold, Host <- PhotoLibrary;  Toolkit, Zenfold, Host <- CommonControls.
# Prints one line per violation ("file:line: why") and exits 1 if there is any.
set -euo pipefail
root="$(cd "${1:-$(dirname "$0")/..}" && pwd)"
cd "$root"
exceptions="scripts/layer-exceptions.txt"
[ -f "$exceptions" ] || exceptions=/dev/null

find . \( -path ./build -o -path './build-*' -o -path ./.git -o -path ./out \) -prune -o \
     -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.hpp' \) -print0 |
  xargs -0 -r grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' |
  awk -v exceptions="$exceptions" '
    BEGIN {
      allowed["Toolkit"] = " Toolkit "
      allowed["Zenfold"] = " Toolkit Zenfold "
      allowed["Host"] = " Toolkit Host "
      allowed["PhotoLibrary"] = " Toolkit Host PhotoLibrary "
      allowed["CommonControls"] = " Toolkit Zenfold Host CommonControls "
      layers = " Toolkit Zenfold Host PhotoLibrary CommonControls "
      while ((getline line < exceptions) > 0) {
        sub(/#.*/, "", line); gsub(/[ \t\r]/, "", line)
        if (line != "") excepted[line] = 1
      }
      bad = 0
    }
    {
      # file:line:text (paths hold no colon here)
      split($0, part, ":"); file = part[1]; sub(/^\.\//, "", file); lineno = part[2]
      text = substr($0, length(part[1]) + length(part[2]) + 3)
      target = text; sub(/^[ \t]*#[ \t]*include[ \t]*[<"]/, "", target); sub(/[">].*/, "", target)
      split(file, dirs, "/"); top = dirs[1]
      targetLayer = target; sub(/\/.*/, "", targetLayer)
      if (top != "Toolkit" && !(file in excepted)) {
        if (target ~ /^Q[A-Za-z0-9]*(\/|$)/ || target ~ /^Qt[A-Za-z]*\//) {
          printf "%s:%s: includes Qt (%s) outside Toolkit/\n", file, lineno, target; bad++; next
        }
        if (target ~ /^Toolkit\/Internal\//) {
          printf "%s:%s: includes the toolkit internals (%s)\n", file, lineno, target; bad++; next
        }
      }
      if ((top in allowed) && index(target, "/") && index(layers, " " targetLayer " ") && !index(allowed[top], " " targetLayer " ")) {
        printf "%s:%s: %s may not include %s (%s)\n", file, lineno, top, targetLayer, target; bad++
      }
    }
    END {
      if (bad) { printf "check-layers: %d include(s) cross the layers the wrong way\n", bad > "/dev/stderr"; exit 1 }
      print "check-layers: clean"
    }'
