; SPDX-License-Identifier: MIT
; Quilmera's installer for Windows 10 and later (x86-64), made by
; scripts/windows.sh with Debian's NSIS:
;   makensis -DVERSAO=1.0.0 -DORIGEM=folder -DDESINSTALADOR=Desinstalar.exe \
;            -DPASSOS=Desinstalar.dat -DICONE=quilmera.ico -DTAMANHO_KB=n \
;            -DSAIDA=Quilmera-1.0.0-setup.exe quilmera.nsi
; ORIGEM holds what is installed: Quilmera.exe, quilmera-cli.exe, Quilmera.ini,
; translations\ and licencas\; DESINSTALADOR is the uninstaller
; (desinstalar.cpp), PASSOS the removal it runs (desinstalar.nsi).
;
; Per machine: C:\Program Files\Quilmera, a Start-menu shortcut for all
; users, an entry in "Aplicativos e recursos" (Add/Remove Programs) and an
; uninstaller. The settings file is installed only when there is none, so an
; edited one survives upgrades, as the Debian package keeps its conffile.
; For a deployment:
;   /S          silent;
;   /ANO=2027   the year written into the installed Quilmera.ini (the key
;               replaced where it is, a new or an existing file alike);
;   /D=folder   last, where to install: honoured, quoted or not, on a
;               machine without Quilmera; refused with status 2 when it is
;               no absolute folder, cannot be made, or differs from where
;               Quilmera is installed already (an upgrade stays where it is).
; Every refusal ends with status 2 and says why (in a box unless /S).

!include quilmera.nsh
!include FileFunc.nsh

Name "${NOME} ${VERSAO}"
OutFile "${SAIDA}"
InstallDir "$PROGRAMFILES64\${NOME}"
BrandingText "${NOME} ${VERSAO}"
VIAddVersionKey /LANG=1046 "FileDescription" "Instalador do ${NOME}"

!define MUI_ICON "${ICONE}"
!define MUI_ABORTWARNING
; No "Executar o Quilmera" on the last page: the installer runs elevated, and
; the program it started would run as the administrator who typed the
; password, not as the clerk at the desk.
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${ORIGEM}\licencas\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_LANGUAGE "PortugueseBR"

Var ano

; The folder given with /D=, as typed (its quotes taken off), from the
; process's own command line: NSIS takes /D= only unquoted and, when it
; cannot use the folder, drops it without a word; "" when there is none.
Function PastaPedida
    System::Call 'kernel32::GetCommandLineW() w .r0'
    StrCpy $1 0
    StrLen $2 $0
    ${Do}
        ${If} $1 >= $2
            StrCpy $0 ""
            Return
        ${EndIf}
        StrCpy $3 $0 4 $1
        ${If} $3 == " /D="
            IntOp $1 $1 + 4
            ${Break}
        ${EndIf}
        StrCpy $3 $0 5 $1
        ${If} $3 == ' "/D='
            IntOp $1 $1 + 5
            ${Break}
        ${EndIf}
        IntOp $1 $1 + 1
    ${Loop}
    StrCpy $0 $0 "" $1
    ; A closing quote, and blanks after it.
    ${Do}
        StrCpy $3 $0 1 -1
        ${If} $3 == '"'
        ${OrIf} $3 == " "
            StrCpy $0 $0 -1
        ${Else}
            ${Break}
        ${EndIf}
    ${Loop}
FunctionEnd

; Whether $0 is an absolute folder: a drive's ("C:\…") or a share's ("\\…").
Function PastaAbsoluta
    StrCpy $1 $0 2 1
    StrCpy $2 $0 2
    ${If} $1 == ":\"
    ${OrIf} $2 == "\\"
        StrCpy $1 1
    ${Else}
        StrCpy $1 0
    ${EndIf}
FunctionEnd

Function .onInit
    ${IfNot} ${RunningX64}
    ${OrIfNot} ${AtLeastWin10}
        !insertmacro RECUSA "O ${NOME} precisa do Windows 10 ou mais novo, de 64 bits."
    ${EndIf}
    SetRegView 64
    SetShellVarContext all

    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/ANO=" $ano
    ${If} ${Errors}
        StrCpy $ano ""
    ${Else}
        ; GetOptions runs on to the next " /", not to a quoted "/D=…".
        StrCpy $1 0
        ${Do}
            StrCpy $2 $ano 1 $1
            ${IfThen} $2 == " " ${|} StrCpy $ano $ano $1 ${|}
            ${IfThen} $2 == " " ${|} ${Break} ${|}
            ${IfThen} $2 == "" ${|} ${Break} ${|}
            IntOp $1 $1 + 1
        ${Loop}
        ; Four decimal digits, as the generation page takes the year.
        StrLen $1 $ano
        IntOp $2 $ano + 0
        ${If} $1 != 4
        ${OrIf} $2 != $ano
            !insertmacro RECUSA "/ANO=$ano: o ano tem 4 algarismos, por exemplo /ANO=2027."
        ${EndIf}
    ${EndIf}

    Call PastaPedida
    ${If} $0 != ""
        Push $0
        Call PastaAbsoluta
        Pop $0
        ${If} $1 != 1
            !insertmacro RECUSA "/D=$0: a pasta precisa ser completa, por exemplo /D=D:\Programas\${NOME}."
        ${EndIf}
        StrCpy $INSTDIR $0
    ${EndIf}
    ; One installation a machine: the MSI's package is upgraded by a newer MSI.
    ReadRegStr $1 HKLM "Software\${EDITOR}\${NOME}" "Msi"
    ${If} $1 != ""
        !insertmacro RECUSA "O ${NOME} já está instalado pelo pacote MSI $1: atualize-o com o MSI novo, ou desinstale-o antes de usar este instalador."
    ${EndIf}
    ; An installed copy is upgraded where it is.
    ReadRegStr $1 HKLM "${CHAVE}" "InstallLocation"
    ${If} $1 != ""
        ${If} $0 != ""
        ${AndIf} $0 != $1
        ${AndIf} $0\ != $1
            !insertmacro RECUSA "O ${NOME} já está instalado em $1: para instalar em $0, desinstale-o antes."
        ${EndIf}
        StrCpy $INSTDIR $1
    ${EndIf}
FunctionEnd

Section "Quilmera"
    ClearErrors
    CreateDirectory "$INSTDIR"
    ${If} ${Errors}
        !insertmacro RECUSA "Não foi possível criar a pasta $INSTDIR."
    ${EndIf}
    SetOutPath "$INSTDIR"
    File "${ORIGEM}\Quilmera.exe"
    File "${ORIGEM}\quilmera-cli.exe"
    ; The settings file: only when there is none (an edited one stays).
    ${IfNot} ${FileExists} "$INSTDIR\Quilmera.ini"
        File "${ORIGEM}\Quilmera.ini"
    ${EndIf}
    ; The year asked for replaces the key where it stands (the first "ano="
    ; of the section is the one read), or comes after the section's last line.
    ${If} $ano != ""
        WriteINIStr "$INSTDIR\Quilmera.ini" "ano_corrente" "ano" "$ano"
        FlushINI "$INSTDIR\Quilmera.ini"
    ${EndIf}
    SetOutPath "$INSTDIR\translations"
    File "${ORIGEM}\translations\*.qm"
    SetOutPath "$INSTDIR\licencas"
    File "${ORIGEM}\licencas\*.txt"
    SetOutPath "$INSTDIR"
    File "/oname=Desinstalar.exe" "${DESINSTALADOR}"
    File "/oname=Desinstalar.dat" "${PASSOS}"

    CreateShortcut "${ATALHO}" "$INSTDIR\Quilmera.exe" "" "$INSTDIR\Quilmera.exe" 0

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
