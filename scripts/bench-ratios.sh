#!/usr/bin/env bash
# Runs every benchmark program of a build (or those named) and the measuring scripts, and prints one
# table of every pair: the engine against its baseline (or, marked so, a budget: a frame against the
# same frame without one part; a variant: the engine against itself run another way), by wall time
# with the measuring thread's CPU time beside it (or by instructions), and its goal and verdict.
#
#   scripts/bench-ratios.sh [-b build-dir] [-r repetitions] [-t min-seconds] [-f benchmark-filter] [program ...]
#   scripts/bench-ratios.sh [-b build-dir] -k
#
# Programs are the names under <build-dir>/bench (quorl-benchmarks, JobSystemBenchmark, ...) and the
# measures that are scripts: "peer" (start-up and whole-frame pairs against Godot,
# scripts/peer-compare.py, when godot3-server is installed), "load-instructions" (the load's
# instructions an object against the plain-loader floor, scripts/load-instructions.py, when valgrind
# is installed), "game-frame" (the game's logic frame, worst frame and memory repeatability,
# scripts/game-runtime-goals.py: see run_game_frame_measures), "rendered-frame" (the game's rendered
# frame against the floor of its own GL work replayed: see run_rendered_frame_pair) and "ci" (a
# clean clone's .ci/run on two cores: see run_ci_on_two_cores). Without names all of them run but
# "ci", which takes the better part of an hour on the two cores it keeps for itself, so name it to
# have its figure. Each side of a pair is the median of its repetitions (3 by default), run in
# random interleaving so that a noisy moment on a shared machine does not fall on one side only;
# -t gives the least time a benchmark's repetition runs (the library's 0.5 s by default). The
# raw output of every program is kept in <build-dir>/bench-ratios/; -k runs nothing and prints the
# tables from the output kept there, as the last run of each program left it (so that a program
# run again after a change takes its place in the tables).
#
# The lines read are those the programs print:
#   ratio ENGINE against BASELINE: Wx wall, Cx cpu[, goal Gx met|missed[, by cpu]][, budget|variant][, results checked] (...)
#   ratio ENGINE against BASELINE: Ix instructions, goal Gx met|missed (...)
#   measure NAME: VALUE UNIT, goal at most|at least|within GOAL UNIT met|missed (...)
# After the table of pairs and the table of measures, a table of the performance goals gives each
# goal's figure and verdict from the rows above, or why this run has none; one of them is that every
# pair checks its results or is a budget or a variant, and the pairs that do neither are listed.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir=build
repetitions=3
filter=.
min_seconds=
kept=0
while getopts "b:r:t:f:kh" option; do
  case $option in
    b) build_dir=$OPTARG ;;
    r) repetitions=$OPTARG ;;
    t) min_seconds=$OPTARG ;;
    f) filter=$OPTARG ;;
    k) kept=1 ;;
    *) sed -n '2,32p' "$0"; exit 2 ;;
  esac
done
shift $((OPTIND - 1))

bench_dir=$build_dir/bench
log_dir=$build_dir/bench-ratios
mkdir -p "$log_dir"

# The game's own frame measures (scripts/game-runtime-goals.py): the logic frame's instructions and
# CPU time a frame, the worst frame after the first one shown (with and without graphics), and the
# spread of peak memory over ten runs of the same session. Its lines (name, figure, goal, verdict,
# tab-separated) are printed as "measure" lines.
run_game_frame_measures() {
  # The script runs the player from a home of its own, so the build is named by its full path.
  "$root/scripts/game-runtime-goals.py" --build "$(cd "$build_dir" && pwd)" --runs "$repetitions" |
    awk -F '\t' '{ figure = $2; details = ""; at = index(figure, " (");
                   if (at > 0) { details = substr(figure, at); figure = substr(figure, 1, at - 1) }
                   print "measure " $1 ": " figure ", goal " $3 " " ($4 == "met" ? "met" : "missed") details; fflush() }'
  return "${PIPESTATUS[0]}"
}

# A clean clone of the checkout's HEAD running .ci/run on cores 0 and 1, as a two-core CI machine
# does: its wall time against the 45 minutes CI allows.
run_ci_on_two_cores() {
  local clone start minutes status=0
  clone=$(mktemp -d)
  git -C "$root" clone --quiet --no-hardlinks "$root" "$clone/quorl"
  start=$(date +%s)
  (cd "$clone/quorl" && taskset -c 0,1 ./.ci/run) || status=$?
  minutes=$(awk -v seconds=$(($(date +%s) - start)) 'BEGIN { printf "%.1f", seconds / 60 }')
  rm -rf "$clone"
  [ "$status" -eq 0 ] || { echo "ci: .ci/run failed ($status) after $minutes min" >&2; return "$status"; }
  awk -v minutes="$minutes" 'BEGIN { printf "measure ci-two-cores: %s min, goal at most 45 min %s (a clean clone, taskset -c 0,1 .ci/run)\n",
                                     minutes, minutes <= 45 ? "met" : "missed" }'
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

# A program's "ratio" and "measure" lines, after its name and a tab. The start-up's driver floor
# line is no pair, but it is what the start-up with graphics is judged by.
collect_lines() {
  grep -E '^(ratio|measure) |^driver floor' "$2" |
    sed -E "s|^driver floor [^:]*: (.*); the player above it: (.*)|measure start-up-above-driver-floor: \\2 (the floor: \\1)|; s|^|$1	|" || true
}

programs=("$@")
if [ ${#programs[@]} -eq 0 ] && [ "$kept" -eq 0 ]; then
  for path in "$bench_dir"/quorl-benchmarks "$bench_dir"/*Benchmark; do
    [ -x "$path" ] && programs+=("$(basename "$path")")
  done
  programs+=(load-instructions game-frame rendered-frame)
  command -v godot3-server >/dev/null && programs+=(peer)
fi

failed=0
for program in "${programs[@]}"; do
  path=$bench_dir/$program
  case $program in
    peer) command=("$root/scripts/peer-compare.py" --build "$build_dir" --runs "$repetitions") ;;
    load-instructions) command=("$root/scripts/load-instructions.py" --build "$build_dir") ;;
    game-frame) command=(run_game_frame_measures) ;;
    rendered-frame) command=(run_rendered_frame_pair) ;;
    ci) command=(run_ci_on_two_cores) ;;
    *)
      if [ ! -x "$path" ]; then
        echo "no benchmark program $path" >&2
        failed=1
        continue
      fi
      command=("$path" --benchmark_repetitions="$repetitions" --benchmark_enable_random_interleaving=true
               --benchmark_filter="$filter" ${min_seconds:+--benchmark_min_time="$min_seconds"}) ;;
  esac
  log=$log_dir/$program.txt
  echo "running $program" >&2
  if ! "${command[@]}" >"$log" 2>&1; then
    echo "$program failed; its output is in $log" >&2
    failed=1
  fi
done

: >"$log_dir/lines.txt"
if [ "$kept" -eq 1 ]; then
  for log in "$log_dir"/*.txt; do
    [ "$log" = "$log_dir/lines.txt" ] || collect_lines "$(basename "$log" .txt)" "$log" >>"$log_dir/lines.txt"
  done
else
  for program in "${programs[@]}"; do
    [ -f "$log_dir/$program.txt" ] && collect_lines "$program" "$log_dir/$program.txt" >>"$log_dir/lines.txt"
  done
fi

python3 - "$log_dir/lines.txt" <<'EOF'
import re
import sys

pairs, measures = [], []
for line in open(sys.argv[1]):
    program, text = line.rstrip("\n").split("\t", 1)
    kind, _, rest = text.partition(" ")
    head, _, tail = rest.partition(": ")
    details = re.search(r" (\(.*\))$", tail)
    items = [item.strip() for item in re.sub(r" \(.*\)$", "", tail).split(", ")]
    row = {"program": program, "figures": {}, "goal": "-", "verdict": "", "kind": "baseline", "by": "", "checked": "-",
           "details": details.group(1) if details else ""}
    value = []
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
            value.append(item)
    row["figures"]["value"] = ", ".join(value) or "-"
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
    print("%-28s %-36s %-28s %-18s %-8s %s" % ("program", "measure", "value", "goal", "verdict", "runs and spread"))
    for row in measures:
        print("%-28s %-36s %-28s %-18s %-8s %s" % (row["program"], row["name"], row["figures"]["value"], row["goal"], row["verdict"] or "-", row["details"]))
rows = pairs + measures
judged = [row for row in rows if row["verdict"]]
print("%d pairs and %d measures, %d with goals: %d met, %d missed" % (len(pairs), len(measures), len(judged),
      sum(row["verdict"] == "met" for row in judged), sum(row["verdict"] == "missed" for row in judged)))

# The issue's performance goals, each found among the rows by its program and name, with why a goal
# has no figure in this run when none was found.
def pair_rows(engine, baseline):
    return [row for row in pairs if re.fullmatch(engine, row["engine"]) and re.fullmatch(baseline, row["baseline"])]

def measure_rows(name):
    return [row for row in measures if row["name"] == name]

def figure_of(row):
    if "name" in row:
        return row["figures"]["value"]
    figures = row["figures"]
    # A memory pair's two figures are one: the peak's ratio.
    if row["engine"].endswith("peak-memory"):
        return "the peer's peak %s the player's" % figures["wall"]
    return ", ".join("%s %s" % (figures[key], key) for key in ("wall", "cpu", "instructions") if key in figures)

# A goal's rows in the order of their arguments (4096 before 65536), not of their text.
def argument_order(row):
    return [int(number) for number in re.findall(r"/(\d+)", row.get("engine", ""))]

GOALS = [
    ("logic frame: at most 250k instructions a frame", measure_rows("logic-frame-instructions"), "game-frame"),
    ("logic frame: at most 0.3 ms CPU a frame", measure_rows("logic-frame-cpu"), "game-frame"),
    ("worst frame headless after the first shown: at most 50 ms", measure_rows("worst-frame"), "game-frame"),
    ("worst frame without graphics: at most 50 ms", measure_rows("worst-frame-nographics"), "game-frame"),
    ("rendered frame on one rasteriser thread: within 1.2x its floor", pair_rows("GameRenderedFrame", "FloorRenderedFrame"), "rendered-frame"),
    ("peak memory of one session: within 5 % over ten runs", measure_rows("peak-memory-spread"), "game-frame"),
    ("job system against a pool waiting alike, fixed workers: at least 0.9x", pair_rows(r"BM_JobSystemParallelFor/\d+", r"BM_ThreadPoolFor/\d+"),
     "JobSystemBenchmark"),
    ("loading 1k and 10k objects: ns an object within 5x the plain-loader floor",
     [row for row in pair_rows(r"BM_LoadWholeFileAndIntegrate/10{3,4}", r"BM_PlainLoaderFloor/10{3,4}") if "wall" in row["figures"]],
     "SerializedFileLoadBenchmark"),
    ("loading 1k and 10k objects: instructions an object within 5x the floor",
     [row for row in pair_rows(r"BM_LoadWholeFileAndIntegrate/10{3,4}", r"BM_PlainLoaderFloor/10{3,4}") if "instructions" in row["figures"]],
     "load-instructions"),
    ("loading 100k objects: at least 0.5x read()", pair_rows(r"BM_LoadWholeFileAndIntegrate/100000", r"BM_ReadBytesWithRead/100000"),
     "SerializedFileLoadBenchmark"),
    ("physics on identical work: the engine's fixed steps within 1.1x Bullet's", pair_rows("BM_EngineFixedStepsSettleBoxes",
     "BM_BulletStepsSettleBoxesBaseline"), "PhysicsStepBenchmark"),
    ("raycast: the engine's closest hit within 1.5x Bullet's ray test", pair_rows("BM_EngineRaycastClosest", "BM_BulletRayTestBaseline"),
     "PhysicsQueryBenchmark"),
    ("start-up without graphics against the peer's server build, by CPU time", pair_rows("player-nographics-first-frame",
     "godot-server-first-frame"), "peer"),
    ("start-up without graphics: peak memory at most the peer's server build's", pair_rows("player-nographics-first-frame-peak-memory",
     "godot-server-first-frame-peak-memory"), "peer"),
    ("a frame of 10k scripts against the peer's 10k nodes: at least 10x", pair_rows(r"player-frame-\d+-counters", r"godot-frame-\d+-counters"),
     "peer"),
    ("start-up with graphics: the player's part above the driver floor", measure_rows("start-up-above-driver-floor"), "peer"),
    ("start-up with graphics against the peer's windowed build", [], None),
    ("clean CI on two cores: within 45 minutes", measure_rows("ci-two-cores"), "ci"),
]
WHY_NONE = {
    None: "not scripted: no windowed build of the peer is packaged here (godot3-server only); measured by hand on the same driver",
}
# An instruction count is taken of the same two benchmark functions as a timed pair, which checked
# their results there. The peer's pairs set the player against another engine's build, whose only
# shared result is that both reach their first frame (the script fails a run that does not).
checked_pairs = {(row["engine"], row["baseline"]) for row in pairs if row["checked"] == "yes"}
for row in pairs:
    if "instructions" in row["figures"] and (row["engine"], row["baseline"]) in checked_pairs:
        row["checked"] = "yes"
unchecked = [row for row in pairs if row["kind"] == "baseline" and row["checked"] != "yes" and row["program"] != "peer"]
print()
print("%-76s %-64s %-10s %s" % ("goal", "figure", "verdict", "runs and spread"))
for goal, found, program in GOALS:
    if not found:
        print("%-76s %-64s %s" % (goal, "-", WHY_NONE.get(program, "not measured in this run (run: scripts/bench-ratios.sh %s)" % program)))
    for row in sorted(found, key=argument_order):
        name = row.get("name") or row["engine"]
        print("%-76s %-64s %-10s %s" % (goal, "%s: %s" % (name, figure_of(row)), row["verdict"] or "no verdict", row["details"]))
judged_pairs = [row for row in pairs if row["program"] != "peer"]
print("%-76s %-64s %s" % ("every pair checks both sides' results, or is a budget or a variant (the peer's aside)",
                          "%d of %d pairs" % (len(judged_pairs) - len(unchecked), len(judged_pairs)), "met" if judged_pairs and not unchecked else "missed"))
for row in unchecked:
    print("    unchecked: %s: %s against %s" % (row["program"], row["engine"], row["baseline"]))
EOF
exit $failed
