// SPDX-License-Identifier: MIT
// Verification's fast path: wherever it answers it answers as the general
// rule does, and it answers exactly for 30 ASCII digits.
#include "fuzz.h"
#include "verificacao.h"

// Splits the input at a zero byte into matricula and digito and puts both through the fast path,
// the general rule and the combined entry. The general result is the yardstick: the combined one
// must hold the same alternative with the same contents, and the fast one must agree where it is
// present. Without a second piece, digito is empty.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dados, std::size_t tamanho) {
    const auto pedacos = Pedacos(ComoTexto(dados, tamanho), '\0', 2);
    const std::string_view matricula = pedacos[0];
    const std::string_view digito = pedacos.size() > 1 ? pedacos[1] : std::string_view();

    bool trintaDigitos = matricula.size() == 30;
    for (const char c : matricula) trintaDigitos &= c >= '0' && c <= '9';
    const auto rapida = quilmera::VerificacaoRapida(matricula, digito);
    FUZZ_CHECK(rapida.has_value() == trintaDigitos);

    const quilmera::Verificacao geral = quilmera::VerificaMatriculaGeral(matricula, digito);
    const quilmera::Verificacao escolhida = quilmera::VerificaMatricula(matricula, digito);
    // The indexes are compared first, because the std::get calls below throw when escolhida holds
    // another alternative than geral.
    FUZZ_CHECK(escolhida.index() == geral.index());
    if (const auto *r = std::get_if<quilmera::ResultadoVerificacao>(&geral)) {
        FUZZ_CHECK(std::get<quilmera::ResultadoVerificacao>(escolhida).valida == r->valida);
        FUZZ_CHECK(std::get<quilmera::ResultadoVerificacao>(escolhida).legenda == r->legenda);
        if (rapida) {
            FUZZ_CHECK(rapida->valida == r->valida);
            FUZZ_CHECK(rapida->legenda == r->legenda);
        }
    } else {
        FUZZ_CHECK(!rapida);
        if (const auto *f = std::get_if<quilmera::FalhaConversao>(&geral))
            FUZZ_CHECK(std::get<quilmera::FalhaConversao>(escolhida) == *f);
    }
    return 0;
}
