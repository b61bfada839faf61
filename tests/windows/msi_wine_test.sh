#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The MSI in a fresh wine prefix under msiexec, silently, as group policy or
# a management tool deploys it: an older version of the same files
# installed first (per machine: files, Start-menu shortcut, Add/Remove
# Programs entry with publisher, version and icon), its settings file edited,
# then this version over it (the older removed, the edited year kept), the
# older one refused over it, a repair, the year of ANO at install and at an upgrade (the key replaced, not
# appended), the NSIS installer refused while the MSI is installed and the
# MSI refused while the NSIS installer's is, and everything removed.
#   msi_wine_test.sh Quilmera-VERSION-x64.msi VERSION PACKAGE_FOLDER SETUP.exe OUTPUT_FOLDER
set -euo pipefail
msi="$1" versao="$2" origem="$3" instalador="$4"
source "$(dirname "${BASH_SOURCE[0]}")/comum.sh" msi_wine_test "$5"

# An older version of the same files, for the upgrade.
velho="$saida/Quilmera-1.0.0-x64.msi"
"$raiz/scripts/windows.sh" msi "$origem" 1.0.0 "$velho" >/dev/null || falha "no older MSI could be made"
cp "$msi" "$saida/novo.msi"
novo="$saida/novo.msi"
janela() { printf 'Z:%s' "$(realpath "$1")" | tr / '\\'; }

pasta="$prefixo/drive_c/Program Files/Quilmera"
desinstalacoes='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
# The Add/Remove Programs entries of Quilmera, one "key|version|publisher|location" a line.
entradas() {
    vinho reg query "$desinstalacoes" /s 2>/dev/null | tr -d '\r' | awk '
        /^HKEY/ { if (nome == "Quilmera") print chave "|" versao "|" editor "|" local; chave = $0; nome = versao = editor = local = "" }
        $1 == "DisplayName" { nome = $3 }
        $1 == "DisplayVersion" { versao = $3 }
        $1 == "Publisher" { editor = $3 }
        $1 == "InstallLocation" { $1 = $2 = ""; sub(/^ */, ""); local = $0 }
        END { if (nome == "Quilmera") print chave "|" versao "|" editor "|" local }'
}
# The icon Add/Remove Programs shows for an MSI product, as a Linux path.
icone() {
    vinho reg query 'HKLM\Software\Classes\Installer\Products' /s 2>/dev/null | tr -d '\r' |
        awk '$1 == "ProductIcon" { $1 = $2 = ""; sub(/^ */, ""); print; exit }'
}
# The shortcut for all users; wine's msiexec puts it in the Programs folder
# of the user who installs.
atalho() {
    local lnk
    for lnk in "$prefixo/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Quilmera.lnk" \
        "$prefixo"/drive_c/users/*/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs/Quilmera.lnk; do
        [ -f "$lnk" ] && { echo "$lnk"; return 0; }
    done
    return 1
}
ano_lido() { grep -m1 '^ano=' "$pasta/Quilmera.ini" | tr -d '\r' | cut -d= -f2; }
instala() { vinho msiexec /i "$(janela "$1")" /qn "${@:2}" || falha "msiexec /i $(basename "$1") ${*:2} failed"; }
confere_instalado() {
    local versao_esperada="$1" linhas
    for arquivo in Quilmera.exe quilmera-cli.exe Quilmera.ini translations/qtbase_pt_BR.qm licencas/LICENSE.txt; do
        [ -f "$pasta/$arquivo" ] || falha "$versao_esperada: not installed: C:\\Program Files\\Quilmera\\$arquivo"
    done
    linhas="$(entradas)"
    [ "$(printf '%s\n' "$linhas" | grep -c .)" -eq 1 ] || falha "$versao_esperada: Add/Remove Programs has: $linhas"
    IFS='|' read -r _ v e l <<<"$linhas"
    [ "$v" = "$versao_esperada" ] || falha "Add/Remove Programs: the version is '$v', not $versao_esperada"
    [ "$e" = Orvendal ] || falha "Add/Remove Programs: the publisher is '$e'"
    [ "$l" = 'C:\Program Files\Quilmera\' ] || falha "Add/Remove Programs: the location is '$l'"
    local ico
    ico="$(icone)"
    [[ "$ico" == *.ico ]] && [ -f "$prefixo/drive_c/$(printf '%s' "${ico#C:\\}" | tr '\\' /)" ] ||
        falha "Add/Remove Programs: no icon ('$ico')"
    atalho >/dev/null || falha "$versao_esperada: no Start-menu shortcut"
}
confere_removido() {
    [ ! -e "$pasta" ] || falha "$1: left behind: $(find "$pasta" | head -5)"
    [ -z "$(entradas)" ] || falha "$1: Add/Remove Programs still has $(entradas)"
    ! atalho >/dev/null || falha "$1: the Start-menu shortcut was left behind"
}

# An older version over this one is refused, and changes nothing. (Only on
# a first installation: after an upgrade wine's msiexec has forgotten the
# upgrade code, whose whole key it deletes when it removes the older
# version, where Windows takes out that version's value alone.)
instala "$novo"
status=0
vinho msiexec /i "$(janela "$velho")" /qn || status=$?
[ "$status" -ne 0 ] || falha "the older MSI installed over the newer one"
confere_instalado "$versao"
vinho msiexec /x "$(janela "$novo")" /qn || falha "msiexec /x failed"
confere_removido "the first uninstallation"

# The older version, without ANO: the key stays commented out.
instala "$velho"
confere_instalado 1.0.0
[ -z "$(ano_lido)" ] && grep -q '^;ano=' "$pasta/Quilmera.ini" || falha "without ANO the settings file has a year"
# Edited, then the newer version: the older removed, the edited year kept.
printf '[ano_corrente]\r\nano=2031\r\n' >"$pasta/Quilmera.ini"
instala "$novo"
confere_instalado "$versao"
[ "$(ano_lido)" = 2031 ] || falha "the upgrade without ANO changed the edited year to '$(ano_lido)'"
# The NSIS installer refuses to install beside it.
status=0
vinho "$instalador" /S || status=$?
[ "$status" -eq 2 ] || falha "the NSIS installer over the MSI's installation: status $status, not 2"
# A repair (msiexec /f is not in wine's msiexec; these properties are
# what it sets): a missing file back, the edited year kept.
rm "$pasta/Quilmera.exe"
instala "$novo" REINSTALL=ALL REINSTALLMODE=omus
[ -f "$pasta/Quilmera.exe" ] || falha "the repair did not put Quilmera.exe back"
[ "$(ano_lido)" = 2031 ] || falha "the repair changed the edited year to '$(ano_lido)'"
vinho msiexec /x "$(janela "$novo")" /qn || falha "msiexec /x failed"
confere_removido "the uninstallation"
vinho reg query 'HKLM\Software\Orvendal\Quilmera' /v Msi >/dev/null 2>&1 && falha "the uninstallation left HKLM\\Software\\Orvendal\\Quilmera"

# ANO at install, then at an upgrade over an edited file with a second
# "ano=" appended: the first one, the one read, is replaced.
instala "$velho" ANO=2026
[ "$(ano_lido)" = 2026 ] || falha "ANO=2026: the year read is '$(ano_lido)'"
printf '; editado\r\n[ano_corrente]\r\nano=2030\r\nano=2040\r\n' >"$pasta/Quilmera.ini"
instala "$novo" ANO=2027
confere_instalado "$versao"
[ "$(ano_lido)" = 2027 ] || falha "the upgrade with ANO=2027: the year read is '$(ano_lido)'"
grep -q '^; editado' "$pasta/Quilmera.ini" || falha "the upgrade with ANO=2027 replaced the edited file"
# An upgrade without ANO keeps the year an earlier ANO wrote.
vinho msiexec /x "$(janela "$novo")" /qn || falha "msiexec /x failed"
confere_removido "the second uninstallation"
instala "$velho" ANO=2029
instala "$novo"
[ "$(ano_lido)" = 2029 ] || falha "the upgrade without ANO took out the year ANO=2029 wrote: '$(ano_lido)'"
vinho msiexec /x "$(janela "$novo")" /qn || falha "msiexec /x failed"
confere_removido "the third uninstallation"

# While the NSIS installer's installation is there, the MSI is refused.
vinho "$instalador" /S || falha "the NSIS installer failed"
status=0
vinho msiexec /i "$(janela "$novo")" /qn || status=$?
[ "$status" -ne 0 ] || falha "the MSI installed over the NSIS installer's installation"
[ -z "$(entradas | grep -v '\\Quilmera|')" ] || falha "the refused MSI left an entry: $(entradas)"
echo "msi_wine_test: installed, upgraded with the edited year kept, repaired, ANO written at install and at upgrade, refused beside the NSIS installation, and uninstalled"
