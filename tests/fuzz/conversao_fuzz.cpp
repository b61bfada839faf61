// The integer conversion against an independent model of its grammar: a
// regular expression for the accepted forms, and the range checked on the
// digits' text.
#include "fuzz.h"

#include <regex>

namespace {

// Whether a magnitude written in `base` with these digits lies at or below `limite`.
bool CabeAte(std::string digitos, int base, std::uint64_t limite) {
    const std::size_t primeiro = digitos.find_first_not_of('0');
    digitos = primeiro == std::string::npos ? "0" : digitos.substr(primeiro);
    if (digitos.size() > 12) return false;
    const std::uint64_t valor = std::stoull(digitos, nullptr, base);
    return valor <= limite;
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
        const std::string digitos = hexadecimal ? partes[3].str() : partes[4].str();
        const int base = hexadecimal ? 16 : 10;
        aceito = CabeAte(digitos, base, negativo ? 2147483648ull : 2147483647ull);
        if (aceito) {
            const std::size_t primeiro = digitos.find_first_not_of('0');
            const std::uint64_t magnitude =
                primeiro == std::string::npos ? 0 : std::stoull(digitos.substr(primeiro), nullptr, base);
            esperado = negativo ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
        }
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
