// SPDX-License-Identifier: MIT
// The eight parts of a registration number: the part table, the keys a part
// field accepts, and what leaving a part field does to its text.
#pragma once

#include "conversao.h"
#include "textos.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

namespace quilmera {

// In composition order, which is also the order on the page and of the Tab key.
enum class Parte { cns, acervo, atribuicao, anoRegistro, tipoLivro, numeroLivro, numeroFolha, numeroTermo };

// What leaving the part's field does to a non-zero text of the wrong length.
enum class AoSair {
    preenche,       // zeros in front, up to the width
    avisaLargura,   // the width message; the text stays
    nada,           // the fixed part: nothing at all
};

struct DefinicaoParte {
    Parte parte;
    std::size_t largura;               // digits in the number; the field's length limit
    AoSair aoSair;
    std::string_view mensagemZero;     // empty or zero value
    std::string_view mensagemLargura;  // wrong length, for AoSair::avisaLargura
    std::string_view fixo;             // the text of a fixed part, else empty
    std::string_view separador;        // what stands before the part in the shown number
};

inline constexpr std::array<DefinicaoParte, 8> kPartes{{
    {Parte::cns, 6, AoSair::preenche, textos::kZeroCns, {}, {}, ""},
    {Parte::acervo, 2, AoSair::preenche, textos::kZeroAcervo, {}, {}, ""},
    {Parte::atribuicao, 2, AoSair::nada, {}, {}, textos::kAtribuicaoFixa, ""},
    {Parte::anoRegistro, 4, AoSair::avisaLargura,
     textos::kZeroAnoRegistro, textos::kLarguraAnoRegistro, {}, " "},
    {Parte::tipoLivro, 1, AoSair::avisaLargura, textos::kZeroTipoLivro,
     textos::kLarguraTipoLivro, {}, " "},
    {Parte::numeroLivro, 4, AoSair::preenche, textos::kZeroNumeroLivro,
     {}, {}, " "},
    {Parte::numeroFolha, 3, AoSair::preenche, textos::kZeroNumeroFolha,
     {}, {}, " "},
    {Parte::numeroTermo, 7, AoSair::preenche, textos::kZeroNumeroTermo,
     {}, {}, " "},
}};

inline constexpr std::size_t kNumeroPartes = kPartes.size();

constexpr std::size_t LarguraTotal() {
    std::size_t total = 0;
    for (const auto &definicao : kPartes) total += definicao.largura;
    return total;
}
inline constexpr std::size_t kDigitosComposicao = LarguraTotal();
static_assert(kDigitosComposicao == 29, "the parts of a number make 29 digits");

constexpr bool TabelaNaOrdem() {
    for (std::size_t i = 0; i < kPartes.size(); ++i)
        if (static_cast<std::size_t>(kPartes[i].parte) != i) return false;
    return true;
}
static_assert(TabelaNaOrdem(), "each row of the part table stands at its part's place");

constexpr const DefinicaoParte &DefinicaoDe(Parte parte) { return kPartes[static_cast<std::size_t>(parte)]; }

constexpr bool Editavel(const DefinicaoParte &definicao) { return definicao.fixo.empty(); }

// The parts a user types: every part but the fixed ones.
constexpr std::size_t ContaEditaveis() {
    std::size_t editaveis = 0;
    for (const auto &definicao : kPartes) editaveis += Editavel(definicao) ? 1 : 0;
    return editaveis;
}
inline constexpr std::size_t kNumeroEditaveis = ContaEditaveis();

// The keystroke rule of the part fields: a digit or backspace (code 8) is
// accepted; every other character, control characters included, is discarded.
constexpr bool AceitaTecla(char32_t caractere) {
    return (caractere >= U'0' && caractere <= U'9') || caractere == 8;
}

// Leaving a part field: its new text, a message for an information box, or
// nothing to do.
struct NovoTexto {
    std::string texto;
    friend bool operator==(const NovoTexto &, const NovoTexto &) = default;
};
struct AvisoParte {
    std::string_view mensagem;
    friend bool operator==(const AvisoParte &, const AvisoParte &) = default;
};
struct NadaAFazer {
    friend bool operator==(const NadaAFazer &, const NadaAFazer &) = default;
};

using Normalizacao = std::variant<NadaAFazer, NovoTexto, AvisoParte, FalhaConversao>;

// A zero value (an empty field, "0", "000"…) draws the part's zero message and
// is never padded; otherwise a length other than the width is padded with
// zeros or draws the width message, as the part table says. A padding part
// already longer than its width (only a caller can make one) is left as it is.
// Text the integer conversion refuses fails naming the whole text.
Normalizacao NormalizaParte(Parte parte, std::string_view texto);

}  // namespace quilmera
