#!/usr/bin/env bash
# Runs every benchmark program of a build (or those named) and the measuring scripts, and prints one
# table of every pair: the engine against its baseline (or, marked so, a budget: a frame against the
# same frame without one part; a variant: the engine against itself run another way), by wall time
# with the measuring thread's CPU time beside it (or by instructions), and its goal and verdict.
#
#   scripts/bench-ratios.sh [-b build-dir] [-r repetitions] [-f benchmark-filter] [program ...]
#
# Programs are the names under <build-dir>/bench (quorl-benchmarks, JobSystemBenchmark, ...) and the
# measures that are scripts: "peer" (start-up and whole-frame pairs against Godot,
# scripts/peer-compare.py, when godot3-server is installed), "load-instructions" (the load's
# instructions an object against the plain-loader floor, scripts/load-instructions.py, when valgrind
# is installed), "game-frame" (the game's logic frame, worst frame and memory repeatability: see
# run_game_frame_measures) and "rendered-frame" (the game's rendered frame against the floor of its
# own GL work replayed: see run_rendered_frame_pair). Without names all of
# them run, which takes a while. Each side of a pair is the median of its repetitions (3 by
# default), run in random interleaving so that a noisy moment on a shared machine does not fall on
# one side only. The raw output of every program is kept in <build-dir>/bench-ratios/.
#
# The lines read are those the programs print:
#   ratio ENGINE against BASELINE: Wx wall, Cx cpu[, goal Gx met|missed[, by cpu]][, budget|variant][, results checked] (...)
#   ratio ENGINE against BASELINE: Ix instructions, goal Gx met|missed (...)
#   measure NAME: VALUE UNIT, goal at most|at least GOAL UNIT met|missed (...)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir=build
repetitions=3
filter=.
while getopts "b:r:f:h" option; do
  case $option in
    b) build_dir=$OPTARG ;;
    r) repetitions=$OPTARG ;;
    f) filter=$OPTARG ;;
    *) sed -n '2,23p' "$0"; exit 2 ;;
  esac
done
shift $((OPTIND - 1))

bench_dir=$build_dir/bench
log_dir=$build_dir/bench-ratios
mkdir -p "$log_dir"

# The game's own frame measures: the logic frame's instructions and CPU time a frame, the worst
# frame after the first one shown, and the spread of peak memory over repeated runs. Their programs
# are bench/GameLogicFrameBenchmark* (built programs, run as any benchmark program) and the scripts
# scripts/*memory*; this hook runs each such script with the build directory and keeps its output,
# which must print "ratio" or "measure" lines. It prints nothing where none exists yet.
run_game_frame_measures() {
  local found=0 script
  for script in "$root"/scripts/*memory* "$root"/scripts/*logic-frame* "$root"/scripts/*worst-frame*; do
    [ -x "$script" ] || continue
    found=1
    echo "== $(basename "$script")"
    "$script" --build "$build_dir"
  done
  [ "$found" -eq 1 ] || echo "game-frame: no logic-frame, worst-frame or memory script in scripts/ yet" >&2
}

# The game's rendered frame against the floor program replaying that frame's recorded GL work, on
# one rasteriser thread, at 960x640, in the computer players' mode 12 session around frame 1000
# (in play). The session's own arguments are kept but its frame count and screen size.
rendered_frame_session=computer-players-mode12
run_rendered_frame_pair() {
  local sessions=$root/tests/Game/Sessions
  local -a session_args
  read -r -a session_args <<<"$(grep -v '^prefs:' "$sessions/$rendered_frame_session.args" | tr '\n' ' ' |
                                sed -E 's/--frames [0-9]+//; s/--screen [0-9]+x[0-9]+//')"
  LP_NUM_THREADS=0 "$bench_dir/quorl-rendered-frame-floor" --benchmark_repetitions="$repetitions" \
    --benchmark_enable_random_interleaving=true --frame 1000 --frames 600 -- \
    "$(cd "$build_dir" && pwd)/Tools/quorl-player" --bundle "$(cd "$build_dir" && pwd)/Tools/GameBundle" --headless \
    --frame-time 0.016666667 --input "$sessions/$rendered_frame_session.json" --screen 960x640 "${session_args[@]}"
}

programs=("$@")
if [ ${#programs[@]} -eq 0 ]; then
  for path in "$bench_dir"/quorl-benchmarks "$bench_dir"/*Benchmark; do
    [ -x "$path" ] && programs+=("$(basename "$path")")
  done
  programs+=(load-instructions game-frame rendered-frame)
  command -v godot3-server >/dev/null && programs+=(peer)
fi

failed=0
: >"$log_dir/lines.txt"
for program in "${programs[@]}"; do
  path=$bench_dir/$program
  case $program in
    peer) command=("$root/scripts/peer-compare.py" --build "$build_dir" --runs "$repetitions") ;;
    load-instructions) command=("$root/scripts/load-instructions.py" --build "$build_dir") ;;
    game-frame) command=(run_game_frame_measures) ;;
    rendered-frame) command=(run_rendered_frame_pair) ;;
    *)
      if [ ! -x "$path" ]; then
        echo "no benchmark program $path" >&2
        failed=1
        continue
      fi
      command=("$path" --benchmark_repetitions="$repetitions" --benchmark_enable_random_interleaving=true
               --benchmark_filter="$filter") ;;
  esac
  log=$log_dir/$program.txt
  echo "running $program" >&2
  if ! "${command[@]}" >"$log" 2>&1; then
    echo "$program failed; its output is in $log" >&2
    failed=1
  fi
  grep -E '^(ratio|measure) ' "$log" | sed "s|^|$program	|" >>"$log_dir/lines.txt" || true
done

python3 - "$log_dir/lines.txt" <<'EOF'
import re
import sys

pairs, measures = [], []
for line in open(sys.argv[1]):
    program, text = line.rstrip("\n").split("\t", 1)
    kind, _, rest = text.partition(" ")
    head, _, tail = rest.partition(": ")
    items = [item.strip() for item in re.sub(r" \(.*\)$", "", tail).split(", ")]
    row = {"program": program, "figures": {}, "goal": "-", "verdict": "", "kind": "baseline", "by": "", "checked": "-"}
    for item in items:
        figure = re.fullmatch(r"(\S+)x (wall|cpu|instructions)", item)
        goal = re.fullmatch(r"goal (.+?) (met|missed)", item)
        if figure:
            row["figures"][figure.group(2)] = figure.group(1) + "x"
        elif goal:
            row["goal"], row["verdict"] = goal.group(1), goal.group(2)
        elif item in ("budget", "variant"):
            row["kind"] = item
        elif item == "results checked":
            row["checked"] = "yes"
        elif item.startswith("by "):
            row["by"] = item
        elif kind == "measure":
            row["figures"]["value"] = item
    if kind == "ratio":
        row["engine"], _, row["baseline"] = head.partition(" against ")
        pairs.append(row)
    else:
        row["name"] = head
        measures.append(row)

print("%-28s %-8s %-58s %-46s %9s %9s %9s %7s %9s %s" % ("program", "kind", "engine", "baseline", "wall", "cpu", "instr", "checked", "goal", "verdict"))
for row in pairs:
    figures = row["figures"]
    verdict = row["verdict"] + (" (%s)" % row["by"] if row["by"] else "")
    print("%-28s %-8s %-58s %-46s %9s %9s %9s %7s %9s %s" % (row["program"], row["kind"], row["engine"], row["baseline"], figures.get("wall", "-"),
                                                             figures.get("cpu", "-"), figures.get("instructions", "-"), row["checked"], row["goal"], verdict))
if measures:
    print()
    print("%-28s %-58s %-24s %-24s %s" % ("program", "measure", "value", "goal", "verdict"))
    for row in measures:
        print("%-28s %-58s %-24s %-24s %s" % (row["program"], row["name"], row["figures"].get("value", "-"), row["goal"], row["verdict"]))
rows = pairs + measures
judged = [row for row in rows if row["verdict"]]
print("%d pairs and %d measures, %d with goals: %d met, %d missed" % (len(pairs), len(measures), len(judged),
      sum(row["verdict"] == "met" for row in judged), sum(row["verdict"] == "missed" for row in judged)))
EOF
exit $failed
