#!/usr/bin/env bash
# run.sh BUILD_DIR TARGET [SECONDS] [extra libFuzzer flags]: fuzzes one target from
# its committed corpus. New inputs go to BUILD_DIR/fuzz-work/TARGET, findings to
# BUILD_DIR/fuzz-artifacts/TARGET; merge them back with merge.sh.
set -euo pipefail
build=$1; target=$2; seconds=${3:-1800}; shift $(( $# < 3 ? $# : 3 ))
here=$(cd "$(dirname "$0")" && pwd)
work="$build/fuzz-work/$target"; art="$build/fuzz-artifacts/$target"
mkdir -p "$work" "$art"
dict=()
[ -f "$here/dict/$target.dict" ] && dict=(-dict="$here/dict/$target.dict")
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:quarantine_size_mb=16:malloc_context_size=10}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=null
# Scratch files on a memory file system: save files sync on every commit.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=${TMPDIR:-/dev/shm}
exec "$build/fuzz_$target" "$work" "$here/corpus/$target" "${dict[@]}" \
  -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=60 -max_len=16384 \
  -artifact_prefix="$art/" -print_final_stats=1 "$@"
