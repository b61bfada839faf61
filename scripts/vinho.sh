#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a Windows program under wine in the wine prefix given, making the
# prefix on first use: vinho.sh PREFIX PROGRAM.exe [ARGUMENTS…]
# CMake runs the Windows build's tests through it (CMAKE_CROSSCOMPILING_EMULATOR).
set -euo pipefail
prefixo="$(realpath -m "$1")"
shift
export WINEPREFIX="$prefixo" WINEARCH=win64 WINEDEBUG="${WINEDEBUG:--all}"
# Wine spells Windows names on the Linux side in the locale's character set:
# in the C locale, "Cartório Ω" becomes "CartC3rio N)" or cannot be made at
# all. Without a UTF-8 locale (a bare environment, a fresh machine), take C.UTF-8,
# which every Debian has.
if [ "$(locale charmap 2>/dev/null)" != UTF-8 ]; then
    export LC_ALL=C.UTF-8
    unset LANGUAGE
fi
# No prompt to download Mono or Gecko, which no test needs.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
if [ ! -f "$prefixo/pronto" ]; then
    mkdir -p "$prefixo"
    exec 9>"$prefixo.trava"
    flock 9
    if [ ! -f "$prefixo/pronto" ]; then
        wineboot --init >/dev/null 2>&1 9>&- || true
        # Windows 10, the oldest the program and its installer take.
        wine winecfg -v win10 >/dev/null 2>&1 9>&- || true
        wineserver --wait || true
        # Wine's own fonts (fonts-wine): a wine64-only wineboot leaves
        # C:\windows\Fonts empty, and Windows' standard dialogs draw with them.
        [ -d /usr/share/wine/fonts ] && cp -L /usr/share/wine/fonts/* "$prefixo/drive_c/windows/Fonts/" 2>/dev/null || true
        [ -d "$prefixo/drive_c/windows" ] || { echo "vinho.sh: wineboot made no prefix in $prefixo" >&2; exit 1; }
        touch "$prefixo/pronto"
    fi
    exec 9>&-
fi
# Without a console, which wine gives no program run here, Qt sends its
# messages and Qt Test its results to the debugger: to standard output and
# error instead, so that a test that fails says why.
export QT_FORCE_STDERR_LOGGING="${QT_FORCE_STDERR_LOGGING:-1}"
# Wine keeps the caller's QT_* variables from Windows programs, but passes
# WINEQT_* on without the prefix: QT_QPA_PLATFORM=offscreen reaches Qt so.
while IFS='=' read -r -d '' nome _; do
    [[ "$nome" == QT_* ]] && export "WINE$nome=${!nome}"
done < <(env -0)
# A server that outlives its last client by half a minute: one that exits as
# the next test connects breaks that test ("recvmsg: Connection reset by
# peer"). When one is running already this one just ends (status 2). Wine's
# own background programs, which live as long as the server, start with no
# standard streams of the caller's, so that "$(vinho.sh …)" ends with the
# program.
# One at a time: tests that start together would start servers together.
# What starts here lives on, so it must not hold the lock (9>&-).
exec 9>"$prefixo.trava"
flock 9
if wineserver -p30 </dev/null >/dev/null 2>&1 9>&-; then
    wine cmd /c exit </dev/null >/dev/null 2>&1 9>&- || true
fi
exec 9>&-
exec wine "$@"
