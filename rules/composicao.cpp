// SPDX-License-Identifier: MIT
#include "composicao.h"

#include <string>

namespace quilmera {

// Fills the eight part texts in table order, stopping at the first warning or conversion failure,
// then passes them to GeraMatricula and turns whichever outcome it gives into a Composicao.
Composicao CompoeMatricula(const PartesEditaveis &editaveis) {
    std::array<std::string, kNumeroPartes> textos;
    // Moves only on editable rows: atribuicao, row 2, takes no input, so anoRegistro, row 3, reads
    // editaveis[2].
    std::size_t proxima = 0;
    for (const DefinicaoParte &definicao : kPartes) {
        std::string &texto = textos[static_cast<std::size_t>(definicao.parte)];
        if (!Editavel(definicao)) {
            texto = definicao.fixo;
            continue;
        }
        texto = editaveis[proxima++];  // one text for each editable row, by its type
        Normalizacao normalizada = NormalizaParte(definicao.parte, texto);
        // NadaAFazer matches none of these three tests, so the text stays as typed.
        if (auto *novo = std::get_if<NovoTexto>(&normalizada)) texto = std::move(novo->texto);
        if (auto *aviso = std::get_if<AvisoParte>(&normalizada)) return *aviso;
        if (auto *falha = std::get_if<FalhaConversao>(&normalizada)) return std::move(*falha);
    }
    // These views point into textos, which must stay alive and unchanged until GeraMatricula
    // returns.
    TextosDasPartes partes;
    for (std::size_t i = 0; i < kNumeroPartes; ++i) partes[i] = textos[i];
    Geracao geracao = GeraMatricula(partes);
    if (auto *gerada = std::get_if<MatriculaGerada>(&geracao)) return std::move(*gerada);
    if (auto *recusa = std::get_if<GeracaoRecusada>(&geracao)) return *recusa;
    return std::move(std::get<FalhaConversao>(geracao));
}

}  // namespace quilmera
