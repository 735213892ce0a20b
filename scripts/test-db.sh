#!/usr/bin/env bash
# Throwaway PostgreSQL 15 cluster for the test suite, one per CTest run.
#   test-db.sh start DIR [MODELO]   initdb + start on a free port; writes RUN/port, RUN/user, RUN/password;
#                                   then runs MODELO (when built), which installs the schema template database
#   test-db.sh stop DIR    stops the run's cluster and removes RUN
# RUN is DIR/run-<pid of the ctest process> (the parent of this script and of every test it runs), or the folder
# KIVO_TESTDB names: two runs in one build folder each have their own cluster, and the test programs find theirs
# the same way (testing/TestDatabase.cpp). A start also removes the clusters of runs that are gone.
# As root the cluster runs as the postgres account (the server refuses to run as root), in a folder of its own
# under /tmp named in DIR/cluster: the build tree may lie where that account cannot reach (a home folder, a
# mktemp -d folder).
set -euo pipefail
action=${1:?start|stop}
base=${2:?folder}
dir=${KIVO_TESTDB:-$base/run-$PPID}
pgbin=/usr/lib/postgresql/15/bin

as_owner() {
    if [ "$(id -u)" -eq 0 ]; then
        # initdb and pg_ctl go back to the working folder, which the postgres account may not enter.
        (cd / && runuser -u postgres -- "$@")
    else
        "$@"
    fi
}

case "$action" in
start)
    for old in "$base"/run-*; do
        [ -d "$old" ] || continue
        pid=${old##*/run-}
        if [ "$old" = "$dir" ] || ! kill -0 "$pid" 2>/dev/null; then
            KIVO_TESTDB="$old" bash "$0" stop "$base" >/dev/null 2>&1 || true
        fi
    done
    # The cluster of the layout before runs had their own folders, kept beside them.
    if [ -f "$base/port" ]; then
        old="$base"
        [ -f "$base/cluster" ] && old=$(cat "$base/cluster")
        [ -f "$old/data/postmaster.pid" ] && { as_owner "$pgbin/pg_ctl" -D "$old/data" -m immediate -w stop \
            >/dev/null 2>&1 || true; }
        case "$old" in /tmp/kivo-testdb.*) rm -rf "$old" ;; esac
        rm -rf "$base/data" "$base/port" "$base/user" "$base/password" "$base/cluster" "$base/initdb.log" \
            "$base/pwfile" "$base/server.log"
    fi
    mkdir -p "$dir"
    cluster="$dir"
    if [ "$(id -u)" -eq 0 ]; then
        cluster=$(mktemp -d /tmp/kivo-testdb.XXXXXX)
        chown postgres "$cluster"
        echo "$cluster" > "$dir/cluster"
    fi
    # Short enough for the login window's password box (15 characters), so that a test may log in as admin.
    password="kivo_$$"
    as_owner bash -c "umask 077; echo '$password' > '$cluster/pwfile'"
    as_owner "$pgbin/initdb" -D "$cluster/data" -U postgres --pwfile="$cluster/pwfile" -E LATIN1 --locale=C \
        --auth-local=trust --auth-host=scram-sha-256 >"$dir/initdb.log" 2>&1 \
        || { cat "$dir/initdb.log" >&2; exit 1; }
    # A port seen free can be taken by another cluster starting at the same moment: the next one is tried.
    port=""
    for p in $(seq 55432 55632); do
        if (exec 3<>/dev/tcp/127.0.0.1/$p) 2>/dev/null; then continue; fi
        if as_owner "$pgbin/pg_ctl" -D "$cluster/data" -l "$cluster/server.log" -w -t 60 \
            -o "-p $p -k $cluster -c listen_addresses=127.0.0.1 -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=300" start >/dev/null; then
            port=$p
            break
        fi
        grep -q "Address already in use" "$cluster/server.log" 2>/dev/null || { cat "$cluster/server.log" >&2; exit 1; }
        as_owner bash -c ": > '$cluster/server.log'"
    done
    [ -n "$port" ] || { echo "nenhuma porta livre para o PostgreSQL de teste" >&2; exit 1; }
    # The schema is owned by the login role admin, which must exist before the first structure run.
    as_owner "$pgbin/psql" -h "$cluster" -p "$port" -U postgres -d postgres -qAt -v ON_ERROR_STOP=1 \
        -c "CREATE ROLE admin LOGIN SUPERUSER CREATEROLE PASSWORD '$password'" >/dev/null
    echo "$port" > "$dir/port"
    echo postgres > "$dir/user"
    echo "$password" > "$dir/password"
    chmod 644 "$dir/port" "$dir/user" "$dir/password"
    echo "PostgreSQL de teste na porta $port ($cluster)"
    modelo=${3:-}
    if [ -n "$modelo" ] && [ -x "$modelo" ]; then
        KIVO_TESTDB="$dir" QT_QPA_PLATFORM=offscreen "$modelo" || { echo "falha ao montar o banco modelo com o esquema" >&2; exit 1; }
        echo "Banco modelo com o esquema pronto"
    fi
    ;;
stop)
    cluster="$dir"
    [ -f "$dir/cluster" ] && cluster=$(cat "$dir/cluster")
    if [ -f "$cluster/data/postmaster.pid" ]; then
        as_owner "$pgbin/pg_ctl" -D "$cluster/data" -m immediate -w stop >/dev/null 2>&1 || true
    fi
    case "$cluster" in /tmp/kivo-testdb.*) rm -rf "$cluster" ;; esac
    rm -rf "$dir"
    ;;
*)
    echo "uso: $0 start|stop DIR" >&2
    exit 2
    ;;
esac
