#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A PostgreSQL 15 server of a test's own, with this build's extension: the
# extension installed by PGXS into a folder of the test's (the server's
# extension_destdir, Debian's setting for testing an extension before it is
# installed), a cluster made by initdb in that folder, reached only through
# a socket there, and this build's libquilmera for the loader. As root the
# server runs as the system user postgres, since PostgreSQL refuses root.
# Sourced by the test and the benchmark:
#   inicia_servidor FOLDER LIBRARY_FOLDER INSTALLER   (the build's postgresql/instala)
#   sql ARGUMENTS…      psql on the server's database, stopping at the first error
#   (the server stops when the script ends)
set -euo pipefail
bin_pg=/usr/lib/postgresql/15/bin

como_servidor() {
    if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

para_servidor() {
    [ -n "${dados_pg:-}" ] && [ -f "$dados_pg/postmaster.pid" ] &&
        como_servidor "$bin_pg/pg_ctl" -D "$dados_pg" -m immediate stop >/dev/null 2>&1 || true
    [ -z "${soquete_pg:-}" ] || rm -rf "$soquete_pg"
}

# A socket's path holds at most 107 bytes: its folder is a temporary one,
# in /tmp when the temporary folder's own path is too long.
pasta_do_soquete() {
    local base="${TMPDIR:-/tmp}"
    [ "${#base}" -le 60 ] || base=/tmp
    mktemp -d "$base/quilmera-pg.XXXXXX"
}

inicia_servidor() {
    local pasta="$1" bibliotecas="$2"
    shift 2
    rm -rf "$pasta"
    mkdir -p "$pasta/extensao" "$pasta/servidor"
    "$@" DESTDIR="$pasta/extensao" >"$pasta/instalacao.log" 2>&1 || { cat "$pasta/instalacao.log"; return 1; }
    [ "$(id -u)" -ne 0 ] || chown postgres: "$pasta/servidor"
    dados_pg="$pasta/servidor/dados"
    trap para_servidor EXIT
    soquete_pg=$(pasta_do_soquete)
    [ "$(id -u)" -ne 0 ] || chown postgres: "$soquete_pg"
    como_servidor "$bin_pg/initdb" -D "$dados_pg" -U quilmera -A trust -E UTF8 --locale=C.UTF-8 --no-sync \
        >"$pasta/initdb.log" 2>&1 || { cat "$pasta/initdb.log"; return 1; }
    # No TCP; the port, which names the socket and the server's System V
    # keys, differs from run to run, so that servers of parallel runs keep apart.
    export PGHOST="$soquete_pg" PGPORT=$((20000 + $$ % 30000)) PGUSER=quilmera PGDATABASE=postgres
    como_servidor env LD_LIBRARY_PATH="$bibliotecas" "$bin_pg/pg_ctl" -D "$dados_pg" -l "$pasta/servidor/log" -w \
        -o "-c listen_addresses= -k $soquete_pg -p $PGPORT -c fsync=off -c extension_destdir=$pasta/extensao" start \
        >/dev/null || { cat "$pasta/servidor/log"; return 1; }
}

sql() { "$bin_pg/psql" -X -q -v ON_ERROR_STOP=1 "$@"; }
