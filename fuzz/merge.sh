#!/usr/bin/env bash
# merge.sh BUILD_DIR TARGET: folds what a run found into a fresh minimal corpus and
# puts it in place of fuzz/corpus/TARGET (review the diff before committing it).
set -euo pipefail
build=$1; target=$2
here=$(cd "$(dirname "$0")" && pwd)
fresh="$build/fuzz-merged/$target"
rm -rf "$fresh"; mkdir -p "$fresh"
export SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=null
# Edge coverage only: counter buckets would keep many near-copies.
"$build/fuzz_$target" -merge=1 -use_counters=0 -rss_limit_mb=2048 -timeout=20 "$fresh" \
  "$here/corpus/$target" "$build/fuzz-work/$target"
rm -rf "$here/corpus/$target"; mkdir -p "$here/corpus/$target"
cp "$fresh"/* "$here/corpus/$target/"
echo "$target: $(ls "$here/corpus/$target" | wc -l) files, $(du -sh "$here/corpus/$target" | cut -f1)"
