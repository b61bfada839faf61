// SPDX-License-Identifier: MIT
// The commands of quilmera-cli, each answering as the window does for the
// same input, through the same rules.
#pragma once

#include <string>
#include <vector>

// Exit statuses: all valid, something refused or not valid, a usage or read error.
inline constexpr int kTudoValido = 0;
inline constexpr int kNaoValido = 1;
inline constexpr int kErro = 2;

// verifica [--json] [FILE…]: one number a line, from the files or from
// standard input ("-" or none).
int Verifica(const std::vector<std::string> &arquivos, bool json);

// gera with the seven editable parts in the order of the page.
int Gera(const std::vector<std::string> &partes);
// gera -: a set of seven parts a line, separated by ";" or a tab.
int GeraDaEntrada();

// digitos TEXT: the two check digits of a 29- or 30-character text.
int Digitos(const std::string &texto);
