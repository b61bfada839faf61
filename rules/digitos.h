// SPDX-License-Identifier: MIT
// The two check digits, modulo 11, that end every registration number: the
// rule's constants and its steps, once. somas_rapidas.h holds its one fast
// form, for the short texts of digits the program mostly sees.
#pragma once

#include "conversao.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

namespace quilmera {

// The rule: the rightmost of the characters weighs kPesoDoUltimo, each step
// to the left one more; r = (kFator * sum) mod kModulo, and the digit is r,
// except that r = 10, the one remainder that is no digit, gives kDigitoDoDez.
namespace modulo11 {

inline constexpr long kPesoDoUltimo = 2;
inline constexpr long kFator = 10;
inline constexpr long kModulo = 11;
inline constexpr long kDigitoDoDez = 1;
static_assert(kModulo <= 11, "every remainder but 10 is a digit");

// The rule's last step: the digit of a weighted sum.
constexpr char DigitoDaSoma(long soma) {
    const long resto = (kFator * soma) % kModulo;
    return static_cast<char>('0' + (resto > 9 ? kDigitoDoDez : resto));
}

// The sums of one pass over some digits: `ponderada` with the rule's
// weights, `simples` the plain sum. The second pass over the same digits
// followed by the first check digit d weighs each of them one more and d
// kPesoDoUltimo, so its sum is ponderada + simples + kPesoDoUltimo * d: both
// check digits come from one scan, without building the longer text.
struct Somas {
    long ponderada = 0;
    long simples = 0;
};

// The largest weighted sum of n digits: n nines.
constexpr long MaiorPonderada(std::size_t n) {
    const auto pesos = static_cast<long>(n);
    return 9 * (pesos * kPesoDoUltimo + pesos * (pesos - 1) / 2);
}

// The digits of the sums of both passes over up to kTabelados digits, the
// second pass's one more included: a look-up in place of the division.
inline constexpr std::size_t kTabelados = 32;
inline constexpr auto kDigitosDasSomas = [] {
    std::array<char, MaiorPonderada(kTabelados + 1) + 1> digitos{};
    for (std::size_t soma = 0; soma < digitos.size(); ++soma) digitos[soma] = DigitoDaSoma(static_cast<long>(soma));
    return digitos;
}();

// Both check digits from the sums of the first pass over n digits.
constexpr std::array<char, 2> DigitosDasSomas(Somas somas, std::size_t n) {
    const auto digito = [n](long soma) {
        return n <= kTabelados ? kDigitosDasSomas[static_cast<std::size_t>(soma)] : DigitoDaSoma(soma);
    };
    const char primeiro = digito(somas.ponderada);
    return {primeiro, digito(somas.ponderada + somas.simples + kPesoDoUltimo * (primeiro - '0'))};
}

}  // namespace modulo11

// One check digit over the first `n` characters of the text, by the rule
// above. Fails naming the rightmost character among the first `n` that is
// not a decimal digit; a text shorter than `n` fails naming the missing
// character as an empty text.
std::variant<char, FalhaConversao> CalculaDigito(std::string_view texto, std::size_t n);

// Both check digits: the first over the `n` characters, the second over the
// `n` characters followed by the first. Fails as CalculaDigito does.
std::variant<std::string, FalhaConversao> CalculaDigitos(std::string_view texto, std::size_t n);

}  // namespace quilmera
