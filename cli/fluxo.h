// SPDX-License-Identifier: MIT
// The command line's input and output: lines read from a file or a pipe in
// large blocks, and output written in large blocks, both in memory of a fixed
// size whatever the input's size.
//
// Output reaches the reader as soon as the input pauses: before a read that
// would wait, what is ready is written; on a terminal, each answer line at
// once. The first write that fails ends the program (status 2).
#pragma once

#include <algorithm>
#include <bit>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "oito_bytes.h"
#include "utf8.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quilmera {

// The first LF or CR at or after p. One lies at or before the block's end,
// where a sentinel LF stands, and the bytes past it are readable.
inline const char *FimDeLinha(const char *p) {
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
    for (;; p += 16) {
        const __m128i dezesseis = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const int achados =
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(dezesseis, lf), _mm_cmpeq_epi8(dezesseis, cr)));
        if (achados) return p + std::countr_zero(static_cast<unsigned>(achados));
    }
#else
    // Eight bytes at a time: a byte of x ^ 0x0A… or x ^ 0x0D… is zero where an
    // LF or a CR stands; then the word is looked at byte by byte.
    using oito::kAltos, oito::kUns;
    for (;; p += 8) {
        const std::uint64_t x = oito::Le(p), a = x ^ oito::EmCadaByte('\n'), b = x ^ oito::EmCadaByte('\r');
        if ((((a - kUns) & ~a) | ((b - kUns) & ~b)) & kAltos)
            for (;; ++p)
                if (*p == '\n' || *p == '\r') return p;
    }
#endif
}


// A thread of its own doing one job, again and again: Pede starts it, Espera
// waits until the job asked for is done (at once when none is). What the
// caller writes before Pede the job sees, and what the job writes the
// caller sees after Espera.
class Ajudante {
public:
    explicit Ajudante(std::function<void()> trabalho);
    ~Ajudante();  // after the job at hand
    Ajudante(const Ajudante &) = delete;
    Ajudante &operator=(const Ajudante &) = delete;

    void Pede();  // the job before it done (Espera)
    void Espera();

private:
    void Laco();

    std::function<void()> trabalho_;
    std::mutex trava_;
    std::condition_variable mudou_;
    bool pedido_ = false;  // guarded by trava_, as fim_
    bool fim_ = false;
    std::thread fio_;  // last, started once the rest is ready
};

// Standard output in large blocks, or line by line on a terminal. A full
// block is written by a thread of its own while the next one is filled, so
// that the answers and the system's copy of them into a file or a pipe take
// turns no more.
class Saida {
public:
    static constexpr std::size_t kBloco = 1 << 20;
    // Room past the block, for writers that copy a fixed number of bytes.
    static constexpr std::size_t kFolga = 128;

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
    void Escreve(char c) {
        if (usados_ == kBloco) Esvazia();
        bloco_[usados_++] = c;
    }
    // Room for `n` bytes (at most kBloco) plus kFolga, at the returned
    // place; Usa says where what was written there ends.
    char *Reserva(std::size_t n) {
        if (n > kBloco - usados_) Esvazia();
        return bloco_.get() + usados_;
    }
    void Usa(const char *fim) { usados_ = static_cast<std::size_t>(fim - bloco_.get()); }
    // The room left before the block is written (kFolga more past it).
    std::size_t Livre() const { return kBloco - usados_; }

    // The end of one answer: on a terminal it is written at once.
    void FimDaResposta() {
        if (porLinha_) Esvazia();
    }
    bool Pendente() const { return usados_ != 0; }
    // Each answer written at once (standard output is a terminal).
    bool PorLinha() const { return porLinha_; }
    // Has what is waiting written: at once on a terminal, else by the
    // writer, which starts on it at once. A write that fails ends the
    // program: with the reason on standard error and status 2, or, for a
    // reader that went away (a closed pipe, SIGPIPE ignored), quietly with
    // status 2.
    void Esvazia();
    // Writes what is left and closes standard output, reporting a failure
    // as Esvazia does.
    void Termina();

private:
    void EscreveLongo(std::string_view texto);
    // Writes the bytes to standard output, ending the program if it fails.
    static void EscreveTudo(const char *bytes, std::size_t tamanho);

    std::unique_ptr<char[]> bloco_;  // being filled
    std::size_t usados_ = 0;
    bool porLinha_ = false;

    std::unique_ptr<char[]> outro_;  // the writer's: aEscrever_ bytes
    std::size_t aEscrever_ = 0;
    std::unique_ptr<Ajudante> escritor_;
    bool semEscritor_ = false;  // none could be started
};

// The lines of one input (a file descriptor), without their line ends (LF,
// CRLF or a CR alone) and, at the start of the input, without a UTF-8
// byte-order mark. After a UTF-16 byte-order mark (either byte order) the
// input is read as UTF-16 and handed on as UTF-8, a surrogate without its
// other half as U+FFFD. A line cut by a failed read is not handed on.
//
// Lines come in one of two forms. Resumidas (the verification's): without
// the blanks that start them; of a line longer than kMaiorLinhaGuardada
// bytes the first kMaiorLinhaGuardada are kept as they are, and what follows
// is read and passed over, kept only in a short summary (see
// Linha::completa) that gives the verification the same answer as the whole
// line, in memory of a fixed size. Inteiras (gera's cells, where a leading
// tab is a separator and any cell may be long): each line as it is, whole,
// however long.
enum class FormaDasLinhas { resumidas, inteiras };

class Entrada {
public:
    static constexpr std::size_t kMaiorLinhaGuardada = 4096;
    static constexpr std::size_t kResumo = 64;

    // Before a read that would wait, `antesDeEsperar` (if any) is written.
    Entrada(int descritor, Saida *antesDeEsperar, FormaDasLinhas forma = FormaDasLinhas::resumidas);
    Entrada(const Entrada &) = delete;
    Entrada &operator=(const Entrada &) = delete;

    struct Linha {
        // What is shown: the line, or its first kMaiorLinhaGuardada bytes.
        std::string_view texto;
        // What is judged: the line itself or, past kMaiorLinhaGuardada bytes, those
        // followed by the rest with each run of blanks as one blank and cut
        // after kResumo bytes. Within 30 characters (120 bytes) nothing is
        // changed; past them the rules look only at the separator's blanks
        // (any run the same as one) and at whether the check text is exactly
        // two characters, which a cut after a run of at most one blank keeps.
        std::string_view completa;
        // Anything but blanks past texto.
        bool cortada = false;
    };

    // The next line (valid until the next call); false at the end of the
    // input or on a read error.
    bool Proxima(Linha &linha) {
        // The common line: no blank first, and an LF ends it in this block.
        if (inicio_ < fim_ && !depoisDeCR_ && (inteiras_ || !Branco(bloco_[inicio_]))) {
            const char *p = bloco_.get() + inicio_;
            const char *q = FimDeLinha(p);
            if (*q == '\n' && q < bloco_.get() + fim_ && Guardada(p, q)) {
                inicio_ = static_cast<std::size_t>(q + 1 - bloco_.get());
                linha.texto = linha.completa = std::string_view(p, static_cast<std::size_t>(q - p));
                linha.cortada = false;
                return true;
            }
        }
        return ProximaGeral(linha);
    }
    // The bytes of the block not handed over yet, for a caller that takes
    // the commonest lines straight from it (Passa says how many bytes it
    // took): empty when an LF may still belong to the last line. Readable
    // bytes follow them.
    std::string_view Pendentes() const {
        return depoisDeCR_ ? std::string_view() : std::string_view(bloco_.get() + inicio_, fim_ - inicio_);
    }
    void Passa(std::size_t bytes) { inicio_ += bytes; }
    // The errno of a read that failed, or 0.
    int erro() const { return erro_; }

private:
    // Whether the line from p to q is handed on as it is.
    bool Guardada(const char *p, const char *q) const {
        return inteiras_ || static_cast<std::size_t>(q - p) <= kMaiorLinhaGuardada;
    }
    bool ProximaGeral(Linha &linha);
    bool Enche();
    std::size_t Le(char *destino, std::size_t tamanho);
    // A regular file in UTF-8 is read a block ahead, by a thread of its own,
    // while the block before is looked at: PedeOSeguinte asks for the next
    // block, TomaOSeguinte waits for it and makes it the block.
    void PedeOSeguinte();
    void TomaOSeguinte();
    void Decodifica(const unsigned char *bytes, std::size_t tamanho, bool fim);
    void Acumula(const char *de, const char *ate);

    enum class Codificacao { desconhecida, utf8, utf16le, utf16be };

    int descritor_;
    Saida *antesDeEsperar_;
    bool inteiras_;
    bool podeEsperar_ = true;  // not a regular file: a read may wait
    std::unique_ptr<char[], void (*)(void *)> bloco_;
    std::size_t inicio_ = 0;
    std::size_t fim_ = 0;
    bool acabou_ = false;
    bool depoisDeCR_ = false;  // the last line ended with a CR at the end of a block
    int erro_ = 0;
    Codificacao codificacao_ = Codificacao::desconhecida;
    std::unique_ptr<unsigned char[]> bruto_;  // UTF-16 as read
    int impar_ = -1;                           // a code unit's first byte, read alone
    int alta_ = -1;                            // a high surrogate waiting for its other half

    std::unique_ptr<char[], void (*)(void *)> seguinte_;  // the block being read ahead
    long lidosAdiante_ = 0;                                 // or -1 with erroAdiante_
    int erroAdiante_ = 0;
    std::unique_ptr<Ajudante> leitor_;                       // last: it ends first

    // A line that crosses blocks or is longer than kMaiorLinhaGuardada;
    // whole, when the lines are.
    std::string inteira_;
    std::unique_ptr<char[]> longa_;
    std::size_t longaTamanho_ = 0;
    std::size_t resumoTamanho_ = 0;
    bool resumoBranco_ = false;  // the summary's last byte is a blank
    bool cortada_ = false;
};

// A line number kept as its decimal digits, counted up in place. The last
// eight digits live in one word, counted up with a few word operations, and
// are written with one store: the copy of the number that follows never
// waits on a store of a single byte (which a wider load cannot take from
// the processor's store buffer).
class NumeroDeLinha {
public:
    static constexpr std::size_t kMaximo = 24;

    void Avanca() {
        // Mostly the last digit goes up.
        if (cauda_ >> 56 != '9') {
            cauda_ += std::uint64_t{1} << 56;
            return;
        }
        // The last digit that is not a 9 goes up; the 9s after it become 0s.
        const std::uint64_t naoNoves = ~oito::Iguais(cauda_, '9') & oito::kAltos;
        if (naoNoves == 0) {  // all eight: the digits before them go up
            cauda_ = oito::kZeros;
            AvancaAlto();
            return;
        }
        const auto sobe = static_cast<std::size_t>(63 - std::countl_zero(naoNoves)) / 8;  // its byte
        const std::uint64_t ate = ~std::uint64_t{0} >> (8 * (7 - sobe));                 // bytes 0 to sobe
        cauda_ = ((cauda_ + (std::uint64_t{1} << (8 * sobe))) & ate) | (oito::kZeros & ~ate);
        inicio_ = std::min(inicio_, kAlto + sobe);
    }
    std::string_view Texto() const {
        oito::Escreve(digitos_ + kAlto, cauda_);
        return {digitos_ + inicio_, kMaximo - inicio_};
    }
    // Copies the digits to `destino`, which has room for kMaximo bytes, and
    // returns where they end.
    char *Copia(char *destino) const {
        if (inicio_ >= kAlto) {
            oito::Escreve(destino, cauda_ >> (8 * (inicio_ - kAlto)));
        } else {
            std::memcpy(destino, digitos_ + inicio_, kAlto);  // a fixed size: no call
            oito::Escreve(destino + (kAlto - inicio_), cauda_);
        }
        return destino + (kMaximo - inicio_);
    }

private:
    static constexpr std::size_t kAlto = kMaximo - 8;  // the digits before the last eight
    void AvancaAlto() {
        for (std::size_t i = kAlto;; --i) {
            if (i == 0) return;  // 10^24 lines: not reached
            inicio_ = std::min(inicio_, i - 1);
            if (digitos_[i - 1] != '9') {
                ++digitos_[i - 1];
                return;
            }
            digitos_[i - 1] = '0';
        }
    }

    // The digits before the last eight, and room where Texto writes those
    // and Copia may read past them.
    mutable char digitos_[2 * kMaximo] = {'0', '0', '0', '0', '0', '0', '0', '0',
                                          '0', '0', '0', '0', '0', '0', '0', '0'};
    std::uint64_t cauda_ = oito::kZeros;  // the last eight digits, the first in the low byte
    std::size_t inicio_ = kMaximo - 1;  // line 0, "0", which is never shown
};

// SoAsciiImprimivel for 1 to 7 bytes followed by at least 8 - size readable
// ones (in an input block): one word, the bytes past the text made blanks.
inline bool PoucosAsciiImprimiveis(std::string_view texto) {
    std::uint64_t x = oito::Le(texto.data());
    const std::uint64_t dentro = ~std::uint64_t{0} >> (8 * (8 - texto.size()));  // size 1 to 7
    x = (x & dentro) | (oito::EmCadaByte(' ') & ~dentro);
    return oito::NaoImprimiveis(x) == 0;
}

// How many of the text's first bytes Legivel leaves as they are, found
// quickly for the common ones (printable ASCII, accented letters): the
// rest goes through Legivel.
std::size_t InicioVisivel(std::string_view texto);

// A text as a JSON string, quotes included: every byte that does not start a
// well-formed UTF-8 character becomes U+FFFD, control characters, quotes and
// backslashes are escaped.
void EscreveJson(Saida &saida, std::string_view texto);

}  // namespace quilmera
