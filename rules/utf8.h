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

namespace quilmera {

// Bytes taken by the character that starts at byte `inicio` of `texto` (at
// least 1 while inicio lies inside the text). Digits and every other ASCII
// character take one, without a call: the rules' hot loops see little else.
std::size_t TamanhoDeCaractereNaoAscii(std::string_view texto, std::size_t inicio);
inline std::size_t TamanhoDoCaractere(std::string_view texto, std::size_t inicio) {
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

// Number of characters of the text.
std::size_t ContaCaracteres(std::string_view texto);

// The first `n` characters of the text (all of it when it is shorter).
std::string_view PrimeirosCaracteres(std::string_view texto, std::size_t n);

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

}  // namespace quilmera
