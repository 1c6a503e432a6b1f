#!/usr/bin/env bash
# Runs every benchmark program of a build (or those named) and prints one table of the engine's
# throughput against its baseline: one row per pair and argument set, by wall time with the
# measuring thread's CPU time beside it, and the goal where the pair has one.
#
#   scripts/bench-ratios.sh [-b build-dir] [-r repetitions] [-f benchmark-filter] [program ...]
#
# Programs are the names under <build-dir>/bench (quorl-benchmarks, JobSystemBenchmark, ...), and
# "peer" for the start-up and whole-frame pairs against Godot (scripts/peer-compare.py, when
# godot3-server is installed); without names every program runs, which takes a while. Each side of
# a pair is the median of its repetitions (3 by default), run in random interleaving so that a
# noisy moment on a shared machine does not fall on one side only. The raw output of every program
# is kept in <build-dir>/bench-ratios/.
set -euo pipefail

build_dir=build
repetitions=3
filter=.
while getopts "b:r:f:h" option; do
  case $option in
    b) build_dir=$OPTARG ;;
    r) repetitions=$OPTARG ;;
    f) filter=$OPTARG ;;
    *) sed -n '2,10p' "$0"; exit 2 ;;
  esac
done
shift $((OPTIND - 1))

bench_dir=$build_dir/bench
log_dir=$build_dir/bench-ratios
mkdir -p "$log_dir"

programs=("$@")
if [ ${#programs[@]} -eq 0 ]; then
  for path in "$bench_dir"/quorl-benchmarks "$bench_dir"/*Benchmark; do
    [ -x "$path" ] && programs+=("$(basename "$path")")
  done
  command -v godot3-server >/dev/null && programs+=(peer)
fi

failed=0
rows=()
for program in "${programs[@]}"; do
  path=$bench_dir/$program
  command=("$path" --benchmark_repetitions="$repetitions" --benchmark_enable_random_interleaving=true
           --benchmark_filter="$filter")
  if [ "$program" = peer ]; then
    command=("$(dirname "$0")/peer-compare.py" --build "$build_dir" --runs "$repetitions")
  elif [ ! -x "$path" ]; then
    echo "no benchmark program $path" >&2
    failed=1
    continue
  fi
  log=$log_dir/$program.txt
  echo "running $program" >&2
  if ! "${command[@]}" >"$log" 2>&1; then
    echo "$program failed; its output is in $log" >&2
    failed=1
  fi
  while IFS= read -r line; do
    rows+=("$program	$line")
  done < <(grep '^ratio ' "$log" || true)
done

# ratio ENGINE against BASELINE: Wx wall, Cx cpu[, goal Gx met|missed] (medians of N and M)
printf '%s\n' "${rows[@]}" | awk -F'\t' '
  BEGIN { printf "%-22s %-58s %-46s %9s %9s %7s %s\n", "program", "engine", "baseline", "wall", "cpu", "goal", "verdict" }
  NF == 2 {
    line = $2
    sub(/^ratio /, "", line)
    split(line, halves, ": ")
    split(halves[1], names, " against ")
    rest = halves[2]
    wall = rest; sub(/x wall.*/, "", wall)
    cpu = rest; sub(/.*wall, /, "", cpu); sub(/x cpu.*/, "", cpu)
    goal = "-"; verdict = ""
    if (rest ~ /goal /) {
      goal = rest; sub(/.*goal /, "", goal); sub(/x .*/, "", goal)
      verdict = rest; sub(/.*goal [^ ]+ /, "", verdict); sub(/ .*/, "", verdict)
      if (verdict == "missed") missed++
    }
    printf "%-22s %-58s %-46s %8sx %8sx %7s %s\n", $1, names[1], names[2], wall, cpu, goal, verdict
    count++
  }
  END { printf "%d pairs, %d goals missed\n", count, missed }'
exit $failed
