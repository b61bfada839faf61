// SPDX-License-Identifier: MIT
#include "saida.h"

#include "erros.h"
#include "sistema.h"

#include <algorithm>
#include <cerrno>
#include <utility>

namespace quilmera {

Saida::Saida() : bloco_(new char[kBloco]), porLinha_(Terminal(kDescritorDaSaida)) {}

void Saida::EscreveLongo(std::string_view texto) {
    while (!texto.empty()) {
        if (usados_ == kBloco) Esvazia();
        const std::size_t cabem = std::min(texto.size(), kBloco - usados_);
        std::memcpy(bloco_.get() + usados_, texto.data(), cabem);
        usados_ += cabem;
        texto.remove_prefix(cabem);
    }
}

void Saida::EscreveTudo(const char *bytes, std::size_t tamanho) {
    std::size_t escritos = 0;
    while (escritos < tamanho) {
        const long n = EscreveNoDescritor(kDescritorDaSaida, bytes + escritos, tamanho - escritos);
        if (n >= 0) {
            escritos += static_cast<std::size_t>(n);
            continue;
        }
        if (errno == EINTR) continue;
        if (errno != EPIPE) Erro("não foi possível escrever a saída: " + TextoDoErro(errno));
        TerminaJa(2);
    }
}

void Saida::Esvazia() {
    if (usados_ == 0) return;
    if (!porLinha_ && !escritor_ && !semEscritor_) {
        try {
            outro_.reset(new char[kBloco]);
            escritor_ = std::make_unique<Ajudante>([this] { EscreveTudo(outro_.get(), aEscrever_); });
        } catch (const std::exception &) {
            // No thread or no second block to be had (a limit on memory or
            // threads).
            outro_.reset();
            semEscritor_ = true;
        }
    }
    // On a terminal, or without a writer, each block is written in turn.
    if (!escritor_) {
        EscreveTudo(bloco_.get(), usados_);
        usados_ = 0;
        return;
    }
    escritor_->Espera();
    std::swap(bloco_, outro_);
    aEscrever_ = usados_;
    escritor_->Pede();
    usados_ = 0;
}

void Saida::Termina() {
    if (escritor_) {
        Esvazia();
        escritor_->Espera();
    } else {
        // A short output, or a terminal's: no writer was needed.
        EscreveTudo(bloco_.get(), usados_);
        usados_ = 0;
    }
    // A file system may report a failed write only when the file is closed.
    if (FechaDescritor(kDescritorDaSaida) != 0 && errno != EBADF && errno != EINTR) {
        Erro("não foi possível escrever a saída: " + TextoDoErro(errno));
        TerminaJa(2);
    }
}

}  // namespace quilmera
