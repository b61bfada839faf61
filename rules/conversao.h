// SPDX-License-Identifier: MIT
// The text helpers every rule shares: trimming, and the integer conversion
// with the failure it reports. Texts are UTF-8, their characters as utf8.h
// counts them.
#pragma once

#include "utf8.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace quilmera {

// A text the integer conversion refused. It ends the operation that met it;
// the window shows texto() in its error box.
struct FalhaConversao {
    std::string recusado;

    std::string texto() const;
    friend bool operator==(const FalhaConversao &, const FalhaConversao &) = default;
};

// A text closed as the error box closes it: a full stop is added when the
// last character sorts after ".".
std::string ComPontoFinal(std::string_view texto);

// A failure's text as the error box and the command line show it: the
// refused text made one readable line (Legivel), between `antes` and
// `depois` (what the caller's display needs around it, such as a direction
// isolate), in the failure's sentence, with its full stop.
std::string TextoDaFalha(const FalhaConversao &falha, std::string_view antes = {}, std::string_view depois = {});

// The text without the leading and trailing characters whose codes are 32 or less.
std::string_view Aparado(std::string_view texto);

// The integer conversion: leading blanks, an optional sign, then decimal digits
// or hexadecimal digits after "$", "x", "X", "0x" or "0X", and nothing after
// the digits; the value must fit a signed 32-bit integer. Anything else,
// the empty text included, fails naming the whole text.
std::variant<std::int32_t, FalhaConversao> ConverteInteiro(std::string_view texto);

}  // namespace quilmera
