#!/usr/bin/env bash
# A scratch PostgreSQL 15 cluster for the store's tests, never the machine's own:
#   pg_cluster.sh start DIR   initdb in DIR, TLS from a test CA made there, listening on
#                             127.0.0.1 and a socket folder of its own, on a free port
#   pg_cluster.sh stop DIR    stops it and removes DIR
#   pg_cluster.sh halt DIR    stops it and keeps it, as a store that went away
#   pg_cluster.sh resume DIR  starts it again on its port
# After start, DIR holds: port, socket (the socket folder), pgpass (the owner's password, mode
# 600), ca.crt and wrong-ca.crt (a CA that did not sign the server's certificate). The owner
# role is tallyhawk_owner.
set -euo pipefail

bin=/usr/lib/postgresql/15/bin
action=${1:?start or stop}
dir=${2:?scratch folder}

# PostgreSQL refuses to run as root; then the cluster belongs to the postgres account.
as_owner() {
    if [ "$(id -u)" -eq 0 ]; then
        runuser -u postgres -- "$@"
    else
        "$@"
    fi
}

stop() {
    [ -d "$dir/data" ] && as_owner "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
    [ -f "$dir/socket" ] && rm -rf -- "$(cat "$dir/socket")"
    rm -rf -- "$dir"
}

make_certificates() {
    local tls="$dir/tls"
    mkdir -p "$tls"
    openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Tallyhawk test CA" \
        -keyout "$tls/ca.key" -out "$dir/ca.crt" 2>/dev/null
    openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Another CA" \
        -keyout "$tls/wrong-ca.key" -out "$dir/wrong-ca.crt" 2>/dev/null
    openssl req -newkey rsa:2048 -nodes -subj "/CN=localhost" \
        -keyout "$tls/server.key" -out "$tls/server.csr" 2>/dev/null
    printf 'subjectAltName=DNS:localhost,IP:127.0.0.1\n' >"$tls/ext"
    openssl x509 -req -in "$tls/server.csr" -CA "$dir/ca.crt" -CAkey "$tls/ca.key" \
        -CAcreateserial -days 2 -extfile "$tls/ext" -out "$tls/server.crt" 2>/dev/null
    chmod 600 "$tls/server.key"
}

start() {
    stop
    mkdir -p "$dir"
    dir=$(cd "$dir" && pwd)
    # A socket's path is at most 107 bytes, so its folder is short and apart.
    local socket
    socket=$(mktemp -d /tmp/tallyhawk-pg.XXXXXX)
    echo "$socket" >"$dir/socket"
    make_certificates
    local password
    password=$(openssl rand -hex 16)
    printf '%s\n' "$password" >"$dir/owner-password"
    chmod 600 "$dir/owner-password"
    if [ "$(id -u)" -eq 0 ]; then
        chown -R postgres "$dir" "$socket"
    fi
    as_owner "$bin/initdb" -D "$dir/data" -U tallyhawk_owner --pwfile="$dir/owner-password" \
        -E UTF8 --locale=C.UTF-8 --auth-local=trust --auth-host=scram-sha-256 --no-sync \
        >"$dir/initdb.log" 2>&1
    cat >>"$dir/data/postgresql.conf" <<EOF
ssl = on
ssl_cert_file = '$dir/tls/server.crt'
ssl_key_file = '$dir/tls/server.key'
fsync = off
max_connections = 200
EOF
    # A port from the folder's name, then the next ones while taken (several trees may test).
    local first port
    first=$((15400 + $(printf '%s' "$dir" | cksum | cut -d' ' -f1) % 500))
    for ((port = first; port < first + 40; ++port)); do
        rm -f "$dir/server.log"
        if as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 30 \
            -o "-k $socket -p $port -c listen_addresses=127.0.0.1" start >/dev/null 2>&1; then
            echo "$port" >"$dir/port"
            umask 077
            printf '127.0.0.1:%s:*:tallyhawk_owner:%s\nlocalhost:%s:*:tallyhawk_owner:%s\n' \
                "$port" "$password" "$port" "$password" >"$dir/pgpass"
            return 0
        fi
        grep -q "Address already in use\|could not create any TCP/IP sockets" "$dir/server.log" ||
            break
    done
    echo "pg_cluster.sh: the scratch cluster did not start; its log:" >&2
    cat "$dir/server.log" >&2 || true
    exit 1
}

halt() {
    as_owner "$bin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null
}

resume() {
    as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 30 \
        -o "-k $(cat "$dir/socket") -p $(cat "$dir/port") -c listen_addresses=127.0.0.1" \
        start >/dev/null
}

case "$action" in
    start) start ;;
    stop) stop ;;
    halt) halt ;;
    resume) resume ;;
    *)
        echo "usage: pg_cluster.sh start|stop|halt|resume DIR" >&2
        exit 2
        ;;
esac
