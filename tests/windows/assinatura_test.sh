#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Signing, as an office with a certificate does it: a throwaway certificate
# and its password in the environment, scripts/windows.sh packaging the last
# build again, then each executable shipped (the program, quilmera-cli, the
# uninstaller and the removal it runs, the NSIS installer, the MSI, and the
# executables and the library in the zip) checked with osslsigncode verify against that
# certificate. The password never reaches a command line (osslsigncode's
# arguments are recorded); a wrong password stops the build; without a
# certificate the build says it is not signed. The signed installers
# install and uninstall under wine.
#   assinatura_test.sh VERSION OUTPUT_FOLDER
set -euo pipefail
versao="$1"
source "$(dirname "${BASH_SOURCE[0]}")/comum.sh" assinatura_test "$2"
mkdir -p "$saida/bin"

export QUILMERA_PFX_SENHA="senha de teste $$ ção"
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$saida/chave.pem" -out "$saida/certificado.pem" -days 2 \
    -subj "/CN=Cartorio de Teste $$" -addext extendedKeyUsage=codeSigning 2>/dev/null ||
    falha "openssl could not make a certificate"
openssl pkcs12 -export -inkey "$saida/chave.pem" -in "$saida/certificado.pem" -out "$saida/certificado.pfx" \
    -passout env:QUILMERA_PFX_SENHA || falha "openssl could not make the PFX"

# osslsigncode, its arguments recorded.
printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>"%s"\nexec /usr/bin/osslsigncode "$@"\n' "$saida/argumentos" >"$saida/bin/osslsigncode"
chmod +x "$saida/bin/osslsigncode"
PATH="$saida/bin:$PATH" QUILMERA_PFX="$saida/certificado.pfx" "$raiz/scripts/windows.sh" pacote "$saida/assinado" \
    >"$saida/assinado.log" 2>&1 || falha "the signed packaging failed: $(tail -5 "$saida/assinado.log")"
grep -q "^quilmera: signing with $saida/certificado.pfx" "$saida/assinado.log" || falha "the build did not say it signs"
! grep -qF "$QUILMERA_PFX_SENHA" "$saida/argumentos" || falha "the password was on osslsigncode's command line"

mkdir -p "$saida/zip"
(cd "$saida/zip" && unzip -q "$saida/assinado/Quilmera-$versao-windows-x64.zip")
falhas=0
for arquivo in "pacote/Quilmera-$versao/Quilmera.exe" "pacote/Quilmera-$versao/quilmera-cli.exe" \
    pacote/Desinstalar.exe pacote/Desinstalar.dat "Quilmera-$versao-setup.exe" "Quilmera-$versao-x64.msi" \
    "../zip/Quilmera-$versao/Quilmera.exe" "../zip/Quilmera-$versao/quilmera-cli.exe" \
    "../zip/Quilmera-$versao/biblioteca/quilmera.dll"; do
    if osslsigncode verify -CAfile "$saida/certificado.pem" -in "$saida/assinado/$arquivo" >"$saida/verificacao.log" 2>&1 &&
        grep -q "Cartorio de Teste $$" "$saida/verificacao.log"; then
        echo "ok: $arquivo signed"
    else
        echo "FAILED: $arquivo: $(grep -i -m3 'fail\|error\|no signature' "$saida/verificacao.log")" >&2
        falhas=$((falhas + 1))
    fi
done
((falhas == 0)) || exit 1

# The signed installers still install, and the signed uninstaller removes.
pasta="$prefixo/drive_c/Program Files/Quilmera"
vinho "$saida/assinado/Quilmera-$versao-setup.exe" /S || falha "the signed installer failed"
[ -f "$pasta/Quilmera.exe" ] || falha "the signed installer installed nothing"
vinho "$pasta/Desinstalar.exe" /S || falha "the signed uninstaller failed"
[ ! -e "$pasta" ] || falha "the signed uninstaller left $(find "$pasta" | head -3)"
msi="$(printf 'Z:%s' "$saida/assinado/Quilmera-$versao-x64.msi" | tr / '\\')"
vinho msiexec /i "$msi" /qn || falha "the signed MSI failed"
[ -f "$pasta/Quilmera.exe" ] || falha "the signed MSI installed nothing"
vinho msiexec /x "$msi" /qn || falha "the signed MSI's uninstallation failed"

status=0
QUILMERA_PFX="$saida/certificado.pfx" QUILMERA_PFX_SENHA=errada "$raiz/scripts/windows.sh" pacote "$saida/errada" \
    >"$saida/errada.log" 2>&1 || status=$?
[ "$status" -ne 0 ] || falha "a wrong password built unsigned files without a word"
grep -q "could not sign" "$saida/errada.log" || falha "a wrong password: $(tail -3 "$saida/errada.log")"

env -u QUILMERA_PFX -u QUILMERA_PFX_SENHA "$raiz/scripts/windows.sh" pacote "$saida/sem" >"$saida/sem.log" 2>&1 ||
    falha "the unsigned packaging failed"
grep -q "^quilmera: not signed" "$saida/sem.log" || falha "the unsigned build did not say so"
! osslsigncode verify -in "$saida/sem/Quilmera-$versao-setup.exe" >/dev/null 2>&1 || falha "the unsigned installer has a signature"
echo "assinatura_test: every executable signed and verified, the password off the command line, a wrong one refused, unsigned said"
