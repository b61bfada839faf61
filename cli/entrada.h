// SPDX-License-Identifier: MIT
// quilmera-cli's input: the lines of a file or a pipe, read in large blocks
// of a fixed size, UTF-16 handed on as UTF-8.
#pragma once

#include "ajudante.h"
#include "oito_bytes.h"
#include "saida.h"
#include "utf8.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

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

// The lines of one input (a file descriptor), without their line ends (LF,
// CRLF or a CR alone) and, at the start of the input, without a UTF-8
// byte-order mark. After a UTF-16 byte-order mark (either byte order) the
// input is read as UTF-16 and handed on as UTF-8, a surrogate without its
// other half as U+FFFD. A line cut by a failed read is not handed on.
// Resumidas (the verification's): without their leading blanks, and past
// kMaiorLinhaGuardada bytes summed up in memory of a fixed size
// (Linha::completa). Inteiras (gera's cells, where a leading tab is a
// separator and any cell may be long): each line as it is, whole.
enum class FormaDasLinhas { resumidas, inteiras };

// A piece of text with kLegiveis readable bytes after its end, which fast
// paths may read in fixed-size moves (never using what they read there).
// Only Entrada makes one, from memory that has that room past every line
// (its input block, its long line's copy, its whole line's); any part of
// one keeps it, its end being no later.
class TextoAcolchoado {
public:
    static constexpr std::size_t kLegiveis = 64;

    TextoAcolchoado() = default;  // empty, with nothing to read
    std::string_view texto() const { return texto_; }
    std::size_t size() const { return texto_.size(); }
    const char *data() const { return texto_.data(); }
    // As many bytes `passo` further on, which lie inside the same text.
    TextoAcolchoado Seguinte(std::size_t passo) const { return Parte(passo, texto_.size()); }
    // The `tamanho` bytes from `inicio`, which lie inside the text.
    TextoAcolchoado Parte(std::size_t inicio, std::size_t tamanho) const {
        return TextoAcolchoado(std::string_view(texto_.data() + inicio, tamanho));
    }

private:
    friend class Entrada;
    explicit TextoAcolchoado(std::string_view texto) : texto_(texto) {}
    std::string_view texto_;
};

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
        TextoAcolchoado texto;
        // What is judged: the line itself or, past kMaiorLinhaGuardada bytes, those
        // followed by the rest with each run of blanks as one blank and cut
        // after kResumo bytes. Within 30 characters (120 bytes) nothing is
        // changed; past them the rules look only at the separator's blanks
        // (any run the same as one) and at whether the check text is exactly
        // two characters, which a cut after a run of at most one blank keeps.
        TextoAcolchoado completa;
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
                linha.texto = linha.completa = TextoAcolchoado(std::string_view(p, static_cast<std::size_t>(q - p)));
                linha.cortada = false;
                return true;
            }
        }
        return ProximaGeral(linha);
    }
    // The bytes of the block not handed over yet, for a caller that takes
    // the commonest lines straight from it (Passa says how many bytes it
    // took): empty when an LF may still belong to the last line.
    TextoAcolchoado Pendentes() const {
        return TextoAcolchoado(std::string_view(bloco_.get() + inicio_, depoisDeCR_ ? 0 : fim_ - inicio_));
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
    DecodificadorUtf16 utf16_;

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

}  // namespace quilmera
