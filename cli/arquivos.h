// SPDX-License-Identifier: MIT
// The files a command reads, one after the other, and how they are named.
#pragma once

#include "entrada.h"
#include "erros.h"
#include "nomes.h"
#include "saida.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quilmera {

// A file of the command line, or standard input.
struct Origem {
    std::string_view nome;  // as given: "-" for standard input
    bool padrao;
    // As messages and the text output show it.
    std::string Mostrado() const { return padrao ? std::string(kEntradaPadrao) : Citado(nome); }
    // As JSON members ("arquivo"…).
    std::string Json() const { return NomeJson(padrao ? kEntradaPadrao : nome); }
};

// Reads each file given (standard input for none or "-") with `le`: a file
// that cannot be opened or read, or that is the output file itself, is named
// on standard error and the others are still read. True when every one was
// read whole.
bool LeCada(const std::vector<std::string> &arquivos, Saida &saida, FormaDasLinhas forma,
            const std::function<void(Entrada &, const Origem &)> &le);

}  // namespace quilmera
