// SPDX-License-Identifier: MIT
// Characters of UTF-8 text, as the rules and the settings-file reader count
// them.
//
// A character is one code point; a byte that does not start a well-formed
// sequence counts as a character of its own, so any input has a definite
// length and every character named in a failure is a piece of it.
#pragma once

#include "oito_bytes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace quilmera {

// The sixteen hexadecimal digits, as every code the program writes shows them.
inline constexpr std::string_view kHexadecimal = "0123456789ABCDEF";

// The code point of one well-formed character (of TamanhoDoCaractere's bytes),
// or what its bytes would make for one that only looks whole.
constexpr char32_t PontoDoCaractere(std::string_view caractere) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(caractere[i]); };
    if (caractere.size() == 1) return byte(0);
    char32_t ponto = byte(0) & (0x7F >> caractere.size());
    for (std::size_t i = 1; i < caractere.size(); ++i) ponto = (ponto << 6) | (byte(i) & 0x3F);
    return ponto;
}

// Bytes taken by the character that starts at byte `inicio` of `texto` (at
// least 1 while inicio lies inside the text). Digits and every other ASCII
// character take one at a glance: the rules' hot loops see little else.
constexpr std::size_t TamanhoDeCaractereNaoAscii(std::string_view texto, std::size_t inicio) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(texto[i]); };
    const unsigned char primeiro = byte(inicio);
    std::size_t tamanho = 1;
    char32_t menor = 0;  // smallest code point of that length: no overlong forms
    if (primeiro >= 0xC2 && primeiro <= 0xDF) {
        tamanho = 2;
        menor = 0x80;
    } else if (primeiro >= 0xE0 && primeiro <= 0xEF) {
        tamanho = 3;
        menor = 0x800;
    } else if (primeiro >= 0xF0 && primeiro <= 0xF4) {
        tamanho = 4;
        menor = 0x10000;
    } else {
        return 1;
    }
    if (inicio + tamanho > texto.size()) return 1;
    for (std::size_t i = 1; i < tamanho; ++i)
        if ((byte(inicio + i) & 0xC0) != 0x80) return 1;
    const char32_t ponto = PontoDoCaractere(std::string_view(texto.data() + inicio, tamanho));
    if (ponto < menor || ponto > 0x10FFFF || (ponto >= 0xD800 && ponto <= 0xDFFF)) return 1;
    return tamanho;
}
constexpr std::size_t TamanhoDoCaractere(std::string_view texto, std::size_t inicio) {
    return static_cast<unsigned char>(texto[inicio]) < 0x80 ? 1 : TamanhoDeCaractereNaoAscii(texto, inicio);
}


// Whether every byte is ASCII, each then a character of its own: eight bytes
// at a time, as the hot loops of the rules and of the command line need.
inline bool SoAscii(std::string_view texto) {
    std::uint64_t todos = 0;
    if (texto.size() >= 8) {
        // Eight bytes at a time, the last eight (overlapping) for the rest.
        for (std::size_t i = 0; i + 8 <= texto.size(); i += 8) todos |= oito::Le(texto.data() + i);
        todos |= oito::Le(texto.data() + texto.size() - 8);
    } else {
        for (const char c : texto) todos |= static_cast<unsigned char>(c);
    }
    return (todos & oito::kAltos) == 0;
}

// Whether the text is printable ASCII only: no control character, no DEL,
// nothing above. Eight bytes at a time.
inline bool SoAsciiImprimivel(std::string_view texto) {
    if (!SoAscii(texto)) return false;
    if (texto.size() < 8) {
        for (const char c : texto)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
        return true;
    }
    std::uint64_t fora = oito::NaoImprimiveis(oito::Le(texto.data() + texto.size() - 8));  // the last eight, overlapping
    for (std::size_t i = 0; i + 8 <= texto.size(); i += 8) fora |= oito::NaoImprimiveis(oito::Le(texto.data() + i));
    return fora == 0;
}

// A blank, as the command line and the settings file trim them: a space or a tab.
constexpr bool Branco(char c) { return c == ' ' || c == '\t'; }

// The text without the blanks at its start; at both its ends.
constexpr std::string_view SemBrancosNaFrente(std::string_view texto) {
    while (!texto.empty() && Branco(texto.front())) texto.remove_prefix(1);
    return texto;
}
constexpr std::string_view SemBrancos(std::string_view texto) {
    texto = SemBrancosNaFrente(texto);
    while (!texto.empty() && Branco(texto.back())) texto.remove_suffix(1);
    return texto;
}

// Appends the UTF-8 bytes of a code point to `texto`.
void AcrescentaUtf8(std::string &texto, char32_t ponto);

// UTF-16 read one code unit at a time, as the settings reader and the
// command line read it: a pair of surrogates as its code point, a surrogate
// without its other half as U+FFFD.
class DecodificadorUtf16 {
public:
    static constexpr char32_t kSubstituto = 0xFFFD;

    // Hands `poe` the code points the unit ends: none (a high surrogate,
    // which waits for its other half), one, or two (U+FFFD for a high
    // surrogate left waiting, then the unit's own).
    template <typename Poe>
    constexpr void Unidade(char16_t unidade, Poe &&poe) {
        const bool alta = unidade >= 0xD800 && unidade <= 0xDBFF, baixa = unidade >= 0xDC00 && unidade <= 0xDFFF;
        if (alta_ != 0 && baixa) {
            poe(0x10000 + ((alta_ - 0xD800) << 10) + (unidade - 0xDC00));
            alta_ = 0;
            return;
        }
        if (alta_ != 0) poe(kSubstituto);
        alta_ = alta ? unidade : 0;
        if (!alta) poe(baixa ? kSubstituto : char32_t{unidade});
    }
    // The end of the text: U+FFFD for a high surrogate still waiting.
    template <typename Poe>
    constexpr void Fim(Poe &&poe) {
        if (alta_ != 0) poe(kSubstituto);
        alta_ = 0;
    }

private:
    char32_t alta_ = 0;  // a high surrogate waiting for its other half
};

// JSON's escape of a byte below 0x20 or of a quote or backslash: its short
// form where JSON has one ("\n", "\""), else "\u00XX".
constexpr std::string_view EscapeJson(unsigned char byte, char (&codigo)[6]) {
    switch (byte) {
    case '"': return "\\\"";
    case '\\': return "\\\\";
    case '\b': return "\\b";
    case '\f': return "\\f";
    case '\n': return "\\n";
    case '\r': return "\\r";
    case '\t': return "\\t";
    default:
        codigo[0] = '\\';
        codigo[1] = 'u';
        codigo[2] = codigo[3] = '0';
        codigo[4] = kHexadecimal[byte >> 4];
        codigo[5] = kHexadecimal[byte & 15];
        return {codigo, 6};
    }
}

// Whether the eight bytes at p are four characters of two bytes whose first
// bytes lie from `menor` to `maior` (within 0xC2 to 0xDF): one word's test,
// for the long runs of accented letters some lines hold. The first bytes
// are the low bytes of four 16-bit lanes; a lane below `menor` borrows from
// the lane above, which can only make a failing word fail.
inline bool QuatroDeDoisBytes(const char *p, unsigned char menor, unsigned char maior) {
    const std::uint64_t x = oito::Le(p);
    constexpr std::uint64_t kLanes = 0x0001000100010001ull;
    if ((x & 0xC000C000C000C000ull) != 0x8000800080008000ull) return false;  // the second bytes
    const std::uint64_t acima = (x & 0x00FF00FF00FF00FFull) - kLanes * menor;
    return ((acima | (acima + kLanes * (0x7F - (maior - menor)))) & 0xFF80FF80FF80FF80ull) == 0;
}

// How many of the text's first bytes EscapaJson leaves as they are: eight at
// a time over printable ASCII and over two-byte characters, one by one
// elsewhere (and at compile time).
constexpr std::size_t InicioSemEscapeJson(std::string_view texto) {
    std::size_t i = 0;
    while (i < texto.size()) {
        if (!std::is_constant_evaluated() && i + 8 <= texto.size()) {
            const std::uint64_t x = oito::Le(texto.data() + i);
            const std::uint64_t fora = oito::NaoImprimiveis(x);
            // Only where every byte is ASCII do the comparisons hold.
            if ((fora | (fora ? 0 : oito::Iguais(x, '"') | oito::Iguais(x, '\\'))) == 0 ||
                QuatroDeDoisBytes(texto.data() + i, 0xC2, 0xDF)) {
                i += 8;
                continue;
            }
        }
        const auto byte = static_cast<unsigned char>(texto[i]);
        const std::size_t tamanho = TamanhoDoCaractere(texto, i);
        if ((tamanho == 1 && byte >= 0x80) || byte < 0x20 || byte == '"' || byte == '\\') break;
        i += tamanho;
    }
    return i;
}

// The text as the inside of a JSON string, handed to `poe` in pieces: every
// byte that does not start a well-formed character as U+FFFD, control
// characters, quotes and backslashes escaped, the rest as it is. constexpr,
// so that the command line's constant answers are escaped at compile time
// by the same code as every other text.
template <typename Poe>
constexpr void EscapaJson(std::string_view texto, Poe &&poe) {
    std::size_t limpo = 0;  // start of the run of bytes that need no escape
    for (std::size_t i = 0; i < texto.size();) {
        i += InicioSemEscapeJson(texto.substr(i));
        if (i == texto.size()) break;
        const auto byte = static_cast<unsigned char>(texto[i]);
        const std::size_t tamanho = TamanhoDoCaractere(texto, i);
        const bool invalido = tamanho == 1 && byte >= 0x80;
        poe(texto.substr(limpo, i - limpo));
        char codigo[6] = {};
        poe(invalido ? std::string_view("\xEF\xBF\xBD") : EscapeJson(byte, codigo));
        i += tamanho;
        limpo = i;
    }
    poe(texto.substr(limpo));
}

// The text as a JSON string, quotes included.
std::string Json(std::string_view texto);

// The inside of the text's JSON string: the text itself when it needs no
// escape (no copy), else its escaped form, made in `guarda`.
std::string_view EscapadoJson(std::string_view texto, std::string &guarda);

// Number of characters of the text.
std::size_t ContaCaracteres(std::string_view texto);

// The first `n` characters of the text (all of it when it is shorter).
std::string_view PrimeirosCaracteres(std::string_view texto, std::size_t n);

// The text without the start of a character its end cuts off (a lead byte
// and fewer continuation bytes than it announces); a stray byte stays.
std::string_view SemCaractereCortado(std::string_view texto);

// Whether every byte of the text belongs to a well-formed character.
bool Utf8Valido(std::string_view texto);

// Whether a character draws nothing or looks like another when shown alone:
// the C1 control codes, the separators other than the blank (a no-break
// space, U+2028, U+2029…) and the braille blank U+2800, the format characters (a zero-width space, the
// byte-order mark, every bidirectional control…) and the other characters
// that are ignored by default (variation selectors, Hangul fillers…).
bool Invisivel(char32_t ponto);

// The text as one readable line in which every character can be seen and
// told apart, in whole characters as they are drawn: control characters
// (codes below 32, and 127) as their pictures ("\t" as "\u2409"), as its
// code in angle brackets ("<U+200B>") every character Invisivel names, a
// combining mark with no character of the text kept before it to sit on
// (it would sit on the quote before the text), and a regional indicator
// left without its pair (half a flag), and each byte that does not start a
// well-formed character as U+FFFD. No bidirectional control survives, so
// the line cannot reorder the sentence it stands in.
std::string Legivel(std::string_view texto);
// The same, without a copy when the text is readable already: the text
// itself, else Legivel's, made in `guarda`.
std::string_view Legivel(std::string_view texto, std::string &guarda);

}  // namespace quilmera
