#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs each fuzz target longer than the test command does:
#   scripts/fuzz.sh [SECONDS PER TARGET, default 600]
# Findings land in build-checks/tests/fuzz/achados/TARGET/.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/prepara.sh"
instala_para construcao execucao testes verificacoes

segundos="${1:-600}"
[[ "$segundos" =~ ^[0-9]+$ ]] || falha "usage: scripts/fuzz.sh [seconds per target]"
constroi checks -DQUILMERA_FUZZ_SECONDS="$segundos"
testa checks -L '^fuzz$' --timeout $((segundos + 120))
