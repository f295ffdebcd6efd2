#!/usr/bin/env bash
# The shared store's figures, on a scratch PostgreSQL cluster of its own (tests/tools/pg_cluster.sh):
#   bench/store.sh BIN WORK   prints import_lines_per_s=N, history_us=N (median of five
#                             --history runs against 10 million events) and store_events=N
# A million lines of make-players-log are imported with --import, then copied nine times under
# other servers' names with the players' vowels swapped, so that one player's lines stay his.
set -euo pipefail
bin=$(cd "${1:?folder of tallyhawk and make-players-log}" && pwd)
work=$(mkdir -p "${2:?scratch folder}" && cd "$2" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
cluster="$work/store-cluster"
lines=1000000
copies=9

now_us() { echo "${EPOCHREALTIME/./}"; }
median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

"$root/tests/tools/pg_cluster.sh" start "$cluster" >&2
trap '"$root/tests/tools/pg_cluster.sh" stop "$cluster" >&2' EXIT
port=$(cat "$cluster/port")
owner="host=127.0.0.1 port=$port user=tallyhawk_owner sslmode=disable passfile=$cluster/pgpass"
psql_owner() { psql -X -q -v ON_ERROR_STOP=1 "$owner dbname=$1" "${@:2}"; }
psql_owner postgres -c "CREATE DATABASE bench"

mkdir -p "$work/store" "$work/log"  # the log apart: beside store.cfg --history asks the store
(umask 077 && echo "$owner dbname=bench" >"$work/store/store.cfg")
(cd "$work/store" && "$bin/tallyhawk" --store-init >&2)
"$bin/make-players-log" "$lines" >"$work/log/players.log"

start=$(now_us)
(cd "$work/store" && "$bin/tallyhawk" --import ../log/players.log >&2)
end=$(now_us)
echo "import_lines_per_s=$((lines * 1000000 / (end - start)))"
# The store's report is the log's, or there is no figure.
psql_owner bench -c "VACUUM ANALYZE"
(cd "$work/store" && "$bin/tallyhawk" --history renee_1333 >"$work/store/store.out")
"$bin/tallyhawk" --history renee_1333 --players-log "$work/log/players.log" >"$work/store/file.out"

psql_owner bench <<SQL
INSERT INTO tallyhawk.events (at, stamp, server_name, server, kind, number, name, folded_name,
    team, address, kills, deaths, online, detail, ordinal)
SELECT at, stamp, server_name, k || '.' || server, kind, number,
    translate(name, 'aeiouAEIOU', 'uoieaUOIEA'), translate(folded_name, 'aeiou', 'uoiea'),
    team, address, kills, deaths, online, detail, ordinal
FROM tallyhawk.events CROSS JOIN generate_series(1, $copies) AS k ORDER BY k, id;
INSERT INTO tallyhawk.names SELECT DISTINCT folded_name FROM tallyhawk.events
    ON CONFLICT DO NOTHING;
VACUUM ANALYZE;
SQL
echo "store_events=$(psql_owner bench -At -c 'SELECT count(*) FROM tallyhawk.events')"

: >"$work/store/times"
for _ in 1 2 3 4 5; do
    start=$(now_us)
    (cd "$work/store" && "$bin/tallyhawk" --history renee_1333 >"$work/store/history.out")
    end=$(now_us)
    echo $((end - start)) >>"$work/store/times"
done
if cmp -s "$work/store/store.out" "$work/store/file.out" && [ -s "$work/store/file.out" ]; then
    echo "history_us=$(median <"$work/store/times")"
    echo "history_sessions=$(grep -c '^session	' "$work/store/history.out" || true)"
else
    echo "bench/store.sh: the store's --history differs from the log's" >&2
fi
