# SPDX-License-Identifier: MIT
# What the Windows tests under wine share, sourced first: a fresh output
# folder with a wine prefix of its own (its programs ended when the test
# ends), a failure that names the test, and the runner of Windows programs.
#   source comum.sh TEST_NAME OUTPUT_FOLDER
nome_do_teste="$1"
saida="$2"
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
rm -rf "$saida"
mkdir -p "$saida"
prefixo="$saida/wine"
export WINEPREFIX="$prefixo"
trap 'wineserver -k 2>/dev/null || true' EXIT
falha() { echo "$nome_do_teste: $*" >&2; exit 1; }
vinho() { "$raiz/scripts/vinho.sh" "$prefixo" "$@"; }
