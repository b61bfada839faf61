// SPDX-License-Identifier: MIT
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

    // The characters are read part by part, so that the bytes at the end of
    // one part and the start of the next never make one character. The
    // failure names the rightmost non-digit among the first 29 characters;
    // should blanks at a part's ends push characters past the 29th, the
    // rightmost non-digit of them all, since a number is only ever 29 digits.
    std::string composicao;
    std::string exibicao;
    std::size_t caracteres = 0;
    std::string_view naoDigitoEntre29;
    std::string_view naoDigito;
    for (std::size_t i = 0; i < kNumeroPartes; ++i) {
        const std::string_view parte = partes[i];
        for (std::size_t j = 0; j < parte.size(); ++caracteres) {
            const std::size_t tamanho = TamanhoDoCaractere(parte, j);
            const std::string_view caractere = parte.substr(j, tamanho);
            j += tamanho;
            if (tamanho == 1 && caractere[0] >= '0' && caractere[0] <= '9') continue;
            naoDigito = caractere;
            if (caracteres < kDigitosComposicao) naoDigitoEntre29 = caractere;
        }
        composicao.append(parte);
        exibicao.append(kPartes[i].separador).append(parte);
    }
    if (!naoDigitoEntre29.empty()) return FalhaConversao{std::string(naoDigitoEntre29)};
    if (caracteres != kDigitosComposicao) return FalhaConversao{std::string(naoDigito)};
    auto digitos = CalculaDigitos(composicao, kDigitosComposicao);
    if (auto *falha = std::get_if<FalhaConversao>(&digitos)) return std::move(*falha);
    exibicao.append(" ").append(std::get<std::string>(digitos));
    return MatriculaGerada{std::move(exibicao)};
}

}  // namespace quilmera
