#!/bin/sh
# The start of every built level at 1334x750 and 1024x768, each from a fresh save:
# tools/level_screens.sh [OUT_DIR]  (default: level-screens/).
# The game binary: $LOOLOGIC, else $LOO_BUILD_DIR/loologic, else build/release/loologic.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-level-screens}
mkdir -p "$out"
out=$(cd "$out" && pwd)
bin=${LOOLOGIC:-${LOO_BUILD_DIR:-$here/build/release}/loologic}
status=0
for screen in 1334x750 1024x768; do
  dir="$out/$screen"
  mkdir -p "$dir"
  script="$dir/levels.jsonl"
  printf '{"do":"until","state":{"gameState":"Menu"},"timeout":10}\n' > "$script"
  id=0
  # Catalogue order; a level whose template is not built yet is left out.
  for name in $(grep -o '"L_[A-Za-z0-9_]*"' "$here/game/GameCtrlCatalogue.cpp" | head -n 55 | tr -d '"'); do
    id=$((id + 1))
    [ -f "$here/assets/LevelV2/$name.json" ] || continue
    printf '{"do":"level","id":%d}\n{"do":"wait","frames":3}\n{"do":"screenshot","file":"%02d_%s.png"}\n' \
      "$id" "$id" "$name" >> "$script"
  done
  if (cd "$dir" && "$bin" --headless --quiet --scene Scenes/Game --screen "$screen" --save "$dir/save.db" \
        --data-dir "$dir" --seed 1 --script "$script" > "$dir/driver.log" 2>&1); then
    echo "$screen: $(ls "$dir"/*.png | wc -l) screenshots in $dir"
  else
    echo "$screen: the script stopped; see $dir/driver.log" >&2
    status=1
  fi
done
exit $status
