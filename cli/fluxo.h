// SPDX-License-Identifier: MIT
// The command line's input and output: lines read from a file or a pipe in
// large blocks, and output written in large blocks, both in memory of a fixed
// size whatever the input's size.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace quilmera {

// The lines of one input (a file descriptor), without their line ends (LF or
// CRLF) and, on the first line, without a UTF-8 byte-order mark. Of a line
// longer than kMaiorLinhaGuardada bytes only the first kMaiorLinhaGuardada
// are kept; the rest is read and passed over, and the line says whether
// anything but blanks was in it.
class Entrada {
public:
    static constexpr std::size_t kMaiorLinhaGuardada = 4096;

    explicit Entrada(int descritor);

    struct Linha {
        std::string_view texto;       // valid until the next call
        bool cortada = false;         // longer than kMaiorLinhaGuardada
        bool restoNaoBranco = false;  // a cut line had more than blanks past the cut
    };

    // The next line; false at the end of the input or on a read error.
    bool Proxima(Linha &linha);
    // The errno of a read that failed, or 0.
    int erro() const { return erro_; }

private:
    bool Enche();

    int descritor_;
    std::string bloco_;
    std::size_t inicio_ = 0;
    std::size_t fim_ = 0;
    bool acabou_ = false;
    bool primeira_ = true;
    int erro_ = 0;
    std::string longa_;  // a line that crosses blocks, up to kMaiorLinhaGuardada bytes
};

// Standard output in large blocks. A failed write (a full disk) is kept and
// reported by Termina(); after it nothing more is written.
class Saida {
public:
    static constexpr std::size_t kBloco = 1 << 20;

    Saida();
    ~Saida();

    void Escreve(std::string_view texto) {
        if (texto.size() > kBloco - usados_) EscreveLongo(texto);
        else {
            std::memcpy(bloco_.get() + usados_, texto.data(), texto.size());
            usados_ += texto.size();
        }
    }
    void Escreve(char c) {
        if (usados_ == kBloco) Esvazia();
        bloco_[usados_++] = c;
    }
    // Writes what is left; the errno of the first failed write, or 0.
    int Termina();

private:
    void EscreveLongo(std::string_view texto);
    void Esvazia();

    std::unique_ptr<char[]> bloco_;
    std::size_t usados_ = 0;
    int erro_ = 0;
};

// A line number kept as its decimal digits, counted up in place.
class NumeroDeLinha {
public:
    void Avanca() {
        for (std::size_t i = kMaximo;; --i) {
            if (i == inicio_) {
                digitos_[--inicio_] = '1';
                return;
            }
            if (digitos_[i - 1] != '9') {
                ++digitos_[i - 1];
                return;
            }
            digitos_[i - 1] = '0';
        }
    }
    std::string_view Texto() const { return {digitos_ + inicio_, kMaximo - inicio_}; }

private:
    static constexpr std::size_t kMaximo = 24;
    char digitos_[kMaximo] = {};
    std::size_t inicio_ = kMaximo;  // no digits: line 0
};

// A text as a JSON string, quotes included: every byte that does not start a
// well-formed UTF-8 character becomes U+FFFD, control characters, quotes and
// backslashes are escaped.
void EscreveJson(Saida &saida, std::string_view texto);

}  // namespace quilmera
