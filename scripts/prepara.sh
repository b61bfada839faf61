#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What the other scripts share: the packages each purpose needs on Debian 12
# and how to install the missing ones, how to build and test one of
# CMakePresets.json's builds, and a virtual display. Sourcing it only defines
# these; each script asks for what it needs.
set -euo pipefail

raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
construcao="$raiz/build"

falha() {
    echo "quilmera: $*" >&2
    exit 1
}

# Debian's packages for each purpose (the README lists them with their reasons).
declare -A pacotes_para=(
    [construcao]="cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev"
    [execucao]="qt6-translations-l10n fonts-liberation fonts-dejavu-core"
    [tela_virtual]="xvfb xauth scrot"
    [testes]="googletest libgtest-dev qt6-base-private-dev python3 xvfb xauth xdotool xclip"
    [postgresql]="postgresql-15 postgresql-server-dev-15 make"
    [verificacoes]="clang libclang-rt-14-dev llvm"
    [s390x]="g++-s390x-linux-gnu qemu-user googletest"
    [pacote]="build-essential dpkg-dev debhelper desktop-file-utils appstream lintian devscripts man-db"
    [medidas]="libbenchmark-dev xvfb xauth time valgrind"
    [capturas]="xvfb xauth imagemagick xdotool"
    [arte]="librsvg2-bin imagemagick"
    [windows]="g++-mingw-w64-x86-64-posix dpkg-dev nsis wixl msitools osslsigncode zip fonts-liberation fonts-dejavu-core qt6-translations-l10n"
    [windows_testes]="wine wine64 fonts-wine googletest xvfb xauth openbox xdotool x11-utils imagemagick openssl icoutils libxml2-utils"
)

# How to run apt-get: directly as root, else through sudo.
como_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null; then
        # sudo resets the environment: apt-get's front end is passed on by name.
        if [ -n "${DEBIAN_FRONTEND:-}" ]; then sudo DEBIAN_FRONTEND="$DEBIAN_FRONTEND" "$@"; else sudo "$@"; fi
    else
        falha "missing packages: run as root, or install sudo"
    fi
}

# Puts the packages of the purposes named that are not installed yet in the
# array faltam (the caller's, when it declares one): faltam_para PURPOSE…
faltam_para() {
    local proposito pacote
    faltam=()
    for proposito in "$@"; do
        [ -n "${pacotes_para[$proposito]+sim}" ] || falha "no such purpose: $proposito"
        for pacote in ${pacotes_para[$proposito]}; do
            dpkg-query -W -f='${Status}' "$pacote" 2>/dev/null | grep -q 'install ok installed' ||
                [[ " ${faltam[*]} " == *" $pacote "* ]] || faltam+=("$pacote")
        done
    done
}

# Installs the packages of the purposes named that are not installed yet,
# saying which before it does: instala_para PURPOSE…
instala_para() {
    local faltam
    faltam_para "$@"
    ((${#faltam[@]})) || return 0
    command -v apt-get >/dev/null || falha "apt-get not found: this set-up is for Debian 12"
    echo "quilmera: installing for $*: ${faltam[*]}" >&2
    export DEBIAN_FRONTEND=noninteractive
    como_root apt-get update >&2 || falha "apt-get update failed"
    como_root apt-get install -y --no-install-recommends "${faltam[@]}" >&2 ||
        falha "apt-get install ${faltam[*]} failed"
}

# Configures one of CMakePresets.json's builds and builds it whole, or only
# the targets given: constroi PRESET [-DNAME=VALUE…] [TARGET…]
constroi() {
    local preset="$1" argumento opcoes=() alvos=()
    shift
    for argumento in "$@"; do
        if [[ "$argumento" == -D* ]]; then opcoes+=("$argumento"); else alvos+=(--target "$argumento"); fi
    done
    (cd "$raiz" && cmake --preset "$preset" "${opcoes[@]}" >/dev/null) ||
        falha "configuring the build $preset with CMake failed"
    # The build's progress goes to standard error, so that a command's own
    # output (the benchmark table) stays clean.
    (cd "$raiz" && cmake --build --preset "$preset" "${alvos[@]}" >&2) || falha "building $preset failed"
}

# The window alone, in the everyday build's folder. Where the tests' packages
# are missing (a machine that has only run the window), the folder is
# configured without the tests, which need GoogleTest; the test command
# configures it with them again. Elsewhere they stay on, so that the
# everyday loop in the same folder keeps its tests.
constroi_janela() {
    local testes=ON faltam
    faltam_para testes
    ((${#faltam[@]} == 0)) || testes=OFF
    constroi dev -DBUILD_TESTING="$testes" Quilmera
}

# Runs the tests of a test preset: testa PRESET [CTEST OPTIONS…]
testa() {
    local preset="$1"
    shift
    (cd "$raiz" && ctest --preset "$preset" --parallel "$(nproc)" "$@")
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
