// SPDX-License-Identifier: MIT
// The verification of an entered number: its first 30 characters against the
// two check digits typed beside them.
#pragma once

#include "conversao.h"
#include "oito_bytes.h"
#include "textos.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

namespace quilmera {

inline constexpr std::size_t kDigitosVerificados = 30;

// Fewer than 30 characters: the page asks for a complete number, then empties
// both fields.
struct MatriculaCurta {
    std::string_view mensagem;
};

// The check digits agree (valida) or not, with the verdict's caption.
struct ResultadoVerificacao {
    bool valida = false;
    std::string_view legenda;
};

using Verificacao = std::variant<MatriculaCurta, ResultadoVerificacao, FalhaConversao>;

// Compares the check digits of the first 30 characters of `matricula` with
// `digito`, exactly: no trimming, no padding, no numeric comparison. The
// common entry, exactly 30 ASCII digits, takes VerificacaoRapida; any other
// text the general rule, VerificaMatriculaGeral. Both give the same answer.
Verificacao VerificaMatricula(std::string_view matricula, std::string_view digito);

// The common entry alone, recognised by fixed positions: `matricula` of
// exactly 30 bytes, each an ASCII digit. Its verdict, or nothing for any
// other text. The two check digits are compared as two characters. Defined
// below, in the header, so that a loop over many lines inlines it.
std::optional<ResultadoVerificacao> VerificacaoRapida(std::string_view matricula, std::string_view digito);

// The general rule for any text: characters counted, the check digits
// computed by CalculaDigitos.
Verificacao VerificaMatriculaGeral(std::string_view matricula, std::string_view digito);

// ---- The fast path ----

namespace rapida {

using oito::kZeros;
using oito::NaoDigitos;

// Lanes of 16 bits holding the bytes of a word two by two: the even bytes
// and the odd ones, added. Digit values (0 to 9) summed over a few words
// stay far below 2^16 a lane, so the products below never carry from one
// lane into the next.
constexpr std::uint64_t kPares = 0x00FF00FF00FF00FFull;

// The plain sum of the bytes of x (each at most 255 / 8).
constexpr long SomaDosBytes(std::uint64_t x) {
    return static_cast<long>((((x & kPares) + ((x >> 8) & kPares)) * 0x0001000100010001ull) >> 48);
}

// The sum of the bytes of x, byte j (from the lowest) weighing 7 - j, plus
// 8 times the plain sum of the bytes of y (each at most 54): the top lane of
// each product gathers the lanes weighed by its multiplier's lanes in
// reverse, and no lane passes 36 × 28 + 8 × 432.
constexpr long SomaDecrescenteMaisOito(std::uint64_t x, std::uint64_t y) {
    constexpr std::uint64_t kPesosPares = 0x0007000500030001ull;    // bytes 0, 2, 4, 6 weigh 7, 5, 3, 1
    constexpr std::uint64_t kPesosImpares = 0x0006000400020000ull;  // bytes 1, 3, 5, 7 weigh 6, 4, 2, 0
    return static_cast<long>(((x & kPares) * kPesosPares + ((x >> 8) & kPares) * kPesosImpares +
                              ((y & kPares) + ((y >> 8) & kPares)) * 0x0008000800080008ull) >> 48);
}

// The check digit of a weighted sum: r = (10 * sum) mod 11, and 10 gives 1.
// The sums of 30 digits stay below kMaiorSoma: a table instead of a division.
inline constexpr std::size_t kMaiorSoma = 9 * (2 + 31) * 30 / 2 + 9 * 30 + 2 * 9 + 1;
inline constexpr auto kDigitoDaSoma = [] {
    std::array<char, kMaiorSoma> digitos{};
    for (std::size_t soma = 0; soma < kMaiorSoma; ++soma) {
        const std::size_t resto = (10 * soma) % 11;
        digitos[soma] = static_cast<char>('0' + (resto == 10 ? 1 : resto));
    }
    return digitos;
}();

}  // namespace rapida

inline std::optional<ResultadoVerificacao> VerificacaoRapida(std::string_view matricula, std::string_view digito) {
    using namespace rapida;
    if (matricula.size() != kDigitosVerificados) return std::nullopt;
    const char *t = matricula.data();
    // Bytes 0-7, 8-15, 16-23, and 22-29 of which the last six are new.
    const std::uint64_t a = oito::Le(t), b = oito::Le(t + 8), c = oito::Le(t + 16), d = oito::Le(t + 22);
    const std::uint64_t da = a - kZeros, db = b - kZeros, dc = c - kZeros, dd0 = d - kZeros;
    if (NaoDigitos(da) | NaoDigitos(db) | NaoDigitos(dc) | NaoDigitos(dd0)) return std::nullopt;
    // The character at place i (from 0) weighs 31 - i: the word starting at
    // place k weighs its byte j (31 - k) - j, that is 7 - j plus 24, 16, 8
    // or 0 for each of its digits. So the weighted sum is the decreasing sum
    // of the four words added, plus 8 times the plain sum of 3a + 2b + c.
    const std::uint64_t dd = dd0 >> 16;
    const std::uint64_t tres = da + db + dc, quatro = tres + dd;  // bytes at most 27 and 36
    const long ponderada = SomaDecrescenteMaisOito(quatro, tres + (da + db) + da);
    const long simples = SomaDosBytes(quatro);
    // The second digit weighs the 30 characters one more each and the first digit 2.
    const char primeiro = kDigitoDaSoma[static_cast<std::size_t>(ponderada)];
    const char segundo = kDigitoDaSoma[static_cast<std::size_t>(ponderada + simples + 2 * (primeiro - '0'))];
    const bool valida = digito.size() == 2 && digito[0] == primeiro && digito[1] == segundo;
    return ResultadoVerificacao{valida, valida ? textos::kValido : textos::kNaoIdentificado};
}

}  // namespace quilmera
