#!/usr/bin/env bash
# The private PostgreSQL 15 cluster of the run command.
#   local-db.sh start BINDIR   when the settings file BINDIR/kivozunt.ini names no server: creates the cluster (once)
#                              with a LATIN1 database kivo (C locale) and the role admin, starts it and has
#                              BINDIR/KivoZunt write the settings pointing at it; when the settings name this
#                              cluster and it is not running: starts it
# The password of the cluster's administrators (postgres and admin, which is also the program's user admin) is made
# at random when the cluster is created and kept only in the settings file, scrambled as the program keeps every
# password. It is told once: written to the file KIVO_SENHA_NOVA names (the run command shows it when the program
# ends, and removes the file), or shown at the end when that variable is not set.
#   local-db.sh stop           stops the cluster
# The cluster lives in the user's data folder (~/.local/share/kivo), or in /var/lib/kivo when run as root, where it
# belongs to the postgres account (the server refuses to run as root). KIVO_LOCAL_DB_DIR names another folder.
set -euo pipefail
action=${1:?start BINDIR|stop}
pgbin=/usr/lib/postgresql/15/bin

if [ "$(id -u)" -eq 0 ]; then
    home=${KIVO_LOCAL_DB_DIR:-/var/lib/kivo}
    # initdb and pg_ctl go back to the working folder, which the postgres account may not enter.
    as_owner() { (cd / && runuser -u postgres -- "$@"); }
else
    home=${KIVO_LOCAL_DB_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/kivo}
    as_owner() { "$@"; }
fi
data="$home/pgdata"

running() { [ -f "$data/PG_VERSION" ] && as_owner "$pgbin/pg_ctl" -D "$data" status >/dev/null 2>&1; }

start_server() {
    as_owner "$pgbin/pg_ctl" -D "$data" -l "$home/server.log" -w \
        -o "-p $1 -k $home -c listen_addresses=127.0.0.1" start >/dev/null
}

case "$action" in
stop)
    if running; then
        as_owner "$pgbin/pg_ctl" -D "$data" -m fast -w stop >/dev/null
        echo "Banco de dados local parado ($data)."
    else
        echo "O banco de dados local não está em execução ($data)."
    fi
    exit 0
    ;;
start) ;;
*)
    echo "uso: $0 start PASTA_DO_PROGRAMA | stop" >&2
    exit 2
    ;;
esac

bindir=${2:?folder of KivoZunt}
ini="$bindir/kivozunt.ini"

ini_value() { # section key
    [ -f "$ini" ] || return 0
    awk -v s="$1" -v k="$2" 'BEGIN{IGNORECASE=1}
        /^\[/ {cur=$0; gsub(/^\[|\][ \t\r]*$/,"",cur); next}
        tolower(cur)==tolower(s) { i=index($0,"="); if (i>0) { key=substr($0,1,i-1); gsub(/^[ \t]+|[ \t]+$/,"",key);
            if (tolower(key)==tolower(k)) { v=substr($0,i+1); gsub(/^[ \t]+|[ \t\r]+$/,"",v); print v; exit } } }' "$ini"
}

host=$(ini_value Connection HostName)
if [ -n "$host" ]; then
    # Another server is the user's business; this cluster only when the settings name it.
    case "$host" in 127.0.0.1 | localhost | ::1) ;; *) exit 0 ;; esac
    [ -f "$data/PG_VERSION" ] && [ -f "$home/port" ] || exit 0
    port=$(cat "$home/port")
    [ "$(ini_value Connection Porta)" = "$port" ] || exit 0
    if ! running; then
        echo "Iniciando o banco de dados local na porta $port ($data)."
        start_server "$port"
    fi
    exit 0
fi

mkdir -p "$home"
[ "$(id -u)" -eq 0 ] && chown postgres "$home"
# A copy of the connection keys (the password scrambled) beside the cluster: a build folder made anew gets them back.
saved="$home/conexao.ini"
if [ -f "$data/PG_VERSION" ]; then
    if [ -f "$saved" ] && ! grep -qi '^\[Connection\]' "$ini" 2>/dev/null; then
        cat "$saved" >> "$ini"
        port=$(cat "$home/port")
        running || { echo "Iniciando o banco de dados local na porta $port ($data)."; start_server "$port"; }
        exit 0
    fi
    echo "O banco de dados local em $data já existe, mas $ini não o indica e a senha dele não está guardada." >&2
    echo "Escreva a conexão em $ini, ou pare-o (bash scripts/local-db.sh stop) e apague $home para criá-lo de novo." >&2
    exit 1
fi
# Sixteen letters and digits from the system's random source: no two installations share a password.
aleatorio=$(head -c 512 /dev/urandom | LC_ALL=C tr -dc 'A-Za-z0-9')
password=${aleatorio:0:16}
[ "${#password}" -eq 16 ] || { echo "Falha ao gerar a senha do banco de dados local." >&2; exit 1; }
{
    port=""
    for p in $(seq 54320 54420); do
        if ! (exec 3<>/dev/tcp/127.0.0.1/$p) 2>/dev/null; then port=$p; break; fi
    done
    [ -n "$port" ] || { echo "Nenhuma porta livre para o banco de dados local." >&2; exit 1; }
    echo "Criando o banco de dados local na porta $port ($data)."
    pwfile=$(mktemp); printf '%s\n' "$password" > "$pwfile"; chmod 644 "$pwfile"
    as_owner "$pgbin/initdb" -D "$data" -U postgres --pwfile="$pwfile" -E LATIN1 --locale=C \
        --auth-local=scram-sha-256 --auth-host=scram-sha-256 >/dev/null
    rm -f "$pwfile"
    # JIT compiling only slows the program's lists down on a filled database; an index read costs little more than
    # the next page on the solid-state disk or memory a shop's database sits in.
    as_owner bash -c "printf 'jit = off\nrandom_page_cost = 1.1\n' >> '$data/postgresql.conf'"
    # A port seen free can be taken by another server starting at the same moment: the next free one is tried.
    as_owner bash -c ": > '$home/server.log'"
    until start_server "$port"; do
        grep -q "Address already in use" "$home/server.log" 2>/dev/null || { cat "$home/server.log" >&2; exit 1; }
        anterior=$port
        port=""
        for p in $(seq $((anterior + 1)) 54420); do
            if ! (exec 3<>/dev/tcp/127.0.0.1/$p) 2>/dev/null; then port=$p; break; fi
        done
        [ -n "$port" ] || { echo "Nenhuma porta livre para o banco de dados local." >&2; exit 1; }
        echo "A porta $anterior foi tomada por outro servidor; usando a porta $port."
        as_owner bash -c ": > '$home/server.log'"
    done
    echo "$port" > "$home/port"
}
port=$(cat "$home/port")
running || start_server "$port"
export PGPASSWORD="$password"
psql_do() { "$pgbin/psql" -h 127.0.0.1 -p "$port" -U postgres -qAt -v ON_ERROR_STOP=1 "$@"; }
if [ -z "$(psql_do -d postgres -c "SELECT 1 FROM pg_roles WHERE rolname = 'admin'")" ]; then
    psql_do -d postgres -v pw="$password" <<<"CREATE ROLE admin LOGIN SUPERUSER CREATEROLE PASSWORD :'pw'"
fi
if [ -z "$(psql_do -d postgres -c "SELECT 1 FROM pg_database WHERE datname = 'kivo'")" ]; then
    psql_do -d postgres -c "CREATE DATABASE kivo OWNER admin TEMPLATE template0 ENCODING 'LATIN1' LC_COLLATE 'C' LC_CTYPE 'C'"
fi
unset PGPASSWORD
printf "%s\n" "$password" | "$bindir/KivoZunt" --gravar-conexao-local 127.0.0.1 "$port" kivo admin
(umask 077 && awk 'BEGIN{IGNORECASE=1} /^\[/ {on = tolower($0) ~ /^\[connection\]/} on' "$ini" > "$saved")
aviso="Senha do usuário admin (no programa e no banco de dados local): $password
Ela é mostrada só agora: fica guardada, embaralhada, na chave Password da seção [Connection] de $ini."
if [ -n "${KIVO_SENHA_NOVA:-}" ]; then
    (umask 077 && printf '%s\n' "$aviso" > "$KIVO_SENHA_NOVA")
else
    printf '%s\n' "$aviso"
fi
