#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# quilmera-cli.exe under wine gives the Linux quilmera-cli's answers: the
# same standard output and standard error, byte for byte, and the same exit
# status, for each row below: files named in any script (as UTF-16 on
# Windows), CRLF and a byte-order mark, standard input, JSON, usage errors
# and a missing file.
#   cli_wine_test.sh LINUX_quilmera-cli WINDOWS_quilmera-cli.exe OUTPUT_FOLDER
set -euo pipefail
linux="$(realpath "$1")" windows="$(realpath "$2")" saida="$(realpath -m "$3")"
aqui="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
vinho="$aqui/../../scripts/vinho.sh"
rm -rf "$saida"
mkdir -p "$saida/dados"
cd "$saida/dados"
export WINEPREFIX="$saida/wine"
trap 'wineserver -k 2>/dev/null || true' EXIT

printf '\xef\xbb\xbf12345601552010100010010000001 79\r\n123456015520101000100100000017 9\r\n\r\n1234560155201010001001000000x1-41\r\n' >'Cartório Ω.txt'
printf '123456015520101000010010000001/41\n12345\n' >simples.txt
printf '123456;1;2010;1;1;1;1\n12;1;2010;1;1;1;1\n123456;1;20x0;1;1;1;1\n' >partes.txt

# Each row: a name, then the arguments; "<FILE" as the last one feeds FILE
# on standard input.
linhas=(
    "version|--version"
    "help|--help"
    "no_command|"
    "unknown_command|conta"
    "check_digits|digitos 12345601552010100010010000001"
    "check_digits_refused|digitos 1234560155201010001001000000a"
    "compose|gera --cns 123456 --acervo 1 --ano 2010 --tipo 1 --livro 1 --folha 1 --termo 1"
    "compose_questioned|gera --cns 12 --acervo 1 --ano 2010 --tipo 1 --livro 1 --folha 1 --termo 1"
    "compose_from_input|gera - <partes.txt"
    "verify_file_named_in_any_script|verifica Cartório Ω.txt"
    "verify_two_files_json|verifica --json Cartório Ω.txt simples.txt"
    "verify_input|verifica <simples.txt"
    "verify_missing_file|verifica nenhum.txt simples.txt"
)
# roda linux|windows ARGUMENTS
roda() {
    local programa=("$linux") argumentos=() entrada=/dev/null
    [ "$1" = windows ] && programa=("$vinho" "$saida/wine" "$windows")
    IFS=' ' read -r -a argumentos <<<"$2"
    if ((${#argumentos[@]})) && [[ "${argumentos[-1]}" == '<'* ]]; then
        entrada="${argumentos[-1]#<}"
        unset 'argumentos[-1]'
    fi
    # A file name with a blank is one argument: the rows name "Cartório Ω.txt".
    local juntos=() i=0
    while ((i < ${#argumentos[@]})); do
        if [ "${argumentos[i]}" = Cartório ]; then
            juntos+=("Cartório ${argumentos[i + 1]}")
            i=$((i + 2))
        else
            juntos+=("${argumentos[i]}")
            i=$((i + 1))
        fi
    done
    "${programa[@]}" "${juntos[@]}" <"$entrada"
}

"$vinho" "$saida/wine" cmd /c exit >/dev/null 2>&1 || true
falhas=0
for linha in "${linhas[@]}"; do
    nome="${linha%%|*}" argumentos="${linha#*|}"
    set +e
    roda linux "$argumentos" >"$saida/$nome.linux.out" 2>"$saida/$nome.linux.err"
    s_linux=$?
    roda windows "$argumentos" >"$saida/$nome.windows.out" 2>"$saida/$nome.windows.err.bruto"
    s_windows=$?
    set -e
    # What wine itself says on its standard error (a missing wine32) is not the program's.
    grep -v -e 'wine32' -e 'multiarch needs' -e 'dpkg --add-architecture' -e 'apt-get install wine32' \
        "$saida/$nome.windows.err.bruto" >"$saida/$nome.windows.err" || true
    problema=
    [ "$s_linux" = "$s_windows" ] || problema="status $s_linux on Linux, $s_windows on Windows"
    cmp -s "$saida/$nome.linux.out" "$saida/$nome.windows.out" || problema="${problema:+$problema; }standard output differs"
    cmp -s "$saida/$nome.linux.err" "$saida/$nome.windows.err" || problema="${problema:+$problema; }standard error differs"
    if [ -n "$problema" ]; then
        echo "cli_wine_test: $nome: $problema (see $saida/$nome.*)" >&2
        falhas=$((falhas + 1))
    else
        echo "cli_wine_test: $nome: the same (status $s_linux)"
    fi
done
exit $((falhas > 0))
