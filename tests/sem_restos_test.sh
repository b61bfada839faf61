#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A test program leaves nothing behind: run with TMPDIR set to a fresh,
# empty FOLDER, it must leave that folder empty. On a failure the folder is
# kept, with what was left in it.
#   tests/sem_restos_test.sh FOLDER PROGRAM [ARGUMENT…]
set -euo pipefail
pasta="$1"
shift
rm -rf "$pasta"
mkdir -p "$pasta"
TMPDIR="$pasta" "$@"
restos=$(find "$pasta" -mindepth 1 -maxdepth 1)
if [ -n "$restos" ]; then
    echo "FAILED: $* left in its temporary folder:"
    echo "$restos"
    exit 1
fi
rmdir "$pasta"
echo "ok: $1 left nothing in its temporary folder"
