// SPDX-License-Identifier: MIT
// quilmera-cli's standard output. It reaches the reader as soon as the input
// pauses: before a read that would wait, what is ready is written (Entrada
// asks for it); on a terminal, each answer line at once.
#pragma once

#include "ajudante.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace quilmera {

// Standard output in large blocks of a fixed size, or line by line on a
// terminal. A full block is written by a thread of its own while the next
// one is filled, so that the answers and the system's copy of them into a
// file or a pipe take turns no more. The first write that fails ends the
// program with status 2: with the reason on standard error or, for a reader
// that went away (a closed pipe, SIGPIPE ignored), quietly.
class Saida {
public:
    static constexpr std::size_t kBloco = 1 << 20;

    Saida();
    Saida(const Saida &) = delete;
    Saida &operator=(const Saida &) = delete;

    void Escreve(std::string_view texto) {
        if (texto.size() > kBloco - usados_) EscreveLongo(texto);
        else if (!texto.empty()) {  // an empty view may have no address, which memcpy must not get
            std::memcpy(bloco_.get() + usados_, texto.data(), texto.size());
            usados_ += texto.size();
        }
    }
    // Room for `n` bytes (at most kBloco), at the returned place, for
    // writers that copy a fixed number of bytes, counted in n; Usa says
    // where what was written there ends.
    char *Reserva(std::size_t n) {
        if (n > kBloco - usados_) Esvazia();
        return bloco_.get() + usados_;
    }
    void Usa(const char *fim) { usados_ = static_cast<std::size_t>(fim - bloco_.get()); }
    // The room left before the block is written.
    std::size_t Livre() const { return kBloco - usados_; }

    // The end of one answer: on a terminal it is written at once.
    void FimDaResposta() {
        if (porLinha_) Esvazia();
    }
    bool Pendente() const { return usados_ != 0; }
    // Each answer written at once (standard output is a terminal).
    bool PorLinha() const { return porLinha_; }
    // Has what is waiting written: at once on a terminal, else by the
    // writer, which starts on it at once.
    void Esvazia();
    // Writes what is left and closes standard output.
    void Termina();

private:
    void EscreveLongo(std::string_view texto);
    // Writes the bytes to standard output, or ends the program.
    static void EscreveTudo(const char *bytes, std::size_t tamanho);

    std::unique_ptr<char[]> bloco_;  // being filled
    std::size_t usados_ = 0;
    bool porLinha_ = false;

    std::unique_ptr<char[]> outro_;  // the writer's: aEscrever_ bytes
    std::size_t aEscrever_ = 0;
    std::unique_ptr<Ajudante> escritor_;
    bool semEscritor_ = false;  // none could be started
};

}  // namespace quilmera
