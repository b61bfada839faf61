// SPDX-License-Identifier: MIT
// The copied number after the program ends.
#pragma once

#include <filesystem>

// Called as the program ends, the application still there. On Windows and
// Wayland the system keeps what was copied; on X11 the program that copied
// answers every paste, and Qt hands the text to the desktop's clipboard
// manager as the application ends, where one runs. Where none runs (openbox
// and many lightweight desktops), the text this program copied and still
// owns goes to quilmera-guarda, beside `executavel`, which holds it until
// another program takes the clipboard or the display ends; this waits (a
// few seconds at most) until it holds it.
void GuardaCopiaAoSair(const std::filesystem::path &executavel);
