#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The application manifests, read back from the shipped executables (as
# Windows reads them: resource type 24, name 1): Windows 10 and 11 as
# supported systems, long paths, and for each executable what it needs, one
# row a setting.
#   manifestos_test.sh PACKAGE_FOLDER UNINSTALLER.exe
set -euo pipefail
pasta="$1" desinstalador="$2"
falhas=0
# exe|what|XPath (a string)|expected
linhas=(
    "Quilmera.exe|Windows 10 and 11|string(//*[local-name()='supportedOS']/@Id)|{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"
    "Quilmera.exe|per-monitor DPI awareness v2|string(//*[local-name()='dpiAwareness'])|PerMonitorV2"
    "Quilmera.exe|per-monitor DPI awareness before Windows 10 1607|string(//*[local-name()='dpiAware'])|true/pm"
    "Quilmera.exe|long paths|string(//*[local-name()='longPathAware'])|true"
    "Quilmera.exe|common controls 6|string(//*[local-name()='dependentAssembly']/*[local-name()='assemblyIdentity'][@name='Microsoft.Windows.Common-Controls']/@version)|6.0.0.0"
    "Quilmera.exe|run as the user|string(//*[local-name()='requestedExecutionLevel']/@level)|asInvoker"
    "Quilmera.exe|the ANSI code page left to the system|count(//*[local-name()='activeCodePage'])|0"
    "quilmera-cli.exe|Windows 10 and 11|string(//*[local-name()='supportedOS']/@Id)|{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"
    "quilmera-cli.exe|UTF-8 as the ANSI code page|string(//*[local-name()='activeCodePage'])|UTF-8"
    "quilmera-cli.exe|long paths|string(//*[local-name()='longPathAware'])|true"
    "quilmera-cli.exe|run as the user|string(//*[local-name()='requestedExecutionLevel']/@level)|asInvoker"
    "Desinstalar.exe|Windows 10 and 11|string(//*[local-name()='supportedOS']/@Id)|{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"
    "Desinstalar.exe|run elevated, as the removal it starts must be|string(//*[local-name()='requestedExecutionLevel']/@level)|requireAdministrator"
)
manifesto() {
    local exe="$pasta/$1"
    [ "$1" != Desinstalar.exe ] || exe="$desinstalador"
    wrestool -x --raw --type=24 --name=1 "$exe"
}
for linha in "${linhas[@]}"; do
    IFS='|' read -r exe oque caminho esperado <<<"$linha"
    obtido="$(manifesto "$exe" | xmllint --xpath "$caminho" - 2>/dev/null)" || obtido="(no manifest)"
    if [ "$obtido" = "$esperado" ]; then
        echo "ok: $exe: $oque"
    else
        echo "FAILED: $exe: $oque: '$obtido', not '$esperado'" >&2
        falhas=$((falhas + 1))
    fi
done
((falhas == 0)) || exit 1
echo "manifestos_test: ${#linhas[@]} settings read from the executables"
