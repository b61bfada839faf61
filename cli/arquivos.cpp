// SPDX-License-Identifier: MIT
#include "arquivos.h"

#include "erros.h"
#include "sistema.h"

#include <cerrno>

namespace quilmera {

// Reads each file given (standard input for none or "-") with `le`: a file
// that cannot be opened or read, or that is the output file itself, is named
// on standard error and the others are still read. True when every one was
// read whole.
bool LeCada(const std::vector<std::string> &arquivos, Saida &saida, FormaDasLinhas forma,
            const std::function<void(Entrada &, const Origem &)> &le) {
    static const std::vector<std::string> kSoAEntrada{"-"};
    bool todos = true;
    for (const std::string &nome : arquivos.empty() ? kSoAEntrada : arquivos) {
        const Origem origem{nome, nome == "-"};
        const int descritor = origem.padrao ? kDescritorDaEntrada : AbreParaLer(nome);
        if (descritor < 0) {
            Erro("não foi possível ler " + origem.Mostrado() + ": " + TextoDoErro(errno));
            todos = false;
            continue;
        }
        if (LeriaASaida(descritor, kDescritorDaSaida)) {
            // Each answer would be read again, and answered, until the disk is full.
            Erro("não foi possível ler " + origem.Mostrado() + ": o arquivo de entrada é o arquivo de saída");
            todos = false;
        } else {
            Entrada entrada(descritor, &saida, forma);
            le(entrada, origem);
            if (entrada.erro()) {
                Erro("não foi possível ler " + origem.Mostrado() + ": " + TextoDoErro(entrada.erro()));
                todos = false;
            }
        }
        if (!origem.padrao) FechaDescritor(descritor);
    }
    return todos;
}

}  // namespace quilmera
