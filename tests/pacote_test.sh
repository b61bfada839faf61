#!/usr/bin/env bash
# Builds the Debian package and checks what is in it: the files a desktop
# installs, the links that keep the settings file under /etc, the shipped
# settings with the key commented out, dependencies found from the binary,
# and desktop files that pass their validators.
#   tests/pacote_test.sh FOLDER
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
pasta="$1"
falhas=0
# confere DESCRIPTION COMMAND…: runs the check and counts it when it fails.
confere() {
    local descricao="$1"
    shift
    if "$@"; then echo "ok: $descricao"; else echo "FAILED: $descricao"; falhas=$((falhas + 1)); fi
}

rm -rf "$pasta"
pacote=$("$raiz/scripts/constroi-pacote.sh" "$pasta/construcao")
listagem=$(dpkg-deb -c "$pacote")
conteudo=$(awk '{ $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print }' <<<"$listagem")
controle="$pasta/controle"
dpkg-deb -e "$pacote" "$controle"
arvore="$pasta/arvore"
dpkg-deb -x "$pacote" "$arvore"
ini="$arvore/etc/quilmera/Quilmera.ini"
metainfo="$arvore/usr/share/metainfo/org.orvendal.Quilmera.metainfo.xml"

tem() { grep -qxF -- "$1" <<<"$conteudo"; }
executavel_privado() { grep -qE "^-rwxr-xr-x .* \./usr/lib/quilmera/Quilmera$" <<<"$listagem"; }
conffile() { grep -qxF /etc/quilmera/Quilmera.ini "$controle/conffiles"; }
depende() { grep -qE "^Depends:.*$1" "$controle/control"; }
chave_comentada() { grep -qx "\[ano_corrente\]" "$ini" && grep -qx ";ano=[0-9]*" "$ini" && ! grep -q "^ano" "$ini"; }
metainfo_valida() { appstreamcli validate --no-net "$metainfo" >/dev/null; }
capturas_no_repositorio() {
    local imagens imagem
    imagens=$(grep -o "docs/capturas/[a-z]*\.png" "$metainfo")
    [ -n "$imagens" ] || return 1
    for imagem in $imagens; do [ -s "$raiz/$imagem" ] || return 1; done
}

confere "executable in its private folder" executavel_privado
confere "link on the PATH" tem "./usr/bin/quilmera -> ../lib/quilmera/Quilmera"
confere "settings name beside the executable links to /etc" \
    tem "./usr/lib/quilmera/Quilmera.ini -> /etc/quilmera/Quilmera.ini"
confere "settings file under /etc" tem "./etc/quilmera/Quilmera.ini"
confere "the command line's program on the PATH" tem "./usr/bin/quilmera-cli"
confere "its manual page" tem "./usr/share/man/man1/quilmera-cli.1"
confere "desktop entry" tem "./usr/share/applications/org.orvendal.Quilmera.desktop"
confere "AppStream metainfo" tem "./usr/share/metainfo/org.orvendal.Quilmera.metainfo.xml"
confere "scalable icon" tem "./usr/share/icons/hicolor/scalable/apps/org.orvendal.Quilmera.svg"
for tamanho in 16 22 24 32 48 64 128 256 512; do
    confere "icon ${tamanho}x${tamanho}" tem "./usr/share/icons/hicolor/${tamanho}x${tamanho}/apps/org.orvendal.Quilmera.png"
done
confere "settings file is a conffile" conffile
confere "library dependencies come from the binary" depende "libqt6widgets6"
confere "the design's stand-in fonts are dependencies" depende "fonts-liberation.*fonts-dejavu-core"
confere "Qt's Portuguese texts are a dependency" depende "qt6-translations-l10n"
confere "shipped settings keep the key commented out" chave_comentada
confere "desktop entry passes desktop-file-validate" \
    desktop-file-validate "$arvore/usr/share/applications/org.orvendal.Quilmera.desktop"
confere "metainfo passes appstreamcli validate" metainfo_valida
confere "the screenshots the metainfo lists are in the repository" capturas_no_repositorio

echo "$((falhas)) failed"
[ "$falhas" -eq 0 ]
