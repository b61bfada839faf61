// SPDX-License-Identifier: MIT
// The files a command reads, one after the other, and how they are named.
#pragma once

#include "entrada.h"
#include "erros.h"
#include "nomes.h"
#include "saida.h"
#include "sistema.h"

#include <cerrno>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quilmera {

// How standard input is named in every message.
inline constexpr std::string_view kEntradaPadrao = "(entrada padrão)";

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
inline bool LeCada(const std::vector<std::string> &arquivos, Saida &saida, FormaDasLinhas forma,
            const std::function<void(Entrada &, const Origem &)> &le) {
    static const std::vector<std::string> kSoAEntrada{"-"};
    bool todos = true;
    for (const std::string &nome : arquivos.empty() ? kSoAEntrada : arquivos) {
        const Origem origem{nome, nome == "-"};
        const int descritor = origem.padrao ? kDescritorDaEntrada : AbreParaLer(nome);
        std::string porque;  // why it could not be read whole
        if (descritor < 0) {
            porque = TextoDoErro(errno);
        } else if (LeriaASaida(descritor, kDescritorDaSaida)) {
            // Each answer would be read again, and answered, until the disk is full.
            porque = "o arquivo de entrada é o arquivo de saída";
        } else {
            Entrada entrada(descritor, &saida, forma);
            le(entrada, origem);
            if (entrada.erro()) porque = TextoDoErro(entrada.erro());
        }
        if (descritor >= 0 && !origem.padrao) FechaDescritor(descritor);
        if (!porque.empty()) {
            Erro("não foi possível ler " + origem.Mostrado() + ": " + porque);
            todos = false;
        }
    }
    return todos;
}

}  // namespace quilmera
