#include "geracao.h"

#include "digitos.h"

namespace quilmera {

namespace {

bool AlgumaParte(const TextosDasPartes &partes, bool (*recusa)(const DefinicaoParte &, std::string_view)) {
    for (std::size_t i = 0; i < kNumeroPartes; ++i)
        if (recusa(kPartes[i], Aparado(partes[i]))) return true;
    return false;
}

}  // namespace

Geracao GeraMatricula(const TextosDasPartes &partes) {
    if (AlgumaParte(partes, [](const DefinicaoParte &, std::string_view aparado) { return aparado.empty(); }))
        return GeracaoRecusada{GeracaoRecusada::Motivo::incompleta, textos::kGerador, textos::kTodosOsCampos};
    if (AlgumaParte(partes, [](const DefinicaoParte &definicao, std::string_view aparado) {
            return ContaCaracteres(aparado) != definicao.largura;
        }))
        return GeracaoRecusada{GeracaoRecusada::Motivo::parteCurta, textos::kGerador, textos::kPreenchaMaximo};

    std::string composicao;
    std::string exibicao;
    for (std::size_t i = 0; i < kNumeroPartes; ++i) {
        composicao.append(partes[i]);
        exibicao.append(kPartes[i].separador).append(partes[i]);
    }
    auto digitos = CalculaDigitos(composicao, kDigitosComposicao);
    if (auto *falha = std::get_if<FalhaConversao>(&digitos)) return std::move(*falha);
    // Blanks at a part's ends can push characters past the 29th; they are no
    // digits, and a number is never made of anything but 29 digits.
    if (const std::size_t caracteres = ContaCaracteres(composicao); caracteres != kDigitosComposicao) {
        auto todos = CalculaDigito(composicao, caracteres);
        if (auto *falha = std::get_if<FalhaConversao>(&todos)) return std::move(*falha);
    }

    exibicao.append(" ").append(std::get<std::string>(digitos));
    return MatriculaGerada{std::move(exibicao)};
}

}  // namespace quilmera
