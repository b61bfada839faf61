; SPDX-License-Identifier: MIT
; What Quilmera's installer (quilmera.nsi) and its uninstaller
; (desinstalar.nsi) share: the names, the Add/Remove Programs key, the files
; installed, and how each ends with a status an administrator's script can
; read.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true
RequestExecutionLevel admin

!include MUI2.nsh
!include LogicLib.nsh
!include WinVer.nsh
!include x64.nsh

!define NOME "Quilmera"
!define EDITOR "Orvendal"
!define CHAVE "Software\Microsoft\Windows\CurrentVersion\Uninstall\${NOME}"
!define ATALHO "$SMPROGRAMS\${NOME}.lnk"

VIProductVersion "${VERSAO}.0"
VIAddVersionKey /LANG=1046 "ProductName" "${NOME}"
VIAddVersionKey /LANG=1046 "CompanyName" "${EDITOR}"
VIAddVersionKey /LANG=1046 "FileVersion" "${VERSAO}"
VIAddVersionKey /LANG=1046 "ProductVersion" "${VERSAO}"
VIAddVersionKey /LANG=1046 "LegalCopyright" "Licença MIT"

; Says why the run cannot go on (in a box, or nothing with /S) and ends it
; with status 2, which a deployment script sees.
!macro RECUSA TEXTO
    MessageBox MB_OK|MB_ICONSTOP "${TEXTO}" /SD IDOK
    SetErrorLevel 2
    Quit
!macroend
