#!/usr/bin/env bash
# Runs one fuzz target of tests/fuzz for a number of seconds: scripts/fuzz.sh TARGET SECONDS.
# The corpus grows in build/fuzz/corpus/TARGET (seeded from tests/fuzz/corpus/TARGET, which it never
# writes); an input that crashes, leaks, hangs or runs out of memory is kept in build/fuzz/found/TARGET
# and the script fails. NORQ_FUZZ_WORK moves both folders elsewhere (CI gives a temporary one).
set -euo pipefail
cd "$(dirname "$0")/.."

targets=()
for f in tests/fuzz/*.cpp; do targets+=("$(basename "$f" .cpp)"); done

usage() {
    echo "usage: scripts/fuzz.sh TARGET SECONDS" >&2
    echo "  TARGET: ${targets[*]}" >&2
    echo "  SECONDS: a whole number from 1 to 86400" >&2
    exit 2
}

[ $# -eq 2 ] || usage
target=$1
seconds=$2
known=0
for t in "${targets[@]}"; do [ "$t" = "$target" ] && known=1; done
[ $known -eq 1 ] || { echo "scripts/fuzz.sh: unknown target '$target'" >&2; usage; }
if ! [[ $seconds =~ ^[0-9]{1,5}$ ]] || [ "$((10#$seconds))" -lt 1 ] || [ "$((10#$seconds))" -gt 86400 ]; then
    echo "scripts/fuzz.sh: '$seconds' is not a number of seconds" >&2
    usage
fi
seconds=$((10#$seconds))

if [ ! -x build/fuzz/fuzz_"$target" ] || [ "${NORQ_FUZZ_BUILD:-1}" = 1 ]; then
    cmake --preset fuzz >/dev/null
    cmake --build --preset fuzz -j"${NORQ_FUZZ_JOBS:-$(nproc)}" >/dev/null
fi

work=${NORQ_FUZZ_WORK:-build/fuzz}
corpus=$work/corpus/$target
found=$work/found/$target
mkdir -p "$corpus" "$found"
# New seeds join the grown corpus; nothing found so far is lost.
cp -n tests/fuzz/corpus/"$target"/* "$corpus"/ 2>/dev/null || true

log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
dict=()
# A target's dictionary of keys helps it past the syntax into what the keys mean.
[ -f tests/fuzz/"$target".dict ] && dict=(-dict=tests/fuzz/"$target".dict)
# A hang is an input that takes more than 10 s; 2 GB of memory is far beyond any input's need.
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1} \
    build/fuzz/fuzz_"$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$found"/ "${dict[@]}" "$corpus" >"$log" 2>&1 || status=$?

runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
files=$(find "$corpus" -type f | wc -l)
if [ $status -ne 0 ]; then
    tail -n 60 "$log" >&2
    echo "fuzz $target: FAILED after ${runs:-?} runs; the input is in $found" >&2
    exit 1
fi
echo "fuzz $target: ${runs:-?} runs in $seconds s (${rate:-?}/s), corpus of $files inputs, nothing found"
