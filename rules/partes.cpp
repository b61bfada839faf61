// SPDX-License-Identifier: MIT
#include "partes.h"

namespace quilmera {

// Turns the text left in a part field into one outcome, testing in order the fixed part, a zero or
// blank value, and the length.
Normalizacao NormalizaParte(Parte parte, std::string_view texto) {
    const DefinicaoParte &definicao = DefinicaoDe(parte);
    if (definicao.aoSair == AoSair::nada) return NadaAFazer{};

    const std::size_t comprimento = ContaCaracteres(texto);
    std::int32_t valor = 0;
    if (!Aparado(texto).empty()) {
        auto convertido = ConverteInteiro(texto);
        if (auto *falha = std::get_if<FalhaConversao>(&convertido)) return std::move(*falha);
        valor = std::get<std::int32_t>(convertido);
    }
    if (valor == 0) return AvisoParte{definicao.mensagemZero};
    if (comprimento == definicao.largura) return NadaAFazer{};

    if (definicao.aoSair == AoSair::avisaLargura) return AvisoParte{definicao.mensagemLargura};
    if (comprimento > definicao.largura) return NadaAFazer{};
    // Equal and longer lengths have already returned, so the subtraction cannot wrap; "12" in a
    // width of 3 gets one zero and becomes "012".
    std::string preenchido(definicao.largura - comprimento, '0');
    preenchido.append(texto);
    return NovoTexto{std::move(preenchido)};
}

}  // namespace quilmera
