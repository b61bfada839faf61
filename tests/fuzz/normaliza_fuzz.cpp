// SPDX-License-Identifier: MIT
// Leaving a part field: a new text is always the old one with zeros in front,
// of the part's width; a message is one of the part's own in the design;
// a failure names the whole text; nothing to do only for the fixed part and
// for a non-zero value at the width (or, in a padded part, beyond it).
#include "../desenho.h"
#include "fuzz.h"
#include "partes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dados, std::size_t tamanho) {
    if (tamanho == 0) return 0;
    const auto parte = static_cast<quilmera::Parte>(dados[0] % quilmera::kNumeroPartes);
    const desenho::Parte &doDesenho = desenho::kPartes[static_cast<std::size_t>(parte)];
    const bool preenche = doDesenho.editavel && !doDesenho.mensagemLargura;
    const std::string_view texto = ComoTexto(dados + 1, tamanho - 1);

    const quilmera::Normalizacao resultado = quilmera::NormalizaParte(parte, texto);
    // The fixed part: nothing at all, whatever its text.
    FUZZ_CHECK(doDesenho.editavel || std::holds_alternative<quilmera::NadaAFazer>(resultado));
    if (const auto *novo = std::get_if<quilmera::NovoTexto>(&resultado)) {
        FUZZ_CHECK(preenche);
        FUZZ_CHECK(quilmera::ContaCaracteres(novo->texto) == doDesenho.largura);
        FUZZ_CHECK(novo->texto.size() > texto.size());
        FUZZ_CHECK(std::string_view(novo->texto).substr(novo->texto.size() - texto.size()) == texto);
        FUZZ_CHECK(novo->texto.find_first_not_of('0') >= novo->texto.size() - texto.size());
    } else if (const auto *aviso = std::get_if<quilmera::AvisoParte>(&resultado)) {
        FUZZ_CHECK(!aviso->mensagem.empty());
        const auto deles = [&](const char *mensagem) { return mensagem && aviso->mensagem == mensagem; };
        FUZZ_CHECK(deles(doDesenho.mensagemZero) || deles(doDesenho.mensagemLargura));
    } else if (const auto *falha = std::get_if<quilmera::FalhaConversao>(&resultado)) {
        FUZZ_CHECK(falha->recusado == texto);
        FUZZ_CHECK(std::holds_alternative<quilmera::FalhaConversao>(quilmera::ConverteInteiro(texto)));
    } else {
        FUZZ_CHECK(std::holds_alternative<quilmera::NadaAFazer>(resultado));
        if (doDesenho.editavel) {
            const auto valor = quilmera::ConverteInteiro(texto);
            FUZZ_CHECK(std::holds_alternative<std::int32_t>(valor) && std::get<std::int32_t>(valor) != 0);
            const std::size_t caracteres = quilmera::ContaCaracteres(texto);
            FUZZ_CHECK(caracteres == doDesenho.largura || (preenche && caracteres > doDesenho.largura));
        }
    }
    return 0;
}
