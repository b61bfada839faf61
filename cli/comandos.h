// SPDX-License-Identifier: MIT
// The commands of quilmera-cli, each answering as the window does for the
// same input, through the same rules.
#pragma once

#include "composicao.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace quilmera {

// Exit statuses: all valid, something refused or not valid, a usage or read error.
inline constexpr int kTudoValido = 0;
inline constexpr int kNaoValido = 1;
inline constexpr int kErro = 2;

// Each command's answer as text (messages on standard error) or as one JSON
// object a line (messages in it).
enum class Formato { texto, json };

// verifica [--json] [FILE…]: one number a line, from the files or from
// standard input ("-" or none).
int Verifica(const std::vector<std::string> &arquivos, Formato formato);

// gera with the editable parts (PartesEditaveis, of the rules).
int Gera(const PartesEditaveis &partes, Formato formato);
// gera - [FILE…]: a set of editable parts a line, separated by ";" or a tab,
// from the files or from standard input ("-" or none).
int GeraDasLinhas(const std::vector<std::string> &arquivos, Formato formato);

// digitos TEXT: the two check digits of a text as long as a composed number
// (29 characters) or as the verification's (30).
int Digitos(const std::string &texto, Formato formato);

}  // namespace quilmera
