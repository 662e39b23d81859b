#!/usr/bin/env bash
# Soak test, not part of CI: plays SPINS headless spins (1,000,000 unless given) of the shipped machines
# under the address and undefined-behaviour sanitizer build, which it builds or brings up to date.
#
# The spins are split into lanes, two per machine, each with a store of its own, and every lane into
# sessions played one after another on its store. Each session must exit 0 with a balanced ledger,
# start with the coins the previous one ended with (the store never drifts from the game) and leave no
# leak; no later session of a lane may need more memory than its first (peak RSS) beyond the margin
# (NORQ_SOAK_MARGIN_MB, 32 MB; the sanitizers' own quarantine is reached in the first session).
# Lanes run NORQ_SOAK_JOBS at a time (half the cores). Prints one table row per session.
#
#   scripts/soak.sh [SPINS [SESSIONS_PER_LANE]]
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
    echo "usage: scripts/soak.sh [SPINS [SESSIONS_PER_LANE]]" >&2
    echo "  SPINS: 1 to 100000000 headless spins in all (1000000); SESSIONS_PER_LANE: 1 to 1000 (5)" >&2
    exit 2
}
number() {  # value low high
    [[ $1 =~ ^[0-9]{1,9}$ ]] && [ "$((10#$1))" -ge "$2" ] && [ "$((10#$1))" -le "$3" ]
}
[ $# -le 2 ] || usage
spins=${1:-1000000}
sessions=${2:-5}
number "$spins" 1 100000000 || usage
number "$sessions" 1 1000 || usage
spins=$((10#$spins))
sessions=$((10#$sessions))
margin=${NORQ_SOAK_MARGIN_MB:-32}
number "$margin" 0 100000 || { echo "scripts/soak.sh: NORQ_SOAK_MARGIN_MB must be a number of MB" >&2; exit 2; }
jobs=${NORQ_SOAK_JOBS:-$(( $(nproc) / 2 > 0 ? $(nproc) / 2 : 1 ))}
number "$jobs" 1 1024 || { echo "scripts/soak.sh: NORQ_SOAK_JOBS must be a number" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "scripts/soak.sh: needs /usr/bin/time (Debian package time)" >&2; exit 1; }

cmake --preset asan >/dev/null
cmake --build --preset asan --target slots -j"$(nproc)" >/dev/null
slots=$PWD/build/asan/slots

machines=()
for f in assets/machines/*.json; do machines+=("$(basename "$f" .json)"); done
lanes=$(( ${#machines[@]} * 2 ))
total_sessions=$(( lanes * sessions ))
[ "$spins" -ge "$total_sessions" ] || { echo "scripts/soak.sh: $spins spins cannot fill $total_sessions sessions" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One lane: its sessions in order on one store; one line per session into lane.tsv.
run_lane() {
    local lane=$1 machine=$2 lane_spins=$3 dir=$work/lane$1
    mkdir -p "$dir"
    local s n extra
    for ((s = 1; s <= sessions; s++)); do
        n=$(( lane_spins / sessions ))
        [ "$s" -eq "$sessions" ] && n=$(( lane_spins - n * (sessions - 1) ))
        extra=()
        # A large balance once, so that no lane runs out of coins; later sessions play what is stored.
        [ "$s" -eq 1 ] && extra=(--coins 1000000000000 --force)
        local start=$SECONDS status=0
        ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
            /usr/bin/time -f "%M" -o "$dir/rss$s" "$slots" --headless --machine "$machine" --autospins "$n" \
            --seed $(( lane * 1000 + s )) --store "$dir/store.db" --quickstop --turbo "${extra[@]}" \
            >"$dir/out$s" 2>"$dir/err$s" || status=$?
        local json rss
        json=$(tail -n 1 "$dir/out$s")
        rss=$(tail -n 1 "$dir/rss$s" 2>/dev/null || echo 0)
        printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$lane" "$s" "$machine" "$n" "$((SECONDS - start))" "$rss" \
            "$status $json" >>"$dir/lane.tsv"
    done
}
export -f run_lane
export work sessions slots

per_lane=$(( spins / lanes ))
args=()
for ((l = 0; l < lanes; l++)); do
    n=$per_lane
    [ "$l" -eq $((lanes - 1)) ] && n=$(( spins - per_lane * (lanes - 1) ))
    args+=("$l ${machines[$((l % ${#machines[@]}))]} $n")
done
echo "soak: $spins spins in $lanes lanes of $sessions sessions, $jobs at a time, under the sanitizers"
# Each lane records its own failures; the table below judges them all.
printf '%s\n' "${args[@]}" | xargs -P "$jobs" -L 1 bash -c 'run_lane "$@"' _ || true

failures=0
printf '%-5s %-8s %-10s %9s %7s %9s %15s %15s %s\n' lane session machine spins seconds peakMB startCoins endCoins result
for ((l = 0; l < lanes; l++)); do
    first_rss=""
    peak_rss=0
    prev_end=""
    if [ ! -f "$work/lane$l/lane.tsv" ]; then
        echo "lane $l: played no session" >&2
        failures=$((failures + 1))
        continue
    fi
    while IFS=$'\t' read -r lane s machine n secs rss rest; do
        status=${rest%% *}
        json=${rest#* }
        result=ok
        start_coins=$(sed -n 's/.*"startCoins":\(-\{0,1\}[0-9]*\).*/\1/p' <<<"$json")
        end_coins=$(sed -n 's/.*"endCoins":\(-\{0,1\}[0-9]*\).*/\1/p' <<<"$json")
        played=$(sed -n 's/.*"spins":\([0-9]*\).*/\1/p' <<<"$json")
        if [ "$status" != 0 ]; then
            result="exit $status: $(tail -n 3 "$work/lane$l/err$s" | tr '\n' ' ')"
        elif ! grep -q '"balanced":true' <<<"$json"; then
            result="ledger does not balance"
        elif [ "$played" != "$n" ]; then
            result="played ${played:-no} spins of $n"
        elif [ -n "$prev_end" ] && [ "$start_coins" != "$prev_end" ]; then
            result="started with $start_coins coins, the store had $prev_end"
        fi
        [ "$result" = ok ] || failures=$((failures + 1))
        prev_end=$end_coins
        [ -z "$first_rss" ] && first_rss=$rss
        [ "$rss" -gt "$peak_rss" ] && peak_rss=$rss
        printf '%-5s %-8s %-10s %9s %7s %9s %15s %15s %s\n' "$lane" "$s" "$machine" "$n" "$secs" \
            "$((rss / 1024))" "${start_coins:-?}" "${end_coins:-?}" "$result"
    done <"$work/lane$l/lane.tsv"
    if [ -n "$first_rss" ] && [ $(( (peak_rss - first_rss) / 1024 )) -gt "$margin" ]; then
        echo "lane $l: peak memory grew from $((first_rss / 1024)) MB to $((peak_rss / 1024)) MB" >&2
        failures=$((failures + 1))
    fi
done
if [ "$failures" -ne 0 ]; then
    echo "soak: $failures failures" >&2
    exit 1
fi
echo "soak: $spins spins, every ledger balanced, memory flat within $margin MB"
