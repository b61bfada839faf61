; SPDX-License-Identifier: MIT
; The removal of Quilmera, installed as Desinstalar.dat beside the program
; and run by Desinstalar.exe (desinstalar.cpp) from a copy in the temporary
; folder, with the folder to remove in /D=; made by scripts/windows.sh
; before the installer, which carries it:
;   makensis -DVERSAO=1.0.0 -DICONE=quilmera.ico -DSAIDA=Desinstalar.dat desinstalar.nsi
; An uninstaller of NSIS's own would run on from a copy of itself while the
; program started ended at once; this one is an ordinary NSIS program whose
; caller waits for it. Silent with /S; status 0 when Quilmera is gone, 1
; when the removal was declined, 2 when it cannot be done.

!include quilmera.nsh

Name "${NOME} ${VERSAO}"
Caption "Desinstalar o ${NOME}"
OutFile "${SAIDA}"
Icon "${ICONE}"
BrandingText "${NOME} ${VERSAO}"
VIAddVersionKey /LANG=1046 "FileDescription" "Desinstalador do ${NOME}"
ShowInstDetails show

!define MUI_ICON "${ICONE}"
!define MUI_INSTFILESPAGE_FINISHHEADER_TEXT "Desinstalação concluída"
!define MUI_INSTFILESPAGE_FINISHHEADER_SUBTEXT "O ${NOME} foi removido deste computador."
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_LANGUAGE "PortugueseBR"

Function .onInit
    SetRegView 64
    SetShellVarContext all
    ${If} $INSTDIR == ""
        !insertmacro RECUSA "Para remover o ${NOME}, use o Desinstalar.exe da pasta dele."
    ${EndIf}
    ${IfNot} ${FileExists} "$INSTDIR\Quilmera.exe"
    ${AndIfNot} ${FileExists} "$INSTDIR\Quilmera.ini"
        !insertmacro RECUSA "Não há um ${NOME} instalado em $INSTDIR."
    ${EndIf}
    MessageBox MB_YESNO|MB_ICONQUESTION "Remover o ${NOME} de $INSTDIR?" /SD IDYES IDYES sim
    SetErrorLevel 1
    Quit
    sim:
FunctionEnd

Section "Desinstalar"
    Delete "${ATALHO}"
    Delete "$INSTDIR\Quilmera.exe"
    Delete "$INSTDIR\quilmera-cli.exe"
    Delete "$INSTDIR\Quilmera.ini"
    Delete "$INSTDIR\translations\*.qm"
    RMDir "$INSTDIR\translations"
    Delete "$INSTDIR\licencas\*.txt"
    RMDir "$INSTDIR\licencas"
    DeleteRegKey HKLM "${CHAVE}"
    Delete "$INSTDIR\Desinstalar.dat"
    ; Desinstalar.exe, which waits for this, has moved out of the folder.
    Delete "$INSTDIR\Desinstalar.exe"
    RMDir "$INSTDIR"
SectionEnd
