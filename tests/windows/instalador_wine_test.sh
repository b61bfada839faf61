#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The installer in a fresh wine prefix, silently, as an administrator would
# deploy it: installed per machine (files, Start-menu shortcut for all users,
# Add/Remove Programs entry), the settings file shipped with its key
# commented out and its comments in Portuguese, the installed program run,
# the settings file edited and kept by a second installation over the first,
# the year of /ANO= written in place of the one read, a wrong /ANO= or /D=
# refused with status 2, everything removed by the uninstaller before it
# returns, and a folder given with /D= (quoted, with blanks) honoured.
#   instalador_wine_test.sh Quilmera-VERSION-setup.exe VERSION OUTPUT_FOLDER
set -euo pipefail
instalador="$1" versao="$2"
source "$(dirname "${BASH_SOURCE[0]}")/comum.sh" instalador_wine_test "$3"

pasta="$prefixo/drive_c/Program Files/Quilmera"
atalho="$prefixo/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Quilmera.lnk"
chave='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quilmera'
valor() { vinho reg query "$chave" /v "$1" 2>/dev/null | tr -d '\r' | awk -v n="$1" '$1 == n { $1 = ""; $2 = ""; sub(/^  */, ""); print }'; }
# The year the program reads: the first "ano=" of the file (its one section).
ano_lido() { grep -m1 '^ano=' "$1" | tr -d '\r' | cut -d= -f2; }
# The installer's status, which must be 2 (a refusal): recusa WHY ARGUMENTS…
recusa() {
    local porque="$1" status=0
    shift
    vinho "$instalador" "$@" || status=$?
    [ "$status" -eq 2 ] || falha "$porque: status $status, not 2"
}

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
grep -q '^;ano=' "$pasta/Quilmera.ini" && [ -z "$(ano_lido "$pasta/Quilmera.ini")" ] ||
    falha "the settings file is not shipped with its key commented out"
grep -q '^; Configurações do Quilmera' "$pasta/Quilmera.ini" || falha "the settings file's comments are not in Portuguese"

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

# The year of /ANO= replaces the one the program reads (the first "ano="),
# whatever follows it; a year that is not four digits is refused, the file
# left alone.
printf '[ano_corrente]\r\nano=2031\r\nano=2040\r\n' >"$pasta/Quilmera.ini"
vinho "$instalador" /S /ANO=2028 || falha "the installation with /ANO=2028 failed"
[ "$(ano_lido "$pasta/Quilmera.ini")" = 2028 ] || falha "/ANO=2028 over an edited file: the year read is $(ano_lido "$pasta/Quilmera.ini")"
recusa "/ANO=20x8" /S /ANO=20x8
recusa "/ANO=202" /S /ANO=202
[ "$(ano_lido "$pasta/Quilmera.ini")" = 2028 ] || falha "a refused /ANO= changed the settings file"
# Over an installation, /D= naming another folder is refused (an upgrade
# stays where it is); the same folder is taken.
recusa "/D= elsewhere over an installation" /S '/D=C:\Outra\Quilmera'
[ ! -e "$prefixo/drive_c/Outra" ] || falha "/D= elsewhere over an installation made C:\Outra"
vinho "$instalador" /S '/D=C:\Program Files\Quilmera' || falha "/D= naming the installed folder was refused"

# The uninstaller returns when it is done: nothing is left at that moment.
vinho "$pasta/Desinstalar.exe" /S || falha "the silent uninstallation failed"
[ ! -e "$pasta" ] || falha "left behind when the uninstaller returned: $(find "$pasta" | head -5)"
[ ! -e "$atalho" ] || falha "the Start-menu shortcut was left behind"
[ -z "$(valor DisplayName)" ] || falha "the Add/Remove Programs entry was left behind"

# On a machine without Quilmera, /D= is honoured, quoted with blanks and
# letters the ANSI code page lacks, with the year of /ANO=; a folder that is
# not absolute, or cannot be made, is refused and nothing installed.
recusa "a relative /D=" /S /D=Quilmera
recusa "/D= on a drive that does not exist" /S '/D=Q:\Quilmera'
[ -z "$(valor DisplayName)" ] || falha "a refused /D= installed Quilmera"
outra="$prefixo/drive_c/Cartório Ω/Quilmera"
vinho "$instalador" /S /ANO=2027 '/D=C:\Cartório Ω\Quilmera' || falha "the installation with a quoted /D= failed"
[ -f "$outra/Quilmera.exe" ] || falha "/D=C:\Cartório Ω\Quilmera was not honoured"
[ "$(ano_lido "$outra/Quilmera.ini")" = 2027 ] || falha "/ANO=2027 on a new installation: the year read is $(ano_lido "$outra/Quilmera.ini")"
# (reg prints in the ANSI code page: only the letters it has are compared)
[[ "$(valor InstallLocation)" == 'C:\Cart'?'rio '?'\Quilmera' ]] || falha "InstallLocation is '$(valor InstallLocation)'"
vinho "$outra/Desinstalar.exe" /S || falha "the silent uninstallation from C:\Cartório Ω\Quilmera failed"
[ ! -e "$outra" ] || falha "left behind in C:\Cartório Ω\Quilmera: $(find "$outra" | head -5)"
echo "instalador_wine_test: installed, run, upgraded with the edited settings kept, the year of /ANO= written, wrong /ANO= and /D= refused, uninstalled before the uninstaller returned, and installed where /D= said"
