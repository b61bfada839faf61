// SPDX-License-Identifier: MIT
// File names as quilmera-cli shows them: never raw, since a name may hold a
// tab, a line break, an escape sequence or bytes that are not UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace quilmera {

// The name as `ls --quoting-style=shell-escape` shows it, ready to paste
// into a shell: bare when nothing in it is special, else between single
// quotes (double quotes when a single quote is the only special thing), and
// every control character, stray byte or character that draws nothing or
// looks like another (Invisivel) as $'\t' or $'\ooo' outside the quotes.
std::string Citado(std::string_view nome);

// The name as JSON members, without braces: "arquivo" with the name as a
// JSON string (a stray byte as U+FFFD) and, only when the name is not
// UTF-8, "arquivo_base64" with its bytes exactly, in base64.
std::string NomeJson(std::string_view nome);

}  // namespace quilmera
