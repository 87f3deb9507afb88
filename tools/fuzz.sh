#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs each for a number of executions from
# its seed corpus in fuzz/corpus/. A finding stops the run with the input
# saved as crash-*/leak-*/timeout-* in build-fuzz/findings.
#   tools/fuzz.sh [RUNS] [TARGET...]   RUNS defaults to 1000000; the targets
#                                      to fuzz_design_file fuzz_setting fuzz_batch
#   PENDRA_FUZZ_SECONDS=N tools/fuzz.sh  stops each target after N seconds
#                                      too; the count it reached is printed
#                                      (the whole output is kept in build-fuzz/TARGET.log)
# The fuzzers run at the lowest priority (nice 19): on a shared machine they
# take only the time nothing else wants.
# The test suite replays the kept corpus through the same targets with any
# compiler (ctest -R fuzz_replay); this script is the fuzzing itself.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-1000000}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_design_file fuzz_setting fuzz_batch)
build=${PENDRA_FUZZ_BUILD:-build-fuzz}
seconds=${PENDRA_FUZZ_SECONDS:-0}

tools/install-deps.sh fuzz
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DPENDRA_FUZZ=ON -DPENDRA_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"

mkdir -p "$build/findings"
export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t"
  mkdir -p "$corpus"
  echo "== $t: $runs executions"
  # New inputs go to the build's corpus; the kept seeds stay as they are.
  nice -n 19 "$build/bin/$t" -runs="$runs" -max_total_time="$seconds" -max_len=65536 -timeout=20 -rss_limit_mb=4096 -print_final_stats=1 \
    -artifact_prefix="$build/findings/$t-" "$corpus" "fuzz/corpus/$t" 2>&1 | tee "$build/$t.log" | tail -n 12
  [ "${PIPESTATUS[0]}" -eq 0 ] || { echo "$t: finding kept in $build/findings"; exit 1; }
done
