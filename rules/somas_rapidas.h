// SPDX-License-Identifier: MIT
// The check-digit rule's one fast form: the sums of a pass over 8 to 32
// ASCII digits, eight at a time and without a branch per character. It only
// adds; the weights and the last step are the rule's, in digitos.h, and
// CalculaDigitos's plain loop is its reference.
#pragma once

#include "digitos.h"
#include "oito_bytes.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace quilmera::modulo11 {

namespace rapida {

// The longest text the fast form adds up: four words. The digits of its
// sums are looked up, not divided.
inline constexpr std::size_t kMaisLonga = 32;
static_assert(kMaisLonga <= kTabelados, "the digit of every sum of the fast form is in the table");

// Lanes of 16 bits holding the bytes of a word two by two: the even bytes
// and the odd ones.
inline constexpr std::uint64_t kPares = 0x00FF00FF00FF00FFull;

// The plain sum of the bytes of x, which must stay below 2^16.
constexpr long SomaDosBytes(std::uint64_t x) {
    return static_cast<long>((((x & kPares) + ((x >> 8) & kPares)) * 0x0001000100010001ull) >> 48);
}

// The sum of the bytes of x, byte j (from the lowest) weighing 7 - j, plus
// 8 times the plain sum of the bytes of y: the top lane of each product
// gathers the lanes weighed by its multiplier's lanes in reverse.
constexpr long SomaDecrescenteMaisOito(std::uint64_t x, std::uint64_t y) {
    constexpr std::uint64_t kPesosPares = 0x0007000500030001ull;    // bytes 0, 2, 4, 6 weigh 7, 5, 3, 1
    constexpr std::uint64_t kPesosImpares = 0x0006000400020000ull;  // bytes 1, 3, 5, 7 weigh 6, 4, 2, 0
    return static_cast<long>(((x & kPares) * kPesosPares + ((x >> 8) & kPares) * kPesosImpares +
                              ((y & kPares) + ((y >> 8) & kPares)) * 0x0008000800080008ull) >> 48);
}

// What the sums below hold at most, a digit being at most 9: a byte of the
// words added up gets one digit from each word, a byte of the words added
// with their counts (the whole words only) 1 + 2 + … + kInteiras.
inline constexpr std::size_t kPalavras = (kMaisLonga + 7) / 8;
inline constexpr std::size_t kInteiras = kMaisLonga / 8;
inline constexpr long kMaiorByteSomado = 9 * kPalavras;
inline constexpr long kMaiorByteContado = 9 * kInteiras * (kInteiras + 1) / 2;
static_assert(kMaiorByteSomado < 256 && kMaiorByteContado < 256, "no byte of a sum carries into the next");
static_assert(28 * kMaiorByteSomado + 8 * 8 * kMaiorByteContado < 65536,
              "no lane of SomaDecrescenteMaisOito carries into the next");

}  // namespace rapida

// The sums of the n bytes at `texto` when every one is an ASCII digit, and
// nothing otherwise; n from 8 to rapida::kMaisLonga. Reads those n bytes
// alone. Inline, so that with n known the loop unrolls.
inline std::optional<Somas> SomasRapidas(const char *texto, std::size_t n) {
    using namespace rapida;
    // Word q (from 0) holds characters 8q to 8q + 7; the last, when n is no
    // multiple of eight, the r = n mod 8 characters left, in its low bytes.
    // Its byte j, character 8q + j of n, weighs
    //   kPesoDoUltimo + n - 1 - 8q - j = (7 - j) + 8 (w - q) + c,
    // w the number of whole words and c = kPesoDoUltimo + r - 8. So the
    // weighted sum is the decreasing sum of the words added up, plus 8 times
    // the plain sum of the whole words each added w - q times, plus c times
    // the plain sum.
    const std::size_t inteiras = n / 8, resto = n % 8;
    std::uint64_t fora = 0, somadas = 0, contadas = 0;
    for (std::size_t q = 0; q < inteiras; ++q) {
        const std::uint64_t digitos = oito::Le(texto + 8 * q) - oito::kZeros;
        fora |= oito::NaoDigitos(digitos);
        somadas += digitos;
        contadas += somadas;
    }
    if (resto) {
        // The last eight bytes, of which the low 8 - r were added already.
        const std::uint64_t digitos = oito::Le(texto + n - 8) - oito::kZeros;
        fora |= oito::NaoDigitos(digitos);
        somadas += digitos >> (8 * (8 - resto));
    }
    if (fora) return std::nullopt;
    const long simples = SomaDosBytes(somadas);
    const long ajuste = kPesoDoUltimo + static_cast<long>(resto) - 8;
    return Somas{SomaDecrescenteMaisOito(somadas, contadas) + ajuste * simples, simples};
}

}  // namespace quilmera::modulo11
