// SPDX-License-Identifier: MIT
#include "verificacao.h"

#include "digitos.h"
#include "textos.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace quilmera {

namespace {

// Eight bytes of text as one word whose lowest byte is the first character,
// on every byte order.
std::uint64_t Oito(const char *bytes) {
    std::uint64_t oito;
    std::memcpy(&oito, bytes, 8);
    if constexpr (std::endian::native == std::endian::big) oito = __builtin_bswap64(oito);
    return oito;
}

constexpr std::uint64_t kAltos = 0x8080808080808080ull;
constexpr std::uint64_t kZeros = 0x3030303030303030ull;

// The high bit of each byte of x that is no decimal digit: a byte b below
// 0x80 is a digit when b + 0x46 stays below 0x80 (b is at most '9') and
// b + 0x50 does not (b is at least '0').
std::uint64_t NaoDigitos(std::uint64_t x) {
    return (x | (x + 0x4646464646464646ull) | ~(x + 0x5050505050505050ull)) & kAltos;
}

// For the digit values held in the bytes of d (each 0 to 9), the first in the
// lowest byte: their plain sum, and the sum of each weighed by its place in
// the word (0 for the first, 7 for the last). Each fits the top byte of the
// product, and the bytes below it stay under 256, so nothing carries into it.
struct Somas {
    long simples;
    long porLugar;
};
Somas SomasDoOito(std::uint64_t d) {
    return {static_cast<long>((d * 0x0101010101010101ull) >> 56),
            static_cast<long>((d * 0x0001020304050607ull) >> 56)};
}

char DigitoDaSoma(long soma) {
    const long resto = (10 * soma) % 11;
    return static_cast<char>('0' + (resto == 10 ? 1 : resto));
}

}  // namespace

std::optional<ResultadoVerificacao> VerificacaoRapida(std::string_view matricula, std::string_view digito) {
    if (matricula.size() != kDigitosVerificados) return std::nullopt;
    const char *t = matricula.data();
    // Bytes 0-7, 8-15, 16-23, and 22-29 of which the last six are new.
    const std::uint64_t a = Oito(t), b = Oito(t + 8), c = Oito(t + 16), d = Oito(t + 22);
    if (NaoDigitos(a) | NaoDigitos(b) | NaoDigitos(c) | NaoDigitos(d)) return std::nullopt;
    // The character at place i (from 0) weighs 31 - i, so a word starting at
    // place k adds (31 - k) * simples - porLugar.
    const Somas sa = SomasDoOito(a - kZeros), sb = SomasDoOito(b - kZeros), sc = SomasDoOito(c - kZeros),
                sd = SomasDoOito((d - kZeros) >> 16);
    const long ponderada = 31 * sa.simples - sa.porLugar + 23 * sb.simples - sb.porLugar + 15 * sc.simples -
                           sc.porLugar + 7 * sd.simples - sd.porLugar;
    const long simples = sa.simples + sb.simples + sc.simples + sd.simples;
    // The second digit weighs the 30 characters one more each and the first digit 2.
    const char primeiro = DigitoDaSoma(ponderada);
    const char segundo = DigitoDaSoma(ponderada + simples + 2 * (primeiro - '0'));
    const bool valida = digito.size() == 2 && digito[0] == primeiro && digito[1] == segundo;
    return ResultadoVerificacao{valida, valida ? textos::kValido : textos::kNaoIdentificado};
}

Verificacao VerificaMatriculaGeral(std::string_view matricula, std::string_view digito) {
    if (ContaCaracteres(matricula) < kDigitosVerificados) return MatriculaCurta{textos::kPreenchaMatricula};
    auto esperado = CalculaDigitos(matricula, kDigitosVerificados);
    if (auto *falha = std::get_if<FalhaConversao>(&esperado)) return std::move(*falha);
    if (std::get<std::string>(esperado) == digito) return ResultadoVerificacao{true, textos::kValido};
    return ResultadoVerificacao{false, textos::kNaoIdentificado};
}

Verificacao VerificaMatricula(std::string_view matricula, std::string_view digito) {
    if (const auto rapida = VerificacaoRapida(matricula, digito)) return *rapida;
    return VerificaMatriculaGeral(matricula, digito);
}

}  // namespace quilmera
