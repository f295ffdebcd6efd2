#!/usr/bin/env bash
# Performance report: installs what is missing, builds the optimised benchmarks (preset bench),
# measures the program against the simulated game server on loopback and prints one table, each
# figure beside its budget. Exits non-zero when a budget is missed.
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)
bin="$root/build/bench/bin"
players=32   # a full server: the simulator's default slots, as in the window's benchmarks
startups=5
queries=20

scripts/install-deps.sh bench
load=$(cut -d' ' -f1 /proc/loadavg 2>/dev/null || echo unknown)  # timings suffer on a busy machine
work=$(mktemp -d)
# Passable (not readable) by others: the scratch PostgreSQL cluster below runs as postgres when
# this runs as root, and its folder lies in here.
chmod 711 "$work"
# shellcheck source=scripts/sim-on-loopback.sh
. scripts/sim-on-loopback.sh
cleanup() {
    stop_sim
    rm -rf "$work"
}
trap cleanup EXIT

echo "Building the benchmarks (preset bench)..." >&2
if ! { cmake --preset bench && cmake --build --preset bench -j 2; } >"$work/build.log" 2>&1; then
    cat "$work/build.log" >&2
    exit 1
fi

now_us() { echo "${EPOCHREALTIME/./}"; }
median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# Column `name` of the CSV row whose first field starts with `row` (Google Benchmark's CSV).
csv_field() {
    awk -F, -v row="\"$2" -v name="$3" '
        NR == 1 { for (i = 1; i <= NF; ++i) { h = $i; gsub(/"/, "", h); col[h] = i } next }
        index($1, row) == 1 && (name in col) { print $(col[name]); exit }' "$1"
}

# A benchmark's median time (column real_time or cpu_time) in microseconds, empty when it failed.
median_us() {
    local file=$1 name=$2 column=$3 time unit failed
    failed=$(csv_field "$file" "$name" error_occurred)
    [ -z "$failed" ] || return 0
    time=$(csv_field "$file" "${name}_median" "$column")
    unit=$(csv_field "$file" "${name}_median" time_unit)
    [ -n "$time" ] || return 0
    awk -v t="$time" -v u="$unit" 'BEGIN {
        f = (u == "ns") ? 0.001 : (u == "ms") ? 1000 : (u == "s") ? 1000000 : 1; print t * f }'
}

echo "Timing the status decoding and the window's poll tick..." >&2
QT_QPA_PLATFORM=offscreen "$bin/tallyhawk_bench" \
    --benchmark_filter='BM_DecodeStatus64Players|BM_PollTick' --benchmark_repetitions=5 \
    --benchmark_format=csv >"$work/times.csv" 2>"$work/times.err" || cat "$work/times.err" >&2
# Decoding is pure computation: its processor time is the figure, the least disturbed by other
# work on the machine. A poll tick waits for the server, so its figure is the time on the clock.
decode_us=$(median_us "$work/times.csv" BM_DecodeStatus64Players cpu_time)
tick_us=$(median_us "$work/times.csv" BM_PollTick/real_time real_time)
logging_us=$(median_us "$work/times.csv" BM_PollTickLogging/real_time real_time)

echo "Measuring how long the window goes without painting while it waits (about a minute)..." >&2
QT_QPA_PLATFORM=offscreen "$bin/tallyhawk_bench" --benchmark_filter='BM_WindowStall' \
    --benchmark_format=csv >"$work/stall.csv" 2>"$work/stall.err" || cat "$work/stall.err" >&2
# stall SCENARIO HOLDING: the longest paint gap in ms, empty when the run failed.
stall() {
    [ -z "$(csv_field "$work/stall.csv" "BM_WindowStall/$1/$2/" error_occurred)" ] || return 0
    csv_field "$work/stall.csv" "BM_WindowStall/$1/$2/" stall_ms
}
stall_names=("silent server's poll" "logged-in poll" "batch of 5 with its pause" "streaming server's drain"
             "name lookup taking 1.5 s")

echo "Polling 1,000 times for the memory figures..." >&2
QT_QPA_PLATFORM=offscreen "$bin/tallyhawk_bench" --benchmark_filter='BM_PollMemory' \
    --benchmark_format=csv >"$work/memory.csv" 2>"$work/memory.err" || cat "$work/memory.err" >&2
memory_field() {
    [ -z "$(csv_field "$work/memory.csv" BM_PollMemory error_occurred)" ] || return 0
    csv_field "$work/memory.csv" BM_PollMemory "$1"
}
peak_kb=$(memory_field peak_kB)
steady_kb=$(memory_field steady_kB)
growth_kb=$(memory_field growth_kB)
heap_growth_kb=$(memory_field heap_growth_kB)

echo "Starting the simulator for the start-up and quakestat figures..." >&2
start_sim "$bin/igi2-sim" "$work/sim.out" --players "$players" --churn 0

# From the process's start until the window shows the first status: the program's measurement
# hook prints the wall clock at that moment and quits.
mkdir "$work/run"
touch "$work/startups" "$work/queries"
printf 'Sim\r\n127.0.0.1\r\n%s\r\n' "$port" >"$work/run/config.cfg"
for _ in $(seq "$startups"); do
    start=$(now_us)
    (cd "$work/run" && QT_QPA_PLATFORM=offscreen TALLYHAWK_EXIT_AFTER_FIRST_STATUS=0 \
        timeout 30 "$bin/tallyhawk" >"$work/startup.out" 2>"$work/startup.err") || true
    shown_ns=$(sed -n 's/^first-status .*clock-ns=\([0-9]*\).*/\1/p' "$work/startup.out")
    if [ -n "$shown_ns" ]; then
        echo $((shown_ns / 1000 - start)) >>"$work/startups"
    fi
done
startup_us=""
if [ "$(wc -l <"$work/startups")" -eq "$startups" ]; then
    startup_us=$(median <"$work/startups")
else
    cat "$work/startup.err" >&2
fi

# The reference peer: one whole run of a general query tool asking the same server once.
quakestat_us=""
if command -v quakestat >/dev/null; then
    for _ in $(seq "$queries"); do
        start=$(now_us)
        quakestat -gps "127.0.0.1:$port" >"$work/quakestat.out" 2>&1
        end=$(now_us)
        if grep -q "127.0.0.1:$port" "$work/quakestat.out"; then
            echo $((end - start)) >>"$work/queries"
        fi
    done
    if [ "$(wc -l <"$work/queries")" -eq "$queries" ]; then
        quakestat_us=$(median <"$work/queries")
    fi
fi

# The players' history on logs of a million lines (about two years of five servers) of two
# shapes: players who keep their addresses, and an address drawn anew for every line. The
# command line's search for one player beside ripgrep finding that player's lines and awk
# printing them, in turns, each the median of its runs; then each one's resident peak.
echo "Timing the players' history beside rg and awk on logs of a million lines..." >&2
history_runs=5
history_lines=1000000
player='[SAS]Renée_1333'  # one of the generated players; searched as "renee_1333"
awk_tool=$(command -v mawk || command -v awk)
peak_kb() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1; }
for shape in few per-line; do
    log="$work/players-$shape.log"
    if [ "$shape" = per-line ]; then
        "$bin/make-players-log" "$history_lines" --address-per-line >"$log"
    else
        "$bin/make-players-log" "$history_lines" >"$log"
    fi
    : >"$work/history_times" && : >"$work/awk_times" && : >"$work/rg_times"
    for _ in $(seq "$history_runs"); do
        start=$(now_us)
        "$awk_tool" -F'\t' -v name="$player" '$6 == name' "$log" >"$work/awk.out"
        end=$(now_us)
        echo $((end - start)) >>"$work/awk_times"
        start=$(now_us)
        rg -F "$player" "$log" >"$work/rg.out"
        end=$(now_us)
        echo $((end - start)) >>"$work/rg_times"
        start=$(now_us)
        status=0
        "$bin/tallyhawk" --history renee_1333 --players-log "$log" \
            >"$work/history.out" 2>"$work/history.err" || status=$?
        end=$(now_us)
        [ "$status" -eq 0 ] && echo $((end - start)) >>"$work/history_times"
    done
    h=""
    if [ "$(wc -l <"$work/history_times")" -eq "$history_runs" ] &&
        grep -q "^player	\[SAS\]Renée_1333	" "$work/history.out"; then
        h=$(median <"$work/history_times")
    else
        cat "$work/history.err" >&2
    fi
    declare "history_us_${shape//-/_}=$h"
    declare "awk_us_${shape//-/_}=$(median <"$work/awk_times")"
    declare "rg_us_${shape//-/_}=$(median <"$work/rg_times")"
    declare "history_peak_${shape//-/_}=$(peak_kb "$bin/tallyhawk" --history renee_1333 --players-log "$log")"
    declare "rg_peak_${shape//-/_}=$(peak_kb rg -F "$player" "$log")"
    declare "history_sessions_${shape//-/_}=$(grep -c '^session	' "$work/history.out" || true)"
done
# The window with 31 servers (the list's most), the shown one polled every 3 s and the others
# asked behind it every 5 s, beside the same window with one server: its CPU share of one core
# and its resident memory over a minute after a 10 s warm-up.
QT_QPA_PLATFORM=offscreen "$bin/tallyhawk_bench" --benchmark_filter='BM_ManyServersStall' \
    --benchmark_format=csv >"$work/many.csv" 2>"$work/many.err" || cat "$work/many.err" >&2
many_stall() {
    [ -z "$(csv_field "$work/many.csv" "BM_ManyServersStall/$1/iterations:1/real_time" error_occurred)" ] ||
        return 0
    csv_field "$work/many.csv" "BM_ManyServersStall/$1/iterations:1/real_time" stall_ms
}
echo "Timing the window with 31 servers and with one, a minute each..." >&2
read -r many_cpu many_rss0 many_rss1 many_log < <("$root/bench/many_servers.sh" "$bin" "$work" 31 60 ||
    echo "")
read -r one_cpu one_rss0 one_rss1 _ < <("$root/bench/many_servers.sh" "$bin" "$work" 1 60 || echo "")
# The recorder with the same 31 servers at its default period, no window: an hour compressed to
# 2 minutes after its warm-up, the CPU time and the log's growth scaled by 30 (its cost is its
# polls, the same each period), then SIGTERM, which must write every server's closing gap.
recorder_servers=31
recorder_seconds=120
echo "Timing the recorder with $recorder_servers servers for $recorder_seconds s (scaled to an hour)..." >&2
read -r rec_cpu rec_peak_kb rec_log rec_gaps rec_stop_ms rec_status < <("$root/bench/recorder.sh" \
    "$bin" "$work" "$recorder_servers" "$recorder_seconds" 10 || echo "")
per_hour() { [ -n "$1" ] && awk -v v="$1" -v s="$recorder_seconds" 'BEGIN {print v * 3600 / s}'; }
rec_cpu_hour=$(per_hour "${rec_cpu:-}" || true)
rec_log_hour=$(per_hour "${rec_log:-}" || true)
rec_missing=""
[ "${rec_status:-}" = 0 ] && rec_missing=$((recorder_servers - rec_gaps))
log_bytes=$(wc -c <"$work/players-few.log")
ratio_of() { [ -n "$1" ] && [ -n "$2" ] && awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
# The Players window reading the first log and searching it, while the main window keeps painting.
TALLYHAWK_BENCH_PLAYERS_LOG="$work/players-few.log" QT_QPA_PLATFORM=offscreen "$bin/tallyhawk_bench" \
    --benchmark_filter='BM_PlayersWindowStall' --benchmark_format=csv >"$work/players.csv" \
    2>"$work/players.err" || cat "$work/players.err" >&2
players_stall_ms=""
players_load_ms=""
if [ -z "$(csv_field "$work/players.csv" BM_PlayersWindowStall error_occurred)" ]; then
    players_stall_ms=$(csv_field "$work/players.csv" BM_PlayersWindowStall stall_ms)
    players_load_ms=$(csv_field "$work/players.csv" BM_PlayersWindowStall load_ms)
fi

# A log of 1 GB from a server that renames its players (a name never seen before on every
# join) behind changing addresses, made in /tmp when it has room for it (twice: the window's
# benchmark copies it): --history for one player, and the Players window's load, its peak and
# what it keeps once loaded.
big_lines=8200000
big_log=""
big_history_us="" big_history_peak="" big_load_ms="" big_peak_kb="" big_kept_kb=""
if [ "$(df -Pk /tmp | awk 'NR == 2 {print $4}')" -gt $((3 * 1024 * 1024)) ]; then
    echo "Making a 1 GB log in /tmp for the Players window..." >&2
    big_log=$(mktemp /tmp/tallyhawk-big-XXXXXX.log)
    trap 'cleanup; rm -f "$big_log"' EXIT
    "$bin/make-players-log" "$big_lines" --renaming --address-per-line >"$big_log"
    start=$(now_us)
    "$bin/tallyhawk" --history renee_1333 --players-log "$big_log" >/dev/null || true
    end=$(now_us)
    big_history_us=$((end - start))
    big_history_peak=$(peak_kb "$bin/tallyhawk" --history renee_1333 --players-log "$big_log")
    TALLYHAWK_BENCH_PLAYERS_LOG="$big_log" QT_QPA_PLATFORM=offscreen "$bin/tallyhawk_bench" \
        --benchmark_filter='BM_PlayersWindowLoad' --benchmark_format=csv >"$work/big.csv" \
        2>"$work/big.err" || cat "$work/big.err" >&2
    if [ -z "$(csv_field "$work/big.csv" BM_PlayersWindowLoad error_occurred)" ]; then
        big_load_ms=$(csv_field "$work/big.csv" BM_PlayersWindowLoad load_ms)
        big_peak_kb=$(csv_field "$work/big.csv" BM_PlayersWindowLoad peak_kB)
        big_kept_kb=$(csv_field "$work/big.csv" BM_PlayersWindowLoad kept_kB)
    fi
    rm -f "$big_log"
else
    echo "Not enough room in /tmp for the 1 GB log: its figures are left out." >&2
fi

# The shared store on a scratch PostgreSQL cluster of its own: a million lines imported, and one
# player's history from ten million events.
echo "Timing the shared store (a scratch PostgreSQL cluster)..." >&2
store_import="" store_history_us="" store_events="" store_sessions=""
"$root/bench/store.sh" "$bin" "$work/store-bench" >"$work/store.txt" 2>"$work/store.err" ||
    cat "$work/store.err" >&2
while IFS='=' read -r key value; do
    case $key in
        import_lines_per_s) store_import=$value ;;
        history_us) store_history_us=$value ;;
        history_sessions) store_sessions=$value ;;
        store_events) store_events=$value ;;
    esac
done <"$work/store.txt"

# The table: measure, value, budget, verdict. A missing figure fails its budget.
failed=0
row() { printf '%-46s %12s %12s  %s\n' "$1" "$2" "$3" "$4"; }
# check LABEL VALUE BUDGET SHOWN_VALUE SHOWN_BUDGET: PASS when VALUE <= BUDGET.
check() {
    local verdict=FAIL
    if [ -n "$2" ] && awk -v v="$2" -v b="$3" 'BEGIN {exit !(v <= b)}'; then
        verdict=PASS
    else
        failed=1
    fi
    row "$1" "${4:-n/a}" "$5" "$verdict"
}
fmt() { [ -n "$2" ] && awk -v v="$2" "BEGIN {printf \"$1\", v}"; }
mb() { [ -n "$1" ] && awk -v v="$1" 'BEGIN {printf "%.1f MB", v * 1024 / 1e6}'; }

echo
echo "Tallyhawk performance, $(nproc) cores, load average $load at the start, $(date -u +%F)"
row "measure" "value" "budget" "result"
row "-------" "-----" "------" "------"
check "DecodeStatus, 64-player reply" "$decode_us" 5 "$(fmt '%.1f us' "$decode_us")" "5 us"
check "poll tick via the window, $players players" "$tick_us" 600 \
    "$(fmt '%.0f us' "$tick_us")" "0.6 ms"
# Mostly the disk's flush; a real server has a join or a leave every few minutes, not every tick.
row "  with a join and a leave logged every tick" "$(fmt '%.0f us' "$logging_us" || echo n/a)" \
    "reference" "-"
check "start-up to first status (median of $startups)" "$startup_us" 400000 \
    "$(fmt '%.0f ms' "$(awk -v v="${startup_us:-}" 'BEGIN {if (v != "") print v / 1000}')")" \
    "400 ms"
check "resident peak, 1,000 ticks (VmHWM)" "$peak_kb" $((60000000 / 1024)) "$(mb "$peak_kb")" \
    "60 MB"
check "resident at tick 1,000 (VmRSS)" "$steady_kb" $((60000000 / 1024)) "$(mb "$steady_kb")" \
    "60 MB"
check "resident growth, tick 100 to 1,000" "$growth_kb" 256 "$(fmt '%d kB' "$growth_kb")" \
    "256 kB"
check "heap in use growth, tick 100 to 1,000" "$heap_growth_kb" 64 \
    "$(fmt '%d kB' "$heap_growth_kb")" "64 kB"
for i in "${!stall_names[@]}"; do
    held_ms=$(stall "$i" 1)
    check "longest window stall, ${stall_names[$i]}" "$held_ms" 50 "$(fmt '%.0f ms' "$held_ms")" \
        "50 ms"
    row "  the same with plain blocking waits" "$(fmt '%.0f ms' "$(stall "$i" 0)" || echo n/a)" \
        "reference" "-"
done
row "quakestat -gps one-shot (median of $queries)" \
    "$(fmt '%.1f ms' "$(awk -v v="${quakestat_us:-}" 'BEGIN {if (v != "") print v / 1000}')" ||
        echo n/a)" "reference" "-"
ms_of() { awk -v v="${1:-}" 'BEGIN {if (v != "") printf "%.0f ms", v / 1000}'; }
for shape in few per-line; do
    k=${shape//-/_}
    h=history_us_$k a=awk_us_$k r=rg_us_$k hp=history_peak_$k rp=rg_peak_$k n=history_sessions_$k
    label="history ($shape addresses)"
    row "$label: awk printing one player's lines" "$(ms_of "${!a}")" "reference" "-"
    row "$label: rg finding them" "$(ms_of "${!r}")" "reference" "-"
    check "$label: --history for him (${!n} sessions)" "${!h}" "${!a:-0}" "$(ms_of "${!h}")" \
        "awk's time"
    hr=$(ratio_of "${!h}" "${!r}")
    check "$label: --history / rg" "$hr" 2 "${hr:+$hr x}" "2.00 x"
    check "$label: resident peak of --history" "${!hp}" $((64 * 1024 * 1000 / 1024)) \
        "$(mb "${!hp}")" "64 MB"
    row "$label: resident peak of rg (the file mapped)" "$(mb "${!rp}")" "reference" "-"
done
check "longest window stall, Players window reading it" "$players_stall_ms" 50 \
    "$(fmt '%.0f ms' "$players_stall_ms")" "50 ms"
row "  the Players window's search answered after" "$(fmt '%.1f s' "$(awk -v v="${players_load_ms:-}" \
    'BEGIN {if (v != "") print v / 1000}')" || echo n/a)" "reference" "-"
if [ -n "$big_log" ]; then
    row "1 GB log (renaming, an address per line): --history" "$(ms_of "$big_history_us")" \
        "reference" "-"
    check "  resident peak of --history" "$big_history_peak" 64000 "$(mb "$big_history_peak")" \
        "64 MB"
    row "  the Players window's load, both readings" "$(fmt '%.1f s' "$(awk -v v="${big_load_ms:-}" \
        'BEGIN {if (v != "") print v / 1000}')" || echo n/a)" "reference" "-"
    check "  resident peak of the window's process" "$big_peak_kb" 256000 "$(mb "$big_peak_kb")" \
        "256 MB"
    check "  resident once loaded" "$big_kept_kb" 256000 "$(mb "$big_kept_kb")" "256 MB"
fi
row "store: --import of a million lines" "$(fmt '%d lines/s' "$store_import" || echo n/a)" \
    "reference" "-"
check "store: --history, ${store_events:-?} events (${store_sessions:-?} sessions)" \
    "$store_history_us" 50000 "$(ms_of "$store_history_us")" "50 ms"
check "31 servers polled (5 s behind the shown one): CPU" "${many_cpu:-}" 1 \
    "$(fmt '%.2f %%' "${many_cpu:-}")" "1 % of a core"
row "  the same window with one server" "$(fmt '%.2f %%' "${one_cpu:-}" || echo n/a)" "reference" "-"
check "  longest window stall over 20 s, logged in, 30 servers behind" "$(many_stall 30)" 50 \
    "$(fmt '%.0f ms' "$(many_stall 30)")" "50 ms"
row "  the same with none behind" "$(fmt '%.0f ms' "$(many_stall 0)" || echo n/a)" "reference" "-"
many_growth=""
[ -n "${many_rss1:-}" ] && many_growth=$((many_rss1 - many_rss0))
check "  resident memory's growth over the minute" "$many_growth" 1024 \
    "$(fmt '%d kB' "$many_growth")" "1 MB"
row "  resident memory, 31 servers / one" "$(mb "${many_rss1:-}" || echo n/a)" \
    "$(mb "${one_rss1:-}" || echo n/a)" "-"
row "  players.log written for 31 servers in a minute" "$(fmt '%d bytes' "${many_log:-}")" "-" "-"
row "recorder, $recorder_servers servers, --period 10, no window" "$recorder_seconds s" "x $((3600 / recorder_seconds))" "an hour"
check "  CPU time per hour" "$rec_cpu_hour" 36 "$(fmt '%.1f s' "$rec_cpu_hour")" "36 s"
check "  resident peak (VmHWM)" "${rec_peak_kb:-}" $((60000000 / 1024)) "$(mb "${rec_peak_kb:-}")" \
    "60 MB"
row "  players.log's growth per hour" "$(mb "$(awk -v v="${rec_log_hour:-}" 'BEGIN {if (v != "") print v / 1024}')" ||
    echo n/a)" "reference" "-"
check "  SIGTERM: servers without their closing gap" "$rec_missing" 0 \
    "${rec_missing:+$rec_missing of $recorder_servers}" "none"
check "  SIGTERM to exit (status 0)" "${rec_stop_ms:-}" 500 "$(fmt '%d ms' "${rec_stop_ms:-}")" "500 ms"
ratio=""
if [ -n "$tick_us" ] && [ -n "$quakestat_us" ]; then
    ratio=$(awk -v a="$tick_us" -v b="$quakestat_us" 'BEGIN {printf "%.2f x", a / b}')
fi
row "poll tick / quakestat one-shot" "${ratio:-n/a}" "-" "-"
exit "$failed"
