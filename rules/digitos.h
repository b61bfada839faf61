// SPDX-License-Identifier: MIT
// The two check digits, modulo 11, that end every registration number.
#pragma once

#include "conversao.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

namespace quilmera {

// One check digit over the first `n` characters of the text: the rightmost
// has weight 2, each step to the left one more; r = (10 * sum) mod 11, and the
// digit is r, except that 10 gives 1. Fails naming the rightmost character
// among the first `n` that is not a decimal digit; a text shorter than `n`
// fails naming the missing character as an empty text.
std::variant<char, FalhaConversao> CalculaDigito(std::string_view texto, std::size_t n);

// Both check digits: the first over the `n` characters, the second over the
// `n` characters followed by the first. Fails as CalculaDigito does.
std::variant<std::string, FalhaConversao> CalculaDigitos(std::string_view texto, std::size_t n);

}  // namespace quilmera
