#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What the other scripts share: the packages each purpose needs on Debian 12
# and how to install the missing ones, how to build a tree, and a virtual
# display. Sourcing it only defines these; each script asks for what it needs.
set -euo pipefail

raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
construcao="$raiz/build"
verificacoes="$raiz/build-checks"
s390x="$raiz/build-s390x"

falha() {
    echo "quilmera: $*" >&2
    exit 1
}

# Debian's packages for each purpose (the README lists them with their reasons).
declare -A pacotes_para=(
    [construcao]="cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev"
    [execucao]="qt6-translations-l10n fonts-liberation fonts-dejavu-core"
    [tela_virtual]="xvfb xauth scrot"
    [testes]="googletest libgtest-dev qt6-base-private-dev"
    [verificacoes]="clang libclang-rt-14-dev llvm"
    [s390x]="g++-s390x-linux-gnu qemu-user googletest"
    [pacote]="build-essential dpkg-dev debhelper desktop-file-utils appstream lintian devscripts man-db"
    [medidas]="libbenchmark-dev xvfb xauth time valgrind"
    [capturas]="xvfb xauth imagemagick xdotool"
    [arte]="librsvg2-bin imagemagick"
)

# How to run apt-get: directly as root, else through sudo.
como_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null; then
        sudo "$@"
    else
        falha "missing packages: run as root, or install sudo"
    fi
}

# Installs the packages of the purposes named that are not installed yet,
# saying which before it does: instala_para PURPOSE…
instala_para() {
    local proposito pacote faltam=()
    for proposito in "$@"; do
        [ -n "${pacotes_para[$proposito]+sim}" ] || falha "no such purpose: $proposito"
        for pacote in ${pacotes_para[$proposito]}; do
            dpkg-query -W -f='${Status}' "$pacote" 2>/dev/null | grep -q 'install ok installed' ||
                [[ " ${faltam[*]} " == *" $pacote "* ]] || faltam+=("$pacote")
        done
    done
    ((${#faltam[@]})) || return 0
    command -v apt-get >/dev/null || falha "apt-get not found: this set-up is for Debian 12"
    echo "quilmera: installing for $*: ${faltam[*]}" >&2
    export DEBIAN_FRONTEND=noninteractive
    como_root apt-get update >&2 || falha "apt-get update failed"
    como_root apt-get install -y --no-install-recommends "${faltam[@]}" >&2 ||
        falha "apt-get install ${faltam[*]} failed"
}

# Configures and builds a tree: constroi FOLDER [CMAKE OPTIONS…]
constroi() {
    local pasta="$1"
    shift
    cmake -S "$raiz" -B "$pasta" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null ||
        falha "configuring $pasta with CMake failed"
    # The build's progress goes to standard error, so that a command's own
    # output (the benchmark table) stays clean.
    cmake --build "$pasta" --parallel >&2 || falha "building $pasta failed"
}

# The checking build: every test under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the libFuzzer targets. Five seconds a fuzz
# target unless the caller asks for more (the value would otherwise stay in
# the build's cache from the last long run).
constroi_verificacoes() {
    export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
    export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
    constroi "$verificacoes" -DCMAKE_CXX_COMPILER=clang++ -DQUILMERA_SANITIZERS=ON -DQUILMERA_FUZZ=ON \
        -DQUILMERA_FUZZ_SECONDS=5 "$@"
}

# The build for s390x, a big-endian machine: the rules, the settings reader,
# quilmera-cli and their tests, with Debian's cross compiler and GoogleTest
# built from its source; the tests run under qemu-user. No window: Debian has
# no Qt to link for s390x here.
constroi_s390x() {
    constroi "$s390x" -DCMAKE_TOOLCHAIN_FILE="$raiz/cmake/s390x.cmake" -DQUILMERA_JANELA=OFF \
        -DQUILMERA_GTEST_FONTE=/usr/src/googletest "$@"
}

# Whether qemu-user runs s390x programs here (some sandboxes forbid what it needs).
qemu_s390x_funciona() {
    qemu-s390x -L /usr/s390x-linux-gnu /usr/s390x-linux-gnu/lib/ld64.so.1 --version >/dev/null 2>&1
}

# Builds the Debian package from a copy of this tree (what git tracks, and
# new files it does not ignore) in FOLDER/SOURCE, since dpkg-buildpackage
# writes beside the tree it builds, and prints the .deb's path:
# constroi_pacote FOLDER [SOURCE FOLDER NAME]
constroi_pacote() {
    local destino="$1" nome="${2:-quilmera}"
    rm -rf "$destino"
    mkdir -p "$destino/$nome"
    if git -C "$raiz" rev-parse --git-dir >/dev/null 2>&1; then
        git -C "$raiz" ls-files -z --cached --others --exclude-standard |
            tar -C "$raiz" --null --ignore-failed-read -T - -cf - | tar -C "$destino/$nome" -xf -
    else
        tar -C "$raiz" --exclude='./build*' --exclude=./debian/quilmera --exclude=./obj-* -cf - . |
            tar -C "$destino/$nome" -xf -
    fi
    # The time comes from debian/changelog, whatever the caller's.
    (cd "$destino/$nome" && env -u SOURCE_DATE_EPOCH dpkg-buildpackage -us -uc -b -J"$(nproc)" >&2) ||
        falha "dpkg-buildpackage failed in $destino/$nome"
    ls "$destino"/quilmera_*.deb
}

# Runs a command on a virtual display of the size given (Xvfb), for machines
# without a screen: na_tela_virtual WIDTHxHEIGHT COMMAND…
na_tela_virtual() {
    local tamanho="$1"
    shift
    xvfb-run --auto-servernum --server-args="-screen 0 ${tamanho}x24" "$@"
}
