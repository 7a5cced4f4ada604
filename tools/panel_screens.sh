#!/bin/sh
# Screenshots of every panel at three screen sizes in English and Chinese, each
# from a fresh save: tools/panel_screens.sh [OUT_DIR]  (default: panel-screens/).
# The game binary: $LOOLOGIC, else $LOO_BUILD_DIR/loologic, else build/release/loologic.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-panel-screens}
mkdir -p "$out"
out=$(cd "$out" && pwd)
bin=${LOOLOGIC:-${LOO_BUILD_DIR:-$here/build/release}/loologic}
status=0
for screen in 1334x750 2340x1080 1024x768; do
  for lang in en zh-CN; do
    dir="$out/$screen-$lang"
    rm -rf "$dir"
    mkdir -p "$dir"
    if (cd "$dir" && "$bin" --headless --quiet --scene Scenes/Game --screen "$screen" --lang "$lang" \
          --save "$dir/save.db" --data-dir "$dir" --date 2024-11-05 --seed 1 \
          --script "$here/tests/ui/screens.jsonl" > "$dir/driver.log" 2>&1); then
      echo "$screen $lang: $(ls "$dir"/*.png | wc -l) screenshots in $dir"
    else
      echo "$screen $lang: the script stopped; see $dir/driver.log" >&2
      status=1
    fi
  done
done
exit $status
