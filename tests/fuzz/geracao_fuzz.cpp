// SPDX-License-Identifier: MIT
// Generation: a number is always 37 characters in the seven groups of the
// parts, its last two the check digits of the 29 others; a failure names the
// rightmost non-digit of the composition.
#include "../desenho.h"
#include "digitos.h"
#include "fuzz.h"
#include "geracao.h"

// Cuts the input at line ends into the parts of a number, runs GeraMatricula on them and checks
// whichever of the three outcomes comes back against expectations rebuilt from the same parts.
// With too few line ends the remaining parts stay empty; with too many, the last part keeps the
// rest, so the index never passes the array.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dados, std::size_t tamanho) {
    const auto pedacos = Pedacos(ComoTexto(dados, tamanho), '\n', quilmera::kNumeroPartes);
    quilmera::TextosDasPartes partes{};
    for (std::size_t i = 0; i < pedacos.size(); ++i) partes[i] = pedacos[i];

    const quilmera::Geracao resultado = quilmera::GeraMatricula(partes);
    // Characters part by part: the bytes of two parts never make one.
    std::string composicao;
    std::vector<std::string_view> caracteres;
    for (const auto parte : partes) {
        composicao.append(parte);
        for (const auto caractere : Caracteres(parte)) caracteres.push_back(caractere);
    }

    if (const auto *recusa = std::get_if<quilmera::GeracaoRecusada>(&resultado)) {
        bool vazia = false;
        bool curta = false;
        // Widths are measured on what Aparado returns, while `composicao` holds the parts
        // untouched. A part that is too long also sets `curta`, and an empty one anywhere outranks
        // a wrong width.
        for (std::size_t i = 0; i < quilmera::kNumeroPartes; ++i) {
            const std::string_view aparado = quilmera::Aparado(partes[i]);
            vazia |= aparado.empty();
            curta |= quilmera::ContaCaracteres(aparado) != desenho::kPartes[i].largura;
        }
        FUZZ_CHECK(vazia || curta);
        FUZZ_CHECK(recusa->motivo == (vazia ? quilmera::GeracaoRecusada::Motivo::incompleta
                                            : quilmera::GeracaoRecusada::Motivo::parteCurta));
        return 0;
    }
    if (const auto *falha = std::get_if<quilmera::FalhaConversao>(&resultado)) {
        bool achou = false;
        const std::string_view entre29 = UltimoNaoDigito(caracteres, 29, achou);
        if (achou) {
            FUZZ_CHECK(falha->recusado == entre29);
        } else {
            FUZZ_CHECK(caracteres.size() != 29);
            // The call must stay left of `&&`, since it sets `achou` again. With fewer than 29
            // characters this scan would repeat the first and find nothing, so only a longer
            // composition passes.
            FUZZ_CHECK(falha->recusado == UltimoNaoDigito(caracteres, caracteres.size(), achou) && achou);
        }
        return 0;
    }
    const std::string &exibicao = std::get<quilmera::MatriculaGerada>(resultado).exibicao;
    // 29 characters, 2 check digits and 6 spaces make 37.
    FUZZ_CHECK(exibicao.size() == 37);
    FUZZ_CHECK(caracteres.size() == 29);
    // A limit of 8 lets one space too many show up as an eighth piece.
    const auto grupos = Pedacos(exibicao, ' ', 8);
    FUZZ_CHECK(grupos.size() == 7);
    std::string semBrancos;
    for (std::size_t i = 0; i < 7; ++i) {
        FUZZ_CHECK(grupos[i].size() == desenho::kGrupos[i]);
        for (const char c : grupos[i]) FUZZ_CHECK(c >= '0' && c <= '9');
        if (i < 6) semBrancos.append(grupos[i]);
    }
    FUZZ_CHECK(semBrancos == composicao);
    FUZZ_CHECK(std::get<std::string>(quilmera::CalculaDigitos(composicao, 29)) == grupos[6]);
    return 0;
}
