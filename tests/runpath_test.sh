#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# No executable of the build tree, nor of its install, has an empty or a
# relative run path entry (RUNPATH or RPATH): such an entry makes the loader
# look in the working directory, or in a folder relative to it.
#   tests/runpath_test.sh BUILD_DIR WORK_DIR [EXECUTABLE THE BUILD TREE MUST HOLD...]
set -euo pipefail
construcao="$1"
trabalho="$2"
shift 2
falhas=0

confere_arvore() {  # ROOT WHAT: every ELF executable under ROOT
    local raiz="$1" o_que="$2" arquivo caminhos entrada vistos=0
    while IFS= read -r -d '' arquivo; do
        [ "$(head -c 4 "$arquivo" | od -An -c | tr -d ' ')" = '177ELF' ] || continue
        vistos=$((vistos + 1))
        caminhos=$(readelf -d "$arquivo" | sed -n 's/.*(\(RUNPATH\|RPATH\)).*\[\(.*\)\]$/\2/p')
        [ -z "$caminhos" ] && continue
        while IFS= read -r entrada; do
            case "$entrada" in
                /* | '$ORIGIN' | '$ORIGIN/'* | '${ORIGIN}' | '${ORIGIN}/'*) ;;
                *) echo "FAIL: $o_que: ${arquivo#"$raiz"/} has the run path [$caminhos]: '$entrada' is relative or empty"
                   falhas=$((falhas + 1))
                   break ;;
            esac
        done < <(printf '%s\n' "$caminhos" | tr ':' '\n')
    # The Debian package's own build trees (tests/pacote) are the package
    # test's: it checks the packaged executables, and it may be making and
    # removing them while this runs, so find does not even enter them. No
    # other test makes or removes folders in the build tree.
    done < <(find "$raiz" \( -name CMakeFiles -o -path "$construcao/tests/pacote" \) -prune -o \
                  -type f -perm -u+x -print0)
    echo "$o_que: $vistos executables checked"
    [ "$vistos" -gt 0 ] || { echo "FAIL: $o_que: no executable found"; falhas=$((falhas + 1)); }
}

tem() {  # ROOT NAME: the check saw that executable
    # By what find prints, not by its status, which a folder removed while
    # it walks would make a failure.
    if [ -z "$(find "$1" -type f -name "$2" -print -quit 2>/dev/null)" ]; then
        echo "FAIL: $2 not found under $1"
        falhas=$((falhas + 1))
    fi
}

confere_arvore "$construcao" "build tree"
for nome in "$@"; do tem "$construcao" "$nome"; done

rm -rf "$trabalho"
DESTDIR="$trabalho" cmake --install "$construcao" --prefix /usr >/dev/null
confere_arvore "$trabalho" "install"
# What the build made of the program (not the tests) is installed.
for nome in quilmera-cli Quilmera; do
    if [ -n "$(find "$construcao" -type f -name "$nome" -print -quit 2>/dev/null)" ]; then tem "$trabalho" "$nome"; fi
done

echo "$falhas failed"
[ "$falhas" -eq 0 ]
