// SPDX-License-Identifier: MIT
// Check digits: both digits are what the two passes of CalculaDigito give, or
// the failure names the rightmost non-digit among the first n characters.
#include "digitos.h"
#include "fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dados, std::size_t tamanho) {
    if (tamanho == 0) return 0;
    const std::size_t n = dados[0] % 40;
    const std::string_view texto = ComoTexto(dados + 1, tamanho - 1);
    const auto caracteres = Caracteres(texto);

    const auto resultado = quilmera::CalculaDigitos(texto, n);
    // One digit alone is the first of the two, or the same failure.
    const auto um = quilmera::CalculaDigito(texto, n);
    FUZZ_CHECK(um.index() == resultado.index());
    if (const auto *digito = std::get_if<char>(&um)) FUZZ_CHECK(*digito == std::get<std::string>(resultado)[0]);
    else FUZZ_CHECK(std::get<quilmera::FalhaConversao>(um) == std::get<quilmera::FalhaConversao>(resultado));
    bool achou = false;
    const std::string_view naoDigito = UltimoNaoDigito(caracteres, n, achou);
    if (caracteres.size() < n) {
        // Missing characters fail too; what is named then is a character of
        // the text or the empty text.
        FUZZ_CHECK(std::holds_alternative<quilmera::FalhaConversao>(resultado));
        const std::string &recusado = std::get<quilmera::FalhaConversao>(resultado).recusado;
        FUZZ_CHECK(recusado.empty() || texto.find(recusado) != std::string_view::npos);
        return 0;
    }
    if (achou) {
        FUZZ_CHECK(std::holds_alternative<quilmera::FalhaConversao>(resultado));
        FUZZ_CHECK(std::get<quilmera::FalhaConversao>(resultado).recusado == naoDigito);
        return 0;
    }
    FUZZ_CHECK(std::holds_alternative<std::string>(resultado));
    const std::string &digitos = std::get<std::string>(resultado);
    FUZZ_CHECK(digitos.size() == 2 && EhDigito(digitos.substr(0, 1)) && EhDigito(digitos.substr(1, 1)));

    // The definition: weights 2, 3, … from the right; r = 10·sum mod 11; 10 gives 1.
    const auto digito = [](std::string_view numeros) {
        long soma = 0;
        long peso = 2;
        for (std::size_t i = numeros.size(); i-- > 0; ++peso) soma += peso * (numeros[i] - '0');
        const long resto = 10 * soma % 11;
        return static_cast<char>('0' + (resto == 10 ? 1 : resto));
    };
    const std::string primeiros(quilmera::PrimeirosCaracteres(texto, n));
    FUZZ_CHECK(digitos[0] == digito(primeiros));
    FUZZ_CHECK(digitos[1] == digito(primeiros + digitos[0]));
    return 0;
}
