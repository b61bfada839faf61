#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The installer in a fresh wine prefix, silently, as an administrator would
# deploy it: installed per machine (files, Start-menu shortcut for all users,
# Add/Remove Programs entry), the settings file shipped with its key
# commented out, the installed program run, the settings file edited and
# kept by a second installation over the first, then everything removed by
# the uninstaller.
#   instalador_wine_test.sh Quilmera-VERSION-setup.exe VERSION OUTPUT_FOLDER
set -euo pipefail
instalador="$1" versao="$2" saida="$3"
aqui="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
vinho="$aqui/../../scripts/vinho.sh"
rm -rf "$saida"
mkdir -p "$saida"
prefixo="$saida/wine"
export WINEPREFIX="$prefixo"
trap 'wineserver -k 2>/dev/null || true' EXIT
falha() { echo "instalador_wine_test: $*" >&2; exit 1; }
vinho() { "$vinho" "$prefixo" "$@"; }

pasta="$prefixo/drive_c/Program Files/Quilmera"
atalho="$prefixo/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Quilmera.lnk"
chave='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quilmera'
valor() { vinho reg query "$chave" /v "$1" 2>/dev/null | tr -d '\r' | awk -v n="$1" '$1 == n { $1 = ""; $2 = ""; sub(/^  */, ""); print }'; }

# The installer ends when it has installed: wine returns its status.
vinho "$instalador" /S || falha "the silent installation failed"
for arquivo in Quilmera.exe quilmera-cli.exe Quilmera.ini Desinstalar.exe translations/qtbase_pt_BR.qm licencas/LICENSE.txt; do
    [ -f "$pasta/$arquivo" ] || falha "not installed: C:\\Program Files\\Quilmera\\$arquivo"
done
[ -f "$atalho" ] || falha "no Start-menu shortcut for all users"
[ "$(valor DisplayName)" = Quilmera ] || falha "Add/Remove Programs: DisplayName is '$(valor DisplayName)'"
[ "$(valor DisplayVersion)" = "$versao" ] || falha "Add/Remove Programs: DisplayVersion is '$(valor DisplayVersion)'"
[ "$(valor Publisher)" = Orvendal ] || falha "Add/Remove Programs: Publisher is '$(valor Publisher)'"
[[ "$(valor DisplayIcon)" == *'\Quilmera.exe,0' ]] || falha "Add/Remove Programs: DisplayIcon is '$(valor DisplayIcon)'"
[[ "$(valor UninstallString)" == *'\Desinstalar.exe"' ]] || falha "Add/Remove Programs: UninstallString is '$(valor UninstallString)'"
grep -q '^;ano=' "$pasta/Quilmera.ini" || falha "the settings file is not shipped with its key commented out"

# The installed program runs: the window opens.
QT_QPA_PLATFORM=offscreen vinho "$pasta/Quilmera.exe" >"$saida/janela.log" 2>&1 &
programa=$!
sleep 8
kill -0 "$programa" 2>/dev/null || falha "the installed program ended at once: $(cat "$saida/janela.log")"
kill "$programa"
# Ends the program itself, not only wine's process that waited for it.
wineserver -k 2>/dev/null || true

# An edited settings file survives a second installation over the first.
printf '[ano_corrente]\r\nano=2031\r\n' >"$pasta/Quilmera.ini"
vinho "$instalador" /S || falha "the second silent installation failed"
[ "$(cat "$pasta/Quilmera.ini")" = "$(printf '[ano_corrente]\r\nano=2031\r')" ] ||
    falha "the second installation replaced the edited settings file"

vinho "$pasta/Desinstalar.exe" /S || falha "the silent uninstallation failed"
# NSIS' uninstaller runs on from a copy of itself: wait for its work to end.
for _ in $(seq 1 60); do [ -e "$pasta" ] || [ -n "$(valor DisplayName)" ] || break; sleep 0.5; done
[ ! -e "$pasta" ] || falha "left behind: $(find "$pasta" | head -5)"
[ ! -e "$atalho" ] || falha "the Start-menu shortcut was left behind"
[ -z "$(valor DisplayName)" ] || falha "the Add/Remove Programs entry was left behind"
echo "instalador_wine_test: installed, run, upgraded with the edited settings kept, and uninstalled"
