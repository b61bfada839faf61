// SPDX-License-Identifier: MIT
// The integer conversion against an independent model of its grammar: a
// regular expression for the accepted forms, and the range checked on the
// digits' value.
#include "fuzz.h"

#include <optional>
#include <regex>

namespace {

// The value of a magnitude written in `base` with these digits, or nothing
// when it has too many digits to be any 32-bit value.
std::optional<std::uint64_t> Magnitude(const std::string &digitos, int base) {
    const std::size_t primeiro = digitos.find_first_not_of('0');
    if (primeiro == std::string::npos) return 0;
    if (digitos.size() - primeiro > 12) return std::nullopt;
    return std::stoull(digitos.substr(primeiro), nullptr, base);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dados, std::size_t tamanho) {
    const std::string texto(ComoTexto(dados, tamanho));
    static const std::regex gramatica("^ *([+-]?)(?:([$xX]|0[xX])([0-9A-Fa-f]+)|([0-9]+))$");
    std::smatch partes;
    bool aceito = std::regex_match(texto, partes, gramatica);
    std::int64_t esperado = 0;
    if (aceito) {
        const bool negativo = partes[1] == "-";
        const bool hexadecimal = partes[2].matched;
        const std::optional<std::uint64_t> magnitude =
            Magnitude(hexadecimal ? partes[3].str() : partes[4].str(), hexadecimal ? 16 : 10);
        aceito = magnitude && *magnitude <= (negativo ? 2147483648ull : 2147483647ull);
        if (aceito)
            esperado = negativo ? -static_cast<std::int64_t>(*magnitude) : static_cast<std::int64_t>(*magnitude);
    }

    const auto resultado = quilmera::ConverteInteiro(texto);
    if (aceito) {
        FUZZ_CHECK(std::holds_alternative<std::int32_t>(resultado));
        FUZZ_CHECK(std::get<std::int32_t>(resultado) == esperado);
    } else {
        FUZZ_CHECK(std::holds_alternative<quilmera::FalhaConversao>(resultado));
        FUZZ_CHECK(std::get<quilmera::FalhaConversao>(resultado).recusado == texto);
    }
    return 0;
}
