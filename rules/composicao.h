// SPDX-License-Identifier: MIT
// A number from the parts a user types, as the generation page makes it:
// each editable part as leaving its field leaves it, the fixed part from the
// part table, then the generation.
#pragma once

#include "conversao.h"
#include "geracao.h"
#include "partes.h"

#include <array>
#include <string_view>
#include <variant>

namespace quilmera {

// The texts of the parts a user types, in the order of the page.
using PartesEditaveis = std::array<std::string_view, kNumeroEditaveis>;

// The generated number, the message of the first part whose field would
// not be left quietly, the generation's refusal, or the conversion failure.
using Composicao = std::variant<MatriculaGerada, AvisoParte, GeracaoRecusada, FalhaConversao>;

// Each editable part normalised in table order (padded, or its message ends
// the composition), then GeraMatricula over the eight parts.
Composicao CompoeMatricula(const PartesEditaveis &editaveis);

}  // namespace quilmera
