#!/usr/bin/env bash
# Figures of the real game, headless, from a Release build:
#   tools/perf.sh [BUILD_DIR]        (default: build/release, as ./test makes it)
# 1. cold start: process start to the first frame of the home screen (gameState Menu),
#    median of 7 runs of the default start scene;
# 2. every replay played in one process (`play` with a fresh save), timed by LOO_PERF:
#    per level load ms and frame CPU median / p99 / worst, and the peak memory;
# 3. the same play-through without the probe: game time / wall time.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/release}" && pwd)
bin=$build/loologic
[ -x "$bin" ] || { echo "perf.sh: $bin is not built" >&2; exit 2; }
cd "$root"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

now_ns() { date +%s%N; }

# --- cold start -------------------------------------------------------------
printf '%s\n' '{"do": "until", "state": {"gameState": "Menu"}, "timeout": 30}' '{"do": "quit"}' >"$tmp/home.jsonl"
cold=()
for i in 1 2 3 4 5 6 7; do
    rm -rf "$tmp/cold"
    mkdir -p "$tmp/cold"
    t0=$(now_ns)
    "$bin" --headless --quiet --save "$tmp/cold/save.db" --data-dir "$tmp/cold/data" \
        --script "$tmp/home.jsonl" >/dev/null
    t1=$(now_ns)
    cold+=($(((t1 - t0) / 1000)))
done
# Once more with the probe: how many splash frames ran before the home screen, and their CPU.
rm -rf "$tmp/cold" && mkdir -p "$tmp/cold"
LOO_PERF="$tmp/cold.perf" "$bin" --headless --quiet --save "$tmp/cold/save.db" --data-dir "$tmp/cold/data" \
    --script "$tmp/home.jsonl" >/dev/null

# --- every replay in one process ---------------------------------------------
replays=$(cd tests/replays && ls *.jsonl | sort)
{
    for r in $replays; do
        printf '{"do": "play", "file": "tests/replays/%s", "fresh": true}\n' "$r"
    done
    echo '{"do": "stats"}'
    echo '{"do": "wait", "frames": 1}'
    echo '{"do": "quit"}'
} >"$tmp/all.jsonl"

run_all() {  # $1: answers file; the rest: environment
    local out=$1
    shift
    rm -rf "$tmp/all" && mkdir -p "$tmp/all"
    local t0 t1
    t0=$(now_ns)
    env "$@" "$bin" --headless --quiet --scene Scenes/Game --save "$tmp/all/save.db" \
        --data-dir "$tmp/all/data" <"$tmp/all.jsonl" >"$out"
    t1=$(now_ns)
    echo $(((t1 - t0) / 1000))
}
probe_wall=$(run_all "$tmp/probe.out" LOO_PERF="$tmp/all.perf")
# Wall time is what a busy machine disturbs most: three runs, the median is the figure.
clean_walls=()
for i in 1 2 3; do clean_walls+=($(run_all "$tmp/clean.out")); done
clean_wall=$(printf '%s\n' "${clean_walls[@]}" | sort -n | sed -n 2p)

python3 - "$tmp" "$probe_wall" "$clean_wall" "$(printf '%s,' "${clean_walls[@]}")" "${cold[@]}" <<'PY'
import json, statistics, sys

tmp, probe_wall, clean_wall = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
clean_walls = sorted(int(x) for x in sys.argv[4].split(",") if x)
cold = sorted(int(x) for x in sys.argv[5:])

def lines(path):
    with open(path) as f:
        return [json.loads(l) for l in f if l.strip()]

def pct(xs, p):
    xs = sorted(xs)
    return xs[min(len(xs) - 1, int(p / 100 * len(xs)))]

names = [c["file"].split("/")[-1] for c in lines(tmp + "/all.jsonl") if c["do"] == "play"]
for label, path in (("with probe", "/probe.out"), ("without probe", "/clean.out")):
    answers = lines(tmp + path)
    failed = [names[i] for i, a in enumerate(answers[: len(names)]) if not a.get("ok")]
    if failed:
        print(f"replays that failed ({label}): {len(failed)}: " + ", ".join(failed))

cold_perf = lines(tmp + "/cold.perf")
splash = [e for e in cold_perf if e["ev"] == "frame"]
print(f"cold start to the home screen: median {statistics.median(cold)/1000:.1f} ms, "
      f"min {cold[0]/1000:.1f}, max {cold[-1]/1000:.1f} (7 runs; process start to exit after the first Menu frame)")
print(f"  start-up frames before the home screen: {len(splash)} "
      f"({len(splash)/30:.2f} s of game time, not waited for headless), their CPU {sum(e['cpuMs'] for e in splash):.1f} ms")

events = lines(tmp + "/all.perf")
frames, loads = {}, {}
for e in events:
    lvl = e.get("level", "")
    lvl = lvl.replace("(Clone)", "") or "(menus)"
    if e["ev"] == "frame" and not e["load"]:
        frames.setdefault(lvl, []).append(e["cpuMs"])
    elif e["ev"] == "load":
        loads.setdefault(lvl, []).append(e["cpuMs"])
exit_line = next(e for e in events if e["ev"] == "exit")

print()
print(f"{'level':<22}{'loads':>6}{'load med':>10}{'load max':>10}{'frames':>8}{'cpu med':>9}{'p99':>8}{'worst':>8}   (ms)")
levels = sorted(set(frames) | set(loads), key=lambda n: (n == "(menus)", n))
all_loads, all_p99, all_worst = [], [], []
for n in levels:
    fs, ls = frames.get(n, []), loads.get(n, [])
    lm = f"{statistics.median(ls):10.2f}{max(ls):10.2f}" if ls else f"{'-':>10}{'-':>10}"
    fm = f"{statistics.median(fs):9.3f}{pct(fs, 99):8.3f}{max(fs):8.3f}" if fs else ""
    print(f"{n:<22}{len(ls):>6}{lm}{len(fs):>8}{fm}")
    if n != "(menus)":
        all_loads += ls
        if fs:
            all_p99.append((pct(fs, 99), n))
            all_worst.append((max(fs), n))
print()
print(f"levels: {len([n for n in levels if n != '(menus)'])}, level loads: {len(all_loads)}")
print(f"level load: median {statistics.median(all_loads):.2f} ms, worst {max(all_loads):.2f} ms")
print(f"frame CPU p99: highest {max(all_p99)[0]:.3f} ms ({max(all_p99)[1]}); "
      f"worst frame {max(all_worst)[0]:.3f} ms ({max(all_worst)[1]})")
print(f"peak memory over the play-through: {exit_line['peakKb']/1024:.1f} MB (VmHWM)")
clean = lines(tmp + "/clean.out")
game_s = clean[-2]["value"]["frame"] / 30 if clean[-2].get("ok") else exit_line["gameS"]
print(f"game time / wall time, all {len(names)} replays in one process: {game_s:.1f} s / "
      f"{clean_wall/1e6:.2f} s = {game_s/(clean_wall/1e6):.0f} (median of 3; best {game_s/(clean_walls[0]/1e6):.0f}, "
      f"worst {game_s/(clean_walls[-1]/1e6):.0f}; with the probe: {exit_line['gameS']/(probe_wall/1e6):.0f})")
frame_cpu = sum(e["cpuMs"] for e in events if e["ev"] == "frame") / 1000
print(f"  the frames alone (probe run): {exit_line['gameS']:.1f} s of game time in {frame_cpu:.2f} s of frame CPU = "
      f"{exit_line['gameS']/frame_cpu:.0f}; the rest of the wall time is the harness (scene reloads, driver checks, start, exit)")
PY
