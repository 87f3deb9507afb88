#!/usr/bin/env bash
# Measures how fast Pendra is and prints the figures the README quotes:
#   1. in process (bench/, Google Benchmark): regeneration of a loaded design
#      per wizard type, .tsw load and save, HDL writing, the jitter
#      calculators, and the catalogue sweep in one process;
#   2. start-up, against two bare Qt programs built here: `pendra generate`
#      on the bundled example against a bare QCoreApplication, and the GUI's
#      first page shown (offscreen) against a bare window; medians of RUNS runs;
#   3. the catalogue sweep as one pendra process per part and wizard type.
#
#   tools/bench.sh [RUNS]        RUNS: start-up runs per program (default 30)
#
# Absolute times drift on a shared machine; the ratios to the bare programs,
# measured in the same rounds, are the figures to compare.
set -euo pipefail
cd "$(dirname "$0")/.."
here=$(pwd)
runs=${1:-30}

tools/install-deps.sh bench
build=${PENDRA_BENCH_BUILD:-build-bench}
log=$(mktemp /tmp/pendra-bench-build-XXXXXX.log)
echo "Building $build (log: $log) ..."
if ! { cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPENDRA_TESTS=OFF -DPENDRA_BENCH=ON &&
       cmake --build "$build" -j"$(nproc)"; } >"$log" 2>&1; then
  tail -30 "$log"
  exit 1
fi
bin=$(readlink -f "$build/bin")

scratch=$(mktemp -d /tmp/pendra-bench-XXXXXX)
# The goal figures write into memory when the machine has it: flushing five
# files to a disk takes what the disk takes, not what Pendra does. The same
# run onto the disk is shown beside them.
memory=$(mktemp -d /dev/shm/pendra-bench-XXXXXX 2>/dev/null || mktemp -d /tmp/pendra-bench-XXXXXX)
trap 'rm -rf "$scratch" "$memory"' EXIT
export QT_QPA_PLATFORM=offscreen

if ! ldd "$bin/pendra_bare_core" | grep -q libQt6Widgets; then
  echo "pendra_bare_core does not load Qt Widgets: its time would be no floor" >&2
  exit 1
fi

echo
echo "== In process (Google Benchmark)"
"$bin/pendra_bench" --benchmark_out="$scratch/bench.json" --benchmark_out_format=json | tee "$scratch/bench.txt"

echo
echo "== Start-up: $runs runs of each, in turns"
example="$here/examples/single_dcm.tsw"
"$bin/pendra_startup_timer" "$runs" \
  --run core "$bin/pendra_bare_core" \
  --run generate "$bin/pendra" generate "$example" -o "$memory/generate" \
  --run generate_disk "$bin/pendra" generate "$example" -o "$scratch/generate" \
  --run window "$bin/pendra_bare_window" \
  --run gui "$bin/pendra" gui "$example" --exit-when-shown -o "$scratch/gui" | tee "$scratch/startup.txt"

echo
echo "== Catalogue sweep, one process per design"
mapfile -t parts < <("$bin/pendra" parts | awk '{print $1}')
mapfile -t wizards < <("$bin/pendra" wizards | grep -v "not available" | awk '{print $1}')
made=0 refused=0 unbuildable=0
start=$(date +%s%N)
for p in "${parts[@]}"; do
  for w in "${wizards[@]}"; do
    rc=0
    "$bin/pendra" generate --wizard "$w" --part "$p" -o "$memory/sweep" >/dev/null 2>&1 || rc=$?
    case $rc in
      0) made=$((made + 1)) ;;
      1) refused=$((refused + 1)) ;;
      *) unbuildable=$((unbuildable + 1)) ;;
    esac
  done
done
stop=$(date +%s%N)
sweep_ms=$(( (stop - start) / 1000000 ))
echo "${#parts[@]} parts x ${#wizards[@]} wizard types: $made designs written, $refused refused," \
     "$unbuildable not buildable on the part's family; ${sweep_ms} ms"

# ---- Summary -------------------------------------------------------------
median() { awk -v l="$1" '$1 == l {print $2}' "$scratch/startup.txt"; }
# The fastest run of each: the least disturbed by other work on the machine.
fastest() { awk -v l="$1" '$1 == l {print $3}' "$scratch/startup.txt"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
core=$(median core) generate=$(median generate) generate_disk=$(median generate_disk)
window=$(median window) gui=$(median gui)

echo
echo "== Summary ($(date -u +%Y-%m-%d), $(nproc) cores, load $(cut -d' ' -f1 /proc/loadavg))"
printf "Start-up, median of %d runs:\n" "$runs"
printf "  %-44s %8.2f ms\n" "bare QCoreApplication" "$core"
printf "  %-44s %8.2f ms  %sx bare   (goal <= 1.3x)\n" "pendra generate single_dcm.tsw (to memory)" "$generate" \
  "$(ratio "$generate" "$core")"
printf "  %-44s %8.2f ms  %sx bare\n" "pendra generate single_dcm.tsw (to disk)" "$generate_disk" \
  "$(ratio "$generate_disk" "$core")"
printf "  %-44s %8.2f ms\n" "bare window shown" "$window"
printf "  %-44s %8.2f ms  %sx bare   (goal <= 1.5x)\n" "pendra gui first page shown" "$gui" "$(ratio "$gui" "$window")"
printf "Fastest of %d runs: generate (to memory) %sx the bare QCoreApplication, gui %sx the bare window\n" "$runs" \
  "$(ratio "$(fastest generate)" "$(fastest core)")" "$(ratio "$(fastest gui)" "$(fastest window)")"
echo "In-process regeneration of a loaded design on t5da1-1 (goal <= 200 us):"
awk '$1 ~ /^Regenerate\// {sub("Regenerate/", "", $1)
       printf "  %-44s %8.0f us  (CPU %.0f us)\n", $1, $3 == "ms" ? $2 * 1000 : $2, $5 == "ms" ? $4 * 1000 : $4}' \
  "$scratch/bench.txt"
echo "Clock planner on t5da1-1, every arrangement (goal <= 10 ms for six outputs):"
awk '$1 ~ /^BM_(PlanSix|ReadPlan)/ {
       printf "  %-44s %8.1f ms  (CPU %.1f ms)\n", $1, $3 == "us" ? $2 / 1000 : $2, $5 == "us" ? $4 / 1000 : $4}' \
  "$scratch/bench.txt"
echo "Catalogue sweep, time per design written:"
awk '$1 == "Catalogue/InProcess" {
       for (i = 1; i <= NF; i++) if ($i ~ /^per_design=/) { v = $i; sub("per_design=", "", v) }
       for (i = 1; i <= NF; i++) if ($i ~ /^designs=/) { n = $i; sub("designs=", "", n) }
       printf "  %-44s %8s   (%s designs, CPU time)\n", "in one process", v, n }' "$scratch/bench.txt"
printf "  %-44s %8.2f ms   (%d runs)\n" "one process each" \
  "$(awk -v t="$sweep_ms" -v n="$((made + refused + unbuildable))" 'BEGIN {print n ? t / n : 0}')" \
  "$((made + refused + unbuildable))"
