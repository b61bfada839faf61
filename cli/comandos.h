// SPDX-License-Identifier: MIT
// The commands of quilmera-cli, each answering as the window does for the
// same input, through the same rules.
#pragma once

#include "partes.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace quilmera {

// Exit statuses: all valid, something refused or not valid, a usage or read error.
inline constexpr int kTudoValido = 0;
inline constexpr int kNaoValido = 1;
inline constexpr int kErro = 2;

// verifica [--json] [FILE…]: one number a line, from the files or from
// standard input ("-" or none).
int Verifica(const std::vector<std::string> &arquivos, bool json);

// The texts of the parts a user types, in the order of the page.
using PartesEditaveis = std::array<std::string_view, kNumeroEditaveis>;

// gera with the editable parts.
int Gera(const PartesEditaveis &partes);
// gera -: a set of editable parts a line, separated by ";" or a tab.
int GeraDaEntrada();

// digitos TEXT: the two check digits of a text as long as a composed number
// (29 characters) or as the verification's (30).
int Digitos(const std::string &texto);

}  // namespace quilmera
