// SPDX-License-Identifier: MIT
// Leaving a part field: a new text is always the old one with zeros in front,
// of the part's width; a message is one of the part's own; a failure names
// the whole text.
#include "fuzz.h"
#include "partes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dados, std::size_t tamanho) {
    if (tamanho == 0) return 0;
    const auto parte = static_cast<quilmera::Parte>(dados[0] % quilmera::kNumeroPartes);
    const quilmera::DefinicaoParte &definicao = quilmera::DefinicaoDe(parte);
    const std::string_view texto = ComoTexto(dados + 1, tamanho - 1);

    const quilmera::Normalizacao resultado = quilmera::NormalizaParte(parte, texto);
    if (const auto *novo = std::get_if<quilmera::NovoTexto>(&resultado)) {
        FUZZ_CHECK(definicao.aoSair == quilmera::AoSair::preenche);
        FUZZ_CHECK(quilmera::ContaCaracteres(novo->texto) == definicao.largura);
        FUZZ_CHECK(novo->texto.size() > texto.size());
        FUZZ_CHECK(std::string_view(novo->texto).substr(novo->texto.size() - texto.size()) == texto);
        FUZZ_CHECK(novo->texto.find_first_not_of('0') >= novo->texto.size() - texto.size());
    } else if (const auto *aviso = std::get_if<quilmera::AvisoParte>(&resultado)) {
        FUZZ_CHECK(!aviso->mensagem.empty());
        FUZZ_CHECK(aviso->mensagem == definicao.mensagemZero || aviso->mensagem == definicao.mensagemLargura);
    } else if (const auto *falha = std::get_if<quilmera::FalhaConversao>(&resultado)) {
        FUZZ_CHECK(falha->recusado == texto);
        FUZZ_CHECK(std::holds_alternative<quilmera::FalhaConversao>(quilmera::ConverteInteiro(texto)));
    } else {
        FUZZ_CHECK(std::holds_alternative<quilmera::NadaAFazer>(resultado));
    }
    return 0;
}
