#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A test program leaves nothing behind: run with TMPDIR set to a fresh,
# empty folder, it must leave that folder empty. The folder is made in the
# temporary folder this script is given (TMPDIR, else /tmp), never in the
# build tree, which other tests walk while this one runs. On a failure the
# folder is kept, with what was left in it.
#   tests/sem_restos_test.sh PROGRAM [ARGUMENT…]
set -euo pipefail
pasta=$(mktemp -d "${TMPDIR:-/tmp}/sem-restos.XXXXXX")
TMPDIR="$pasta" "$@"
restos=$(find "$pasta" -mindepth 1 -maxdepth 1)
if [ -n "$restos" ]; then
    echo "FAILED: $* left in its temporary folder $pasta:"
    echo "$restos"
    exit 1
fi
rmdir "$pasta"
echo "ok: $1 left nothing in its temporary folder"
