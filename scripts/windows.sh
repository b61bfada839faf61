#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Quilmera for 64-bit Windows on Debian 12 from Debian's packages
# alone: Qt cross-built once from Debian's own qt6-base source with Debian's
# mingw-w64 (kept in a cache folder and reused while its version and options
# stay the same), then the program and quilmera-cli, their tests, the
# installer and a zip. Prints the paths of the
# installer and the zip.
#
#   scripts/windows.sh         everything
#   scripts/windows.sh qt      Qt for Windows only (into the cache)
#
# QUILMERA_CACHE names the cache folder (default: ~/.cache/quilmera);
# QUILMERA_JOBS the number of compile jobs (default: the cores, at most 8);
# QUILMERA_LINUX_BUILD a Linux build of this tree, which the Windows build's
# tests compare with (scripts/test.sh gives build/).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/prepara.sh"

windows="$raiz/build-windows"
cache="${QUILMERA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quilmera}"
tarefas="${QUILMERA_JOBS:-$(($(nproc) < 8 ? $(nproc) : 8))}"
ferramentas="$raiz/cmake/mingw-w64-x86_64.cmake"

# What Qt for Windows is built with: the window's modules and plugins only
# (Core, Gui, Widgets, Test; the windows and offscreen platforms, the
# windowsvista style, JPEG), with its own copies of the libraries it would
# otherwise find on the system, and FreeType, with which the window draws
# its text as on Linux. Debian's tarball has no wintab.h (tablet events), and
# 6.4.2's DirectWrite 3 engine keeps qwindows from linking: both off.
opcoes_qt=(
    -release -static -static-runtime -xplatform win32-g++
    -nomake examples -nomake tests
    -no-opengl -no-feature-vulkan -no-dbus -no-icu -no-fontconfig
    -no-feature-sql -no-feature-network -no-feature-printsupport -no-feature-concurrent
    -no-feature-tabletevent -no-feature-directwrite3
    -qt-zlib -qt-pcre -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz
)

# Debian's own source of the Qt installed for the host, whose tools (moc,
# rcc, uic) the cross-build uses, so both are the same version.
versao_qt() {
    dpkg-query -W -f='${Version}' qt6-base-dev-tools 2>/dev/null || falha "qt6-base-dev-tools is not installed"
}

# A deb-src entry for every deb entry of the machine's own apt sources, in a
# file of this script's own, when apt knows no source of qt6-base yet.
fontes_apt() {
    apt-cache showsrc qt6-base 2>/dev/null | grep -q '^Package: qt6-base' && return 0
    local arquivo=/etc/apt/sources.list.d/quilmera-deb-src.sources entradas
    entradas="$(
        for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
            [ -f "$f" ] || continue
            # One-line form: "deb [options] URI SUITE COMPONENT…".
            sed -n -E 's/^[[:space:]]*deb[[:space:]]+(\[([^]]*)\][[:space:]]+)?([^[:space:]]+)[[:space:]]+([^[:space:]]+)[[:space:]]*(.*)$/Types: deb-src\nURIs: \3\nSuites: \4\nComponents: \5\n/p' "$f"
        done
        for f in /etc/apt/sources.list.d/*.sources; do
            [ -f "$f" ] && [ "$f" != "$arquivo" ] || continue
            # deb822 form: each stanza whose types include deb, as deb-src.
            awk 'function sai() { if (deb && !fora) printf "%s\n", estrofe; estrofe = ""; deb = 0; fora = 0 }
                 /^[[:space:]]*#/ { next }
                 /^[[:space:]]*$/ { sai(); next }
                 tolower($1) == "types:" { for (i = 2; i <= NF; i++) if ($i == "deb") deb = 1; $0 = "Types: deb-src" }
                 tolower($1) == "enabled:" && tolower($2) == "no" { fora = 1 }
                 { estrofe = estrofe $0 "\n" }
                 END { sai() }' "$f"
        done
    )"
    [ -n "$entradas" ] || falha "no deb entry in the apt sources to derive a deb-src entry from"
    echo "quilmera: apt knows no source of qt6-base; writing $arquivo with these deb-src entries, derived from the machine's apt sources:" >&2
    printf '%s\n' "$entradas" | sed 's/^/    /' >&2
    printf '# Written by Quilmera'"'"'s scripts/windows.sh for "apt-get source qt6-base": the\n# sources of the deb entries of this machine'"'"'s apt sources. Remove it at will.\n\n%s\n' "$entradas" |
        como_root tee "$arquivo" >/dev/null
    como_root apt-get update >&2 || falha "apt-get update failed"
}

# The folder of Qt for Windows in the cache, named by Qt's version and a
# digest of its options and of the toolchain file.
pasta_qt() {
    local chave
    chave="$( (printf '%s\n' "${opcoes_qt[@]}"; cat "$ferramentas"; x86_64-w64-mingw32-g++-posix -dumpfullversion) |
        sha256sum | cut -c1-12)"
    echo "$cache/qt-$(versao_qt | tr -c 'A-Za-z0-9.+\n-' _)-$chave"
}

# Builds Qt for Windows into the cache unless it is there already; prints its
# installation prefix.
constroi_qt() {
    local pasta prefixo
    pasta="$(pasta_qt)"
    prefixo="$pasta/prefix"
    if [ -f "$pasta/pronto" ]; then
        echo "$prefixo"
        return 0
    fi
    mkdir -p "$pasta"
    # One build at a time in one folder.
    exec 9>"$pasta/trava"
    flock 9
    if [ ! -f "$pasta/pronto" ]; then
        fontes_apt
        local versao
        versao="$(versao_qt)"
        rm -rf "$pasta/fonte" "$pasta/build" "$prefixo"
        mkdir -p "$pasta/fonte"
        echo "quilmera: fetching Debian's source of qt6-base $versao into $pasta/fonte" >&2
        (cd "$pasta/fonte" && apt-get source -q "qt6-base=$versao" >&2) || falha "apt-get source qt6-base=$versao failed"
        local fonte
        fonte="$(find "$pasta/fonte" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -1)"
        [ -n "$fonte" ] || falha "the source of qt6-base was not unpacked in $pasta/fonte"
        # The toolchain file stays with the build: Qt's own toolchain file
        # loads it by its path.
        cp "$ferramentas" "$pasta/mingw-w64-x86_64.cmake"
        mkdir -p "$pasta/build"
        echo "quilmera: building Qt $versao for Windows with $tarefas jobs (about 10 minutes on 8 cores, 25 on 2)" >&2
        local inicio=$SECONDS
        (cd "$pasta/build" &&
            "$fonte/configure" -prefix "$prefixo" "${opcoes_qt[@]}" -qt-host-path /usr -- -G Ninja \
                -DCMAKE_TOOLCHAIN_FILE="$pasta/mingw-w64-x86_64.cmake" \
                -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >"$pasta/configure.log" 2>&1) ||
            falha "configuring Qt for Windows failed; see $pasta/configure.log"
        cmake --build "$pasta/build" --parallel "$tarefas" >"$pasta/build.log" 2>&1 ||
            falha "building Qt for Windows failed; see $pasta/build.log"
        cmake --install "$pasta/build" >"$pasta/install.log" 2>&1 ||
            falha "installing Qt for Windows failed; see $pasta/install.log"
        echo "quilmera: Qt for Windows built in $((SECONDS - inicio)) s" >&2
        # The build folder is not needed any more; the source neither.
        rm -rf "$pasta/build" "$pasta/fonte"
        touch "$pasta/pronto"
    fi
    exec 9>&-
    echo "$prefixo"
}

# Configures and builds the program and its tests for Windows against the Qt
# given; the tests run under wine (scripts/vinho.sh, in a prefix of the build's own).
constroi_programa() {
    local qt="$1"
    # One command for CMake to run a test with (it does not split a list
    # when it reads the tests' names).
    mkdir -p "$windows"
    printf '#!/bin/sh\nexec "%s" "%s" "$@"\n' "$raiz/scripts/vinho.sh" "$windows/wine" >"$windows/vinho"
    chmod +x "$windows/vinho"
    cmake -S "$raiz" -B "$windows" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
        -DCMAKE_CROSSCOMPILING_EMULATOR="$windows/vinho" -DQUILMERA_GTEST_FONTE=/usr/src/googletest \
        -DQUILMERA_LINUX_BUILD="${QUILMERA_LINUX_BUILD:-}" >/dev/null ||
        falha "configuring $windows with CMake failed"
    cmake --build "$windows" --parallel "$tarefas" >&2 || falha "building $windows failed"
    # The wine prefix the tests run in, made now: ctest reads the tests' names
    # through wine with a few seconds' limit, too few to make a prefix.
    "$windows/vinho" cmd /c exit >/dev/null 2>&1 || falha "wine cannot run programs here (see scripts/vinho.sh)"
}

# A text file as Notepad shows it: CRLF line ends.
crlf() { sed 's/\r*$/\r/' "$1" >"$2"; }

# The installed files in one folder, then the zip of that folder and the
# installer made from it; prints their paths.
empacota() {
    local versao pasta origem zip instalador
    versao="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$windows/CMakeCache.txt")"
    [ -n "$versao" ] || falha "no version in $windows/CMakeCache.txt"
    pasta="$windows/pacote"
    origem="$pasta/Quilmera-$versao"
    rm -rf "$pasta"
    mkdir -p "$origem/translations" "$origem/licencas"
    x86_64-w64-mingw32-strip -o "$origem/Quilmera.exe" "$windows/Quilmera.exe"
    x86_64-w64-mingw32-strip -o "$origem/quilmera-cli.exe" "$windows/quilmera-cli.exe"
    crlf "$raiz/resources/Quilmera.ini" "$origem/Quilmera.ini"
    cp /usr/share/qt6/translations/qtbase_pt_BR.qm "$origem/translations/"
    crlf "$raiz/LICENSE" "$origem/licencas/LICENSE.txt"
    crlf /usr/share/doc/fonts-liberation/copyright "$origem/licencas/Liberation-Sans.txt"
    crlf /usr/share/doc/fonts-dejavu-core/copyright "$origem/licencas/DejaVu-Sans.txt"
    crlf /usr/share/doc/qt6-base-dev/copyright "$origem/licencas/Qt.txt"
    crlf /usr/share/doc/mingw-w64-x86-64-dev/copyright "$origem/licencas/mingw-w64.txt"

    zip="$windows/Quilmera-$versao-windows-x64.zip"
    rm -f "$zip"
    (cd "$pasta" && TZ=UTC zip -q -X -r -9 "$zip" "Quilmera-$versao") || falha "zip failed"

    instalador="$windows/Quilmera-$versao-setup.exe"
    makensis -V2 -INPUTCHARSET UTF8 -DVERSAO="$versao" -DORIGEM="$origem" -DSAIDA="$instalador" \
        -DICONE="$raiz/resources/windows/quilmera.ico" \
        -DTAMANHO_KB="$(du -sk "$origem" | cut -f1)" "$raiz/resources/windows/quilmera.nsi" >&2 ||
        falha "makensis failed"
    # The C library for the office's own programs, in the zip alone (the
    # installer above is made without it): the DLL, its import library, the
    # list of its exports for a linker that makes its own, and the header.
    mkdir -p "$origem/biblioteca"
    x86_64-w64-mingw32-strip -o "$origem/biblioteca/quilmera.dll" "$windows/quilmera.dll"
    cp "$windows/quilmera.lib" "$windows/quilmera.def" "$raiz/lib/quilmera.h" "$origem/biblioteca/"
    (cd "$pasta" && TZ=UTC zip -q -X -r -9 "$zip" "Quilmera-$versao/biblioteca") || falha "zip failed"
    echo "$instalador"
    echo "$zip"
}

instala_para construcao windows windows_testes
case "${1:-tudo}" in
qt)
    constroi_qt
    ;;
tudo)
    qt="$(constroi_qt)"
    constroi_programa "$qt"
    empacota
    ;;
*)
    falha "unknown: $1"
    ;;
esac
