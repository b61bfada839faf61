#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The C library as someone else's program meets it: installed from the build
# (its two components, into a folder of the test's own), the C test built
# as C99 with pkg-config and again with CMake's find_package(Quilmera), both
# run over the examples' table, the Python ctypes test over the same table;
# and the installed library's soname and exports.
#   tests/lib/instalada_test.sh BUILD FOLDER
set -euo pipefail
construcao="$1"
pasta="$2"
aqui="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
tabela="$aqui/exemplos.tsv"
falhas=0
confere() {
    local descricao="$1"
    shift
    if "$@"; then echo "ok: $descricao"; else echo "FAILED: $descricao"; falhas=$((falhas + 1)); fi
}

raiz="$pasta/raiz"
rm -rf "$pasta"
mkdir -p "$pasta"
for componente in biblioteca desenvolvimento; do
    DESTDIR="$raiz" cmake --install "$construcao" --component "$componente" >/dev/null
done
prefixo="$raiz$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$construcao/CMakeCache.txt")"
pc=$(find "$raiz" -name quilmera.pc)
biblioteca=$(find "$raiz" -name libquilmera.so.1)
pastas_das_bibliotecas="$(dirname "$biblioteca")"
export PKG_CONFIG_PATH="$(dirname "$pc")" PKG_CONFIG_SYSROOT_DIR="$raiz"

com_pkg_config() {
    # shellcheck disable=SC2046  # pkg-config's flags are words
    cc -std=c99 -Wall -Wextra -Wpedantic -Werror "$aqui/exemplos_test.c" $(pkg-config --cflags --libs quilmera) \
        -o "$pasta/exemplos_pkg_config" &&
        LD_LIBRARY_PATH="$pastas_das_bibliotecas" "$pasta/exemplos_pkg_config" "$tabela"
}
com_cmake() {
    cmake -S "$aqui/consumidor" -B "$pasta/consumidor" -G Ninja -DCMAKE_PREFIX_PATH="$prefixo" \
        -DEXEMPLOS="$aqui/exemplos_test.c" >/dev/null &&
        cmake --build "$pasta/consumidor" >/dev/null &&
        LD_LIBRARY_PATH="$pastas_das_bibliotecas" "$pasta/consumidor/exemplos_test" "$tabela"
}
com_python() {
    python3 "$aqui/exemplos_test.py" "$biblioteca" "$tabela"
}
# A C++ program includes the header as it is.
em_cpp() {
    printf '#include <quilmera.h>\nint main() { quilmera_libera(quilmera_digitos("0", 1)); }\n' >"$pasta/em_cpp.cpp"
    # shellcheck disable=SC2046
    c++ -std=c++11 -Wall -Wextra -Wpedantic -Werror "$pasta/em_cpp.cpp" $(pkg-config --cflags --libs quilmera) \
        -o "$pasta/em_cpp"
}
soname() { readelf -d "$biblioteca" | grep -qF 'Library soname: [libquilmera.so.1]'; }
# Every exported symbol is the interface's, in its version node.
so_a_interface() {
    local exportados
    exportados=$(nm -D --defined-only "$biblioteca" | awk '{ print $3 }')
    ! grep -vE '^(quilmera_[a-z_]+@@QUILMERA_1|QUILMERA_1)$' <<<"$exportados" &&
        [ "$(grep -c '^quilmera_' <<<"$exportados")" -eq "$(grep -c '^ *quilmera_' "$aqui/../../lib/quilmera.map")" ]
}
confere "the C test, built as C99 with pkg-config, passes every row" com_pkg_config
confere "the C test, built with find_package(Quilmera), passes every row" com_cmake
confere "the Python ctypes test passes every row" com_python
confere "the header compiles as C++" em_cpp
confere "soname libquilmera.so.1" soname
confere "only the interface is exported, in its version node" so_a_interface
echo "$falhas failed"
[ "$falhas" -eq 0 ]
