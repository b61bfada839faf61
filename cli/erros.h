// SPDX-License-Identifier: MIT
// How quilmera-cli reports trouble: on standard error, after its name, in
// Portuguese like the rest of its texts.
#pragma once

#include <string>
#include <string_view>

namespace quilmera {

// How a read, an open or a write failed, in the program's own words: the
// few errors a file or a pipe gives, or the error's number.
std::string TextoDoErro(int erro);

// "quilmera-cli: " and the message, on a line of standard error.
void Erro(std::string_view mensagem);

}  // namespace quilmera
