; SPDX-License-Identifier: MIT
; Quilmera's installer for Windows 10 and later (x86-64), made by
; scripts/windows.sh with Debian's NSIS:
;   makensis -DVERSAO=1.0.0 -DORIGEM=folder -DICONE=quilmera.ico -DTAMANHO_KB=n \
;            -DSAIDA=Quilmera-1.0.0-setup.exe quilmera.nsi
; ORIGEM holds what is installed: Quilmera.exe, quilmera-cli.exe, Quilmera.ini,
; translations\ and licencas\.
;
; Per machine: C:\Program Files\Quilmera, a Start-menu shortcut for all
; users, an entry in "Aplicativos e recursos" (Add/Remove Programs) and an
; uninstaller. The settings file is installed only when there is none, so an
; edited one survives upgrades, as the Debian package keeps its conffile.
; Silent with /S (the uninstaller too).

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

Name "${NOME} ${VERSAO}"
OutFile "${SAIDA}"
InstallDir "$PROGRAMFILES64\${NOME}"
BrandingText "${NOME} ${VERSAO}"

VIProductVersion "${VERSAO}.0"
VIAddVersionKey /LANG=1046 "ProductName" "${NOME}"
VIAddVersionKey /LANG=1046 "CompanyName" "${EDITOR}"
VIAddVersionKey /LANG=1046 "FileDescription" "Instalador do ${NOME}"
VIAddVersionKey /LANG=1046 "FileVersion" "${VERSAO}"
VIAddVersionKey /LANG=1046 "ProductVersion" "${VERSAO}"
VIAddVersionKey /LANG=1046 "LegalCopyright" "Licença MIT"

!define MUI_ICON "${ICONE}"
!define MUI_UNICON "${ICONE}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\Quilmera.exe"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${ORIGEM}\licencas\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "PortugueseBR"

Function .onInit
    ${IfNot} ${RunningX64}
    ${OrIfNot} ${AtLeastWin10}
        MessageBox MB_OK|MB_ICONSTOP "O ${NOME} precisa do Windows 10 ou mais novo, de 64 bits." /SD IDOK
        Abort
    ${EndIf}
    SetRegView 64
    SetShellVarContext all
    ; An installed copy is upgraded where it is.
    ReadRegStr $0 HKLM "${CHAVE}" "InstallLocation"
    ${If} $0 != ""
        StrCpy $INSTDIR $0
    ${EndIf}
FunctionEnd

Function un.onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

Section "Quilmera"
    SetOutPath "$INSTDIR"
    File "${ORIGEM}\Quilmera.exe"
    File "${ORIGEM}\quilmera-cli.exe"
    ; The settings file: only when there is none (an edited one stays).
    ${IfNot} ${FileExists} "$INSTDIR\Quilmera.ini"
        File "${ORIGEM}\Quilmera.ini"
    ${EndIf}
    SetOutPath "$INSTDIR\translations"
    File "${ORIGEM}\translations\*.qm"
    SetOutPath "$INSTDIR\licencas"
    File "${ORIGEM}\licencas\*.txt"
    SetOutPath "$INSTDIR"

    CreateShortcut "$SMPROGRAMS\${NOME}.lnk" "$INSTDIR\Quilmera.exe" "" "$INSTDIR\Quilmera.exe" 0
    WriteUninstaller "$INSTDIR\Desinstalar.exe"

    WriteRegStr HKLM "${CHAVE}" "DisplayName" "${NOME}"
    WriteRegStr HKLM "${CHAVE}" "DisplayVersion" "${VERSAO}"
    WriteRegStr HKLM "${CHAVE}" "Publisher" "${EDITOR}"
    WriteRegStr HKLM "${CHAVE}" "DisplayIcon" "$INSTDIR\Quilmera.exe,0"
    WriteRegStr HKLM "${CHAVE}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${CHAVE}" "UninstallString" '"$INSTDIR\Desinstalar.exe"'
    WriteRegStr HKLM "${CHAVE}" "QuietUninstallString" '"$INSTDIR\Desinstalar.exe" /S'
    WriteRegDWORD HKLM "${CHAVE}" "NoModify" 1
    WriteRegDWORD HKLM "${CHAVE}" "NoRepair" 1
    WriteRegDWORD HKLM "${CHAVE}" "EstimatedSize" ${TAMANHO_KB}
SectionEnd

Section "Uninstall"
    Delete "$SMPROGRAMS\${NOME}.lnk"
    Delete "$INSTDIR\Quilmera.exe"
    Delete "$INSTDIR\quilmera-cli.exe"
    Delete "$INSTDIR\Quilmera.ini"
    Delete "$INSTDIR\translations\*.qm"
    RMDir "$INSTDIR\translations"
    Delete "$INSTDIR\licencas\*.txt"
    RMDir "$INSTDIR\licencas"
    Delete "$INSTDIR\Desinstalar.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${CHAVE}"
SectionEnd
