// SPDX-License-Identifier: MIT
// Verification: one of its four outcomes, each exactly when the rules say.
#include "digitos.h"
#include "fuzz.h"
#include "verificacao.h"

// Splits the input into matricula and digito and predicts the outcome by its own count of
// characters. The order of the cases matters: too few characters first, then a character that is
// no digit, then the comparison of the digits. The first two return, so the last can take the text
// out of CalculaDigitos without asking whether it failed.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dados, std::size_t tamanho) {
    const auto pedacos = Pedacos(ComoTexto(dados, tamanho), '\0', 2);
    const std::string_view matricula = pedacos[0];
    const std::string_view digito = pedacos.size() > 1 ? pedacos[1] : std::string_view();
    const auto caracteres = Caracteres(matricula);

    const quilmera::Verificacao resultado = quilmera::VerificaMatricula(matricula, digito);
    if (caracteres.size() < 30) {
        FUZZ_CHECK(std::holds_alternative<quilmera::MatriculaCurta>(resultado));
        FUZZ_CHECK(std::get<quilmera::MatriculaCurta>(resultado).mensagem == "Preencha a matrícula corretamente");
        return 0;
    }
    bool achou = false;
    const std::string_view naoDigito = UltimoNaoDigito(caracteres, 30, achou);
    if (achou) {
        FUZZ_CHECK(std::holds_alternative<quilmera::FalhaConversao>(resultado));
        FUZZ_CHECK(std::get<quilmera::FalhaConversao>(resultado).recusado == naoDigito);
        return 0;
    }
    FUZZ_CHECK(std::holds_alternative<quilmera::ResultadoVerificacao>(resultado));
    const auto &veredito = std::get<quilmera::ResultadoVerificacao>(resultado);
    const auto esperado = quilmera::CalculaDigitos(matricula, 30);
    // The texts must match whole: a blank or an extra character in digito makes it invalid.
    const bool igual = std::get<std::string>(esperado) == digito;
    FUZZ_CHECK(veredito.valida == igual);
    if (igual) {
        FUZZ_CHECK(veredito.legenda == "Válido.");
    } else {
        FUZZ_CHECK(veredito.legenda == "Não identificado.");
    }
    return 0;
}
