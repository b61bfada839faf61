#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian package as a Debian developer checks it: built from this tree by
# dpkg-buildpackage, lintian with every tag shown (no error, no warning), the
# binaries hardened, the files, links, conffile and dependencies of the
# layout, the manual pages readable, the desktop files valid; then built a
# second time, in another folder and later, and compared byte for byte.
#   tests/pacote_test.sh FOLDER
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/prepara.sh"
pasta="$1"
falhas=0
# What the tools write to the temporary folder (lintian leaves files there)
# stays in the test's own folder.
export TMPDIR="$pasta/tmp"
rm -rf "$TMPDIR"
mkdir -p "$TMPDIR"
# confere DESCRIPTION COMMAND…: runs the check and counts it when it fails.
confere() {
    local descricao="$1"
    shift
    if "$@"; then echo "ok: $descricao"; else echo "FAILED: $descricao"; falhas=$((falhas + 1)); fi
}

inicio=$(date +%s)
pacote=$(constroi_pacote "$pasta/primeira")
echo "built $pacote in $(($(date +%s) - inicio)) s"
listagem=$(dpkg-deb -c "$pacote")
conteudo=$(awk '{ $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print }' <<<"$listagem")
controle="$pasta/controle"
dpkg-deb -e "$pacote" "$controle"
arvore="$pasta/arvore"
dpkg-deb -x "$pacote" "$arvore"
ini="$arvore/etc/quilmera/Quilmera.ini"
metainfo="$arvore/usr/share/metainfo/org.orvendal.Quilmera.metainfo.xml"

tem() { grep -qxF -- "$1" <<<"$conteudo"; }
executavel() { grep -qE "^-rwxr-xr-x .* \./$1$" <<<"$listagem"; }
conffile() { grep -qxF /etc/quilmera/Quilmera.ini "$controle/conffiles"; }
depende() { grep -qE "^Depends:.*$1" "$controle/control"; }
sugere() { grep -qE "^Suggests:.*$1" "$controle/control"; }
chave_comentada() { grep -qx "\[ano_corrente\]" "$ini" && grep -qx ";ano=[0-9]*" "$ini" && ! grep -q "^ano" "$ini"; }
metainfo_valida() { appstreamcli validate --no-net "$metainfo" >/dev/null; }
capturas_no_repositorio() {
    local imagens imagem
    imagens=$(grep -o "docs/capturas/[a-z]*\.png" "$metainfo")
    [ -n "$imagens" ] || return 1
    for imagem in $imagens; do [ -s "$raiz/$imagem" ] || return 1; done
}
# PAGE TITLE: man reads the installed page without a warning and shows its
# title, in a UTF-8 locale and in the C locale (ASCII), whatever the caller's.
pagina_de_manual() {
    local pagina="$arvore/usr/share/man/man1/$1.1.gz" titulo="$2" local_
    for local_ in C.UTF-8 C; do
        LC_ALL=$local_ man -l "$pagina" 2>&1 >/dev/null | grep . && return 1
        LC_ALL=$local_ MANWIDTH=200 man -l "$pagina" 2>/dev/null | grep -q "^NOME" || return 1
        # ASCII has no accents: the C locale's title is the UTF-8 one without them.
        [ "$local_" = C ] && titulo=$(LC_ALL=C.UTF-8 iconv -f UTF-8 -t ASCII//TRANSLIT <<<"$2")
        LC_ALL=$local_ MANWIDTH=200 man -l "$pagina" 2>/dev/null | grep -qF "$titulo" || return 1
    done
}
lintian_limpo() {
    local relatorio="$pasta/lintian.txt"
    lintian -EvIL +pedantic "$pacote" "${pacote%_*.deb}"_*.changes >"$relatorio" 2>&1 || true
    cat "$relatorio"
    ! grep -qE "^[EW]: " "$relatorio"
}
# PIE, stack protector, fortify, relro and bindnow. Control-flow protection
# is not asked: Debian 12's toolchain (hardening=+all included) does not mark
# binaries with it, so hardening-check would find it in no package there.
endurecido() {  # BINARY
    endurecido_em "$arvore" "$1"
}
endurecido_em() {  # ROOT BINARY [HARDENING-CHECK OPTIONS…]
    local binario="$1/$2"
    shift 2
    hardening-check "$binario"
    hardening-check --quiet --nocfprotection "$@" "$binario" >/dev/null
}

# No run path at all: the loader's default path finds every library, and an
# empty or relative entry would search the working directory.
sem_runpath() {  # BINARY...
    local binario
    for binario in "$@"; do
        ! readelf -d "$arvore/$binario" | grep -E '\((RUNPATH|RPATH)\)'
    done
}

confere "the window in its private folder" executavel "usr/lib/quilmera/Quilmera"
confere "the clipboard's holder beside it" executavel "usr/lib/quilmera/quilmera-guarda"
confere "quilmera-cli on the PATH" executavel "usr/bin/quilmera-cli"
confere "link on the PATH" tem "./usr/bin/quilmera -> ../lib/quilmera/Quilmera"
confere "settings name beside the executable links to /etc" \
    tem "./usr/lib/quilmera/Quilmera.ini -> /etc/quilmera/Quilmera.ini"
confere "settings file under /etc" tem "./etc/quilmera/Quilmera.ini"
confere "desktop entry" tem "./usr/share/applications/org.orvendal.Quilmera.desktop"
confere "AppStream metainfo" tem "./usr/share/metainfo/org.orvendal.Quilmera.metainfo.xml"
confere "scalable icon" tem "./usr/share/icons/hicolor/scalable/apps/org.orvendal.Quilmera.svg"
for tamanho in $(<"$raiz/resources/icones/tamanhos"); do
    confere "icon ${tamanho}x${tamanho}" tem "./usr/share/icons/hicolor/${tamanho}x${tamanho}/apps/org.orvendal.Quilmera.png"
done
confere "manual pages" tem "./usr/share/man/man1/quilmera.1.gz"
confere "the command line's manual page" tem "./usr/share/man/man1/quilmera-cli.1.gz"
confere "changelog" tem "./usr/share/doc/quilmera/changelog.gz"
confere "machine-readable copyright" tem "./usr/share/doc/quilmera/copyright"
confere "settings file is a conffile" conffile
confere "library dependencies come from the binary" depende "libqt6widgets6"
confere "the design's stand-in fonts are dependencies" depende "fonts-dejavu-core.*fonts-liberation"
confere "Qt's Portuguese texts are a dependency" depende "qt6-translations-l10n"
confere "Qt's Wayland plugin is suggested, for a native window on a Wayland desktop" sugere "qt6-wayland"
confere "shipped settings keep the key commented out" chave_comentada
confere "desktop entry passes desktop-file-validate" \
    desktop-file-validate "$arvore/usr/share/applications/org.orvendal.Quilmera.desktop"
confere "metainfo passes appstreamcli validate" metainfo_valida
confere "the screenshots the metainfo lists are in the repository" capturas_no_repositorio
confere "man shows quilmera(1)" pagina_de_manual quilmera "gera e verifica números de matrícula"
confere "man shows quilmera-cli(1)" pagina_de_manual quilmera-cli "confere e compõe matrículas em lote"
confere "lintian -EvIL +pedantic: no error, no warning" lintian_limpo
confere "the window is hardened" endurecido usr/lib/quilmera/Quilmera
confere "the clipboard's holder is hardened" endurecido usr/lib/quilmera/quilmera-guarda
confere "quilmera-cli is hardened" endurecido usr/bin/quilmera-cli
confere "no run path in the packaged executables" sem_runpath usr/lib/quilmera/Quilmera usr/lib/quilmera/quilmera-guarda usr/bin/quilmera-cli

# The C library's two packages, from the same source.
biblioteca=$(ls "$(dirname "$pacote")"/libquilmera1_*.deb)
desenvolvimento=$(ls "$(dirname "$pacote")"/libquilmera-dev_*.deb)
versao=$(dpkg-deb -f "$pacote" Version)
mkdir -p "$pasta/biblioteca" "$pasta/desenvolvimento"
dpkg-deb -e "$biblioteca" "$pasta/biblioteca/controle"
dpkg-deb -e "$desenvolvimento" "$pasta/desenvolvimento/controle"
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
# The library and the files to build with it, each in its package, unpacked
# into one root as installing both puts them.
sistema="$pasta/sistema"
dpkg-deb -x "$biblioteca" "$sistema"
dpkg-deb -x "$desenvolvimento" "$sistema"
so_em() {  # PACKAGE FILE
    dpkg-deb -c "$1" | awk '{ $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print }' | grep -qxF -- "$2"
}
real=$(readlink "$sistema/usr/lib/$multiarch/libquilmera.so.1")
simbolos() {
    grep -qx "libquilmera.so.1 libquilmera1 #MINVER#" "$pasta/biblioteca/controle/symbols" &&
        grep -q "^ quilmera_verifica@QUILMERA_1 " "$pasta/biblioteca/controle/symbols"
}
dev_depende() { grep "^Depends:" "$pasta/desenvolvimento/controle/control" | grep -qF "libquilmera1 (= $versao)"; }
# A consumer built as a user builds one: C99, its flags from pkg-config, and run.
consumidor() {
    local flags
    flags=$(PKG_CONFIG_SYSROOT_DIR="$sistema" PKG_CONFIG_LIBDIR="$sistema/usr/lib/$multiarch/pkgconfig" \
        pkg-config --cflags --libs quilmera) || return 1
    # shellcheck disable=SC2086  # pkg-config's flags are words
    cc -std=c99 -Wall -Wextra -Wpedantic -Werror "$raiz/tests/lib/exemplos_test.c" $flags -o "$pasta/consumidor" &&
        LD_LIBRARY_PATH="$sistema/usr/lib/$multiarch" "$pasta/consumidor" "$raiz/tests/lib/exemplos.tsv" >"$pasta/consumidor.txt" ||
        { cat "$pasta/consumidor.txt"; return 1; }
}
confere "libquilmera1 holds the library under its soname" so_em "$biblioteca" "./usr/lib/$multiarch/libquilmera.so.1 -> $real"
confere "libquilmera1 holds nothing to build with" eval '! so_em "$biblioteca" "./usr/lib/$multiarch/libquilmera.so -> libquilmera.so.1"'
confere "libquilmera-dev holds the header" so_em "$desenvolvimento" "./usr/include/quilmera.h"
confere "libquilmera-dev holds the link to build with" so_em "$desenvolvimento" "./usr/lib/$multiarch/libquilmera.so -> libquilmera.so.1"
confere "libquilmera-dev holds the pkg-config file" so_em "$desenvolvimento" "./usr/lib/$multiarch/pkgconfig/quilmera.pc"
confere "libquilmera-dev holds the CMake package" so_em "$desenvolvimento" "./usr/lib/$multiarch/cmake/Quilmera/QuilmeraConfig.cmake"
confere "libquilmera1 ships its symbols file" simbolos
confere "libquilmera-dev depends on the library of its own version" dev_depende
# The library's only libc calls are memcpy, memmove and memset of the
# standard library's strings, on sizes known at run time alone, which
# _FORTIFY_SOURCE (it is on) has no check for: hardening-check finds no
# protected call to count.
confere "the library is hardened" endurecido_em "$sistema" "usr/lib/$multiarch/$real" --nofortify
confere "no run path in the library" eval '! readelf -d "$sistema/usr/lib/$multiarch/$real" | grep -E "\((RUNPATH|RPATH)\)"'
confere "a C99 program builds with pkg-config against the packages and gives the design's answers" consumidor

# The PostgreSQL extension's package, on the library's.
extensao=$(ls "$(dirname "$pacote")"/postgresql-15-quilmera_*.deb)
mkdir -p "$pasta/extensao"
dpkg-deb -e "$extensao" "$pasta/extensao/controle"
dpkg-deb -x "$extensao" "$sistema"
extensao_depende() { grep "^Depends:" "$pasta/extensao/controle/control" | grep -q "libquilmera1" &&
    grep "^Depends:" "$pasta/extensao/controle/control" | grep -q "postgresql-15"; }
confere "postgresql-15-quilmera holds the module" so_em "$extensao" "./usr/lib/postgresql/15/lib/quilmera.so"
confere "postgresql-15-quilmera holds the control file" so_em "$extensao" "./usr/share/postgresql/15/extension/quilmera.control"
confere "postgresql-15-quilmera holds the SQL script" so_em "$extensao" "./usr/share/postgresql/15/extension/quilmera--1.0.sql"
confere "postgresql-15-quilmera depends on libquilmera1 and postgresql-15" extensao_depende
# The module's one libc call with a size is the memcpy of an answer into
# PostgreSQL's memory, whose size is known at run time alone: as for the
# library, _FORTIFY_SOURCE (on) has no check to count there.
confere "the module is hardened" endurecido_em "$sistema" usr/lib/postgresql/15/lib/quilmera.so --nofortify
confere "no run path in the module" eval '! readelf -d "$sistema/usr/lib/postgresql/15/lib/quilmera.so" | grep -E "\((RUNPATH|RPATH)\)"'

# Reproducible: the same commit, built again elsewhere and later, gives the
# same bytes.
sleep 2
inicio=$(date +%s)
outro=$(constroi_pacote "$pasta/segunda/noutra-pasta" "fonte-de-quilmera")
echo "built $outro in $(($(date +%s) - inicio)) s"
confere "two builds give byte-identical packages" cmp "$pacote" "$outro"
for deb in "$biblioteca" "$desenvolvimento" "$extensao"; do
    confere "two builds give a byte-identical $(basename "${deb%%_*}")" cmp "$deb" "$(dirname "$outro")/$(basename "$deb")"
done

echo "$falhas failed"
[ "$falhas" -eq 0 ]
