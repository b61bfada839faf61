#!/usr/bin/env bash
# Installs what building, running and testing Quilmera need on Debian 12 and
# configures and builds it in build/. Sourced by run.sh and test.sh.
set -euo pipefail

raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
construcao="$raiz/build"

falha() {
    echo "quilmera: $*" >&2
    exit 1
}

# Debian packages: compiler and build tools, Qt 6 Widgets, GoogleTest, clang
# with its sanitizer and libFuzzer runtimes for the checking build, the fonts
# that stand in for the design's Windows fonts, a virtual display with a
# screenshot tool for machines without a screen, and what builds and checks
# the Debian package and its desktop files.
pacotes=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n
    googletest libgtest-dev libbenchmark-dev
    clang libclang-rt-14-dev llvm
    fonts-liberation fonts-dejavu-core
    xvfb xauth imagemagick
    dpkg-dev file desktop-file-utils appstream
)

# How to run apt-get: directly as root, else through sudo; "false" when neither can.
if [ "$(id -u)" -eq 0 ]; then
    como=()
elif command -v sudo >/dev/null; then
    como=(sudo)
else
    como=(false)
fi

# Installs those of the packages named that are not installed yet: instala PACKAGE…
instala() {
    local faltam=() pacote
    for pacote in "$@"; do
        dpkg-query -W -f='${Status}' "$pacote" 2>/dev/null | grep -q 'install ok installed' || faltam+=("$pacote")
    done
    ((${#faltam[@]})) || return 0
    echo "quilmera: installing ${faltam[*]}"
    command -v apt-get >/dev/null || falha "apt-get not found: this set-up is for Debian 12"
    [ "${como[*]}" != false ] || falha "missing packages (${faltam[*]}): run as root or install sudo"
    export DEBIAN_FRONTEND=noninteractive
    "${como[@]}" apt-get update -qq || falha "apt-get update failed"
    "${como[@]}" apt-get install -y -qq --no-install-recommends "${faltam[@]}" >/dev/null ||
        falha "apt-get install ${faltam[*]} failed"
}
instala "${pacotes[@]}"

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
# UndefinedBehaviorSanitizer, and the libFuzzer targets.
verificacoes="$raiz/build-checks"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
constroi_verificacoes() {
    # Five seconds a fuzz target unless the caller asks for more (the value
    # would otherwise stay in the build's cache from the last long run).
    constroi "$verificacoes" -DCMAKE_CXX_COMPILER=clang++ -DQUILMERA_SANITIZERS=ON -DQUILMERA_FUZZ=ON \
        -DQUILMERA_FUZZ_SECONDS=5 "$@"
}

constroi "$construcao"
