#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders the pictures in resources/ from their drawings in resources/arte/:
# the emblem at 1x and 2x, and the icon at every size the desktop uses. The
# rendered files are committed; run this after changing a drawing. Installs
# rsvg-convert (librsvg2-bin) and ImageMagick when missing.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/prepara.sh"
instala_para arte
recursos="$raiz/resources"
arte="$recursos/arte"

rsvg-convert -w 134 -h 64 "$arte/emblema.svg" | convert - -background white -flatten -quality 95 "$recursos/emblema.jpg"
rsvg-convert -w 268 -h 128 "$arte/emblema.svg" | convert - -background white -flatten -quality 95 "$recursos/emblema@2x.jpg"
mkdir -p "$recursos/icones"
# The sizes are listed in resources/icones/tamanhos, which the install and
# the package's test read too.
for tamanho in $(<"$recursos/icones/tamanhos"); do
    rsvg-convert -w "$tamanho" -h "$tamanho" "$arte/icone.svg" -o "$recursos/icones/quilmera-$tamanho.png"
done
# Windows' icon: every size up to 256, the largest an .ico holds.
convert "$recursos"/icones/quilmera-{16,22,24,32,48,64,128,256}.png "$recursos/windows/quilmera.ico"
