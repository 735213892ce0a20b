#!/usr/bin/env bash
# Installs what is missing, builds, and starts KivoZunt. When the settings file beside the program names no
# server, a private PostgreSQL 15 cluster is created (once) under the user's data folder with a LATIN1 database,
# the role admin and a settings file pointing at it; later runs reuse it. The build puts the delivered reference
# data beside the program (dados), where the first structure run loads it from.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build.sh"

bindir="$root/build/app"
[ -f "$bindir/dados/cidade.csv" ] || { echo "Dados de referência ausentes em $bindir/dados." >&2; exit 1; }
ini="$bindir/kivozunt.ini"
pgbin=/usr/lib/postgresql/15/bin

ini_value() { # section key
    [ -f "$ini" ] || return 0
    awk -v s="$1" -v k="$2" 'BEGIN{IGNORECASE=1}
        /^\[/ {cur=$0; gsub(/^\[|\][ \t\r]*$/,"",cur); next}
        tolower(cur)==tolower(s) { i=index($0,"="); if (i>0) { key=substr($0,1,i-1); gsub(/^[ \t]+|[ \t]+$/,"",key);
            if (tolower(key)==tolower(k)) { v=substr($0,i+1); gsub(/^[ \t]+|[ \t\r]+$/,"",v); print v; exit } } }' "$ini"
}

if [ -z "$(ini_value Connection HostName)" ]; then
    if [ "$(id -u)" -eq 0 ]; then
        # The server will not run as root: the cluster belongs to the postgres account.
        home=/var/lib/kivo
        as_owner() { runuser -u postgres -- "$@"; }
    else
        home="${XDG_DATA_HOME:-$HOME/.local/share}/kivo"
        as_owner() { "$@"; }
    fi
    data="$home/pgdata"
    mkdir -p "$home"
    [ "$(id -u)" -eq 0 ] && chown postgres "$home"
    password='Q%ri8264' # the default administrator password of the installation settings
    if [ ! -f "$data/PG_VERSION" ]; then
        port=""
        for p in $(seq 54320 54420); do
            if ! (exec 3<>/dev/tcp/127.0.0.1/$p) 2>/dev/null; then port=$p; break; fi
        done
        [ -n "$port" ] || { echo "Nenhuma porta livre para o banco de dados local." >&2; exit 1; }
        pwfile=$(mktemp); printf '%s\n' "$password" > "$pwfile"; chmod 644 "$pwfile"
        as_owner "$pgbin/initdb" -D "$data" -U postgres --pwfile="$pwfile" -E LATIN1 --locale=C \
            --auth-local=scram-sha-256 --auth-host=scram-sha-256 >/dev/null
        rm -f "$pwfile"
        echo "$port" > "$home/port"
    fi
    port=$(cat "$home/port")
    if ! as_owner "$pgbin/pg_ctl" -D "$data" status >/dev/null 2>&1; then
        as_owner "$pgbin/pg_ctl" -D "$data" -l "$home/server.log" -w \
            -o "-p $port -k $home -c listen_addresses=127.0.0.1" start >/dev/null
    fi
    export PGPASSWORD="$password"
    psql_do() { "$pgbin/psql" -h 127.0.0.1 -p "$port" -U postgres -qAt -v ON_ERROR_STOP=1 "$@"; }
    if [ -z "$(psql_do -d postgres -c "SELECT 1 FROM pg_roles WHERE rolname = 'admin'")" ]; then
        psql_do -d postgres -c "CREATE ROLE admin LOGIN SUPERUSER CREATEROLE PASSWORD '$password'"
    fi
    if [ -z "$(psql_do -d postgres -c "SELECT 1 FROM pg_database WHERE datname = 'kivo'")" ]; then
        psql_do -d postgres -c "CREATE DATABASE kivo OWNER admin TEMPLATE template0 ENCODING 'LATIN1' LC_COLLATE 'C' LC_CTYPE 'C'"
    fi
    unset PGPASSWORD
    printf "%s\n" "$password" | "$bindir/KivoZunt" --gravar-conexao-local 127.0.0.1 "$port" kivo admin
fi
exec "$bindir/KivoZunt"
