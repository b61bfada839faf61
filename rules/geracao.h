// SPDX-License-Identifier: MIT
// The generation of a number from its eight parts.
#pragma once

#include "conversao.h"
#include "partes.h"

#include <array>
#include <string>
#include <string_view>
#include <variant>

namespace quilmera {

// Missing or short parts: a titled box with these caption and text.
struct GeracaoRecusada {
    enum class Motivo { incompleta, parteCurta };
    Motivo motivo;
    std::string_view titulo;
    std::string_view texto;
};

// The number in its seven groups: 37 characters, the check digits last.
struct MatriculaGerada {
    std::string exibicao;
};

using Geracao = std::variant<GeracaoRecusada, MatriculaGerada, FalhaConversao>;

using TextosDasPartes = std::array<std::string_view, kNumeroPartes>;

// Checks the parts in table order (any empty one: incompleta; then any whose
// trimmed length is not its width: parteCurta), joins them untrimmed and adds
// the check digits of the 29 characters. A non-digit fails naming the
// rightmost one among the 29; should blanks at a part's ends push characters
// past the 29th, the rightmost non-digit of the whole composition is named,
// so that only 29 digits ever make a number.
Geracao GeraMatricula(const TextosDasPartes &partes);

}  // namespace quilmera
