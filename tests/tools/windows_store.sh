#!/usr/bin/env bash
# The packed tallyhawk.exe's libpq under wine, against a scratch PostgreSQL of Linux's on
# 127.0.0.1 (pg_cluster.sh):
#   - `--store-init` with a store.cfg beside config.cfg, password from passfile=, over TLS that
#     verifies the cluster's certificate (the OpenSSL linked into libpq.dll), makes the schema,
#     as Linux's psql then reads it;
#   - again without TLS: the schema is there already;
#   - against a CA that did not sign the certificate, it is refused with status 1.
# Run by windows.sh with WINEPREFIX set.
#   windows_store.sh TALLYHAWK_EXE
set -euo pipefail
app=$(realpath "$1")
tools=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
chmod 755 "$dir"  # the cluster runs as postgres when this runs as root
cluster=$dir/cluster
run=$dir/run
cleanup() {
    "$tools/pg_cluster.sh" stop "$cluster" >/dev/null 2>&1 || true
    rm -rf "$dir"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    for f in out.txt err.txt; do
        [ -s "$run/$f" ] && { echo "--- $f"; cat "$run/$f"; }
    done
    exit 1
}

"$tools/pg_cluster.sh" start "$cluster"
port=$(cat "$cluster/port")
export PGPASSFILE=$cluster/pgpass
psql() { command psql -X -q -At -h 127.0.0.1 -p "$port" -U tallyhawk_owner "$@"; }
psql -d postgres -c 'CREATE DATABASE tallyhawk_wine'
mkdir -p "$run"
printf 'Sim\r\n127.0.0.1\r\n26001\r\n' >"$run/config.cfg"
cp "$cluster/pgpass" "$cluster/ca.crt" "$cluster/wrong-ca.crt" "$run/"

# store_init SSL_WORDS: --store-init from $run with store.cfg naming the cluster; its status.
store_init() {
    printf 'host=127.0.0.1 port=%s user=tallyhawk_owner dbname=tallyhawk_wine passfile=pgpass %s\n' \
        "$port" "$1" >"$run/store.cfg"
    chmod 600 "$run/store.cfg"
    local status=0
    (cd "$run" && wine "$app" --store-init) >"$run/out.txt" 2>"$run/err.txt" || status=$?
    echo "$status"
}
clean() { tr -d '\r' <"$run/out.txt"; }

[ "$(store_init 'sslmode=verify-full sslrootcert=ca.crt')" = 0 ] || fail "--store-init over TLS failed"
# The schema's last step, as the program says it made it; the database must say the same.
latest=$(clean | sed -n "s/^The store's schema went from version 0 to \([1-9][0-9]*\)\.$/\1/p")
[ -n "$latest" ] || fail "--store-init said: $(clean)"
[ "$(psql -d tallyhawk_wine -c 'SELECT max(version) FROM tallyhawk.schema_version')" = "$latest" ] ||
    fail "the schema is not in the database"

[ "$(store_init 'sslmode=disable')" = 0 ] || fail "--store-init without TLS failed"
[ "$(clean)" = "The store's schema is at version $latest already." ] || fail "--store-init said: $(clean)"

[ "$(store_init 'sslmode=verify-full sslrootcert=wrong-ca.crt')" = 1 ] ||
    fail "--store-init trusted a certificate its CA did not sign"
grep -qi 'certificate' "$run/err.txt" || fail "the refusal does not name the certificate"
echo "PASS: --store-init under wine against PostgreSQL on 127.0.0.1:$port, over TLS and without"
