// SPDX-License-Identifier: MIT
// A text as UTF-16 with its byte-order mark, as Notepad's "Unicode" and
// PowerShell 5 save a settings file. Standard C++, for the reader's own tests
// and the window's alike.
#pragma once

#include <string>
#include <string_view>

inline std::string Utf16(std::u16string_view texto, bool grande) {
    std::string bytes = grande ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t unidade : texto) {
        const char alto = static_cast<char>(unidade >> 8), baixo = static_cast<char>(unidade & 0xFF);
        bytes += grande ? alto : baixo;
        bytes += grande ? baixo : alto;
    }
    return bytes;
}
