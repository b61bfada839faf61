// The text helpers every rule shares: characters of a text, trimming, and the
// integer conversion with the failure it reports.
//
// Texts are UTF-8. A character is one code point; a byte that does not start
// a well-formed sequence counts as a character of its own, so any input has a
// definite length and every character named in a failure is a piece of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace quilmera {

// A text the integer conversion refused. It ends the operation that met it;
// the window shows texto() in its error box.
struct FalhaConversao {
    std::string recusado;

    std::string texto() const;
    friend bool operator==(const FalhaConversao &, const FalhaConversao &) = default;
};

// Bytes taken by the character that starts at byte `inicio` of `texto` (at
// least 1 while inicio lies inside the text). Digits and every other ASCII
// character take one, without a call: the rules' hot loops see little else.
std::size_t TamanhoDeCaractereNaoAscii(std::string_view texto, std::size_t inicio);
inline std::size_t TamanhoDoCaractere(std::string_view texto, std::size_t inicio) {
    return static_cast<unsigned char>(texto[inicio]) < 0x80 ? 1 : TamanhoDeCaractereNaoAscii(texto, inicio);
}

// Appends the UTF-8 bytes of a code point to `texto`.
void AcrescentaUtf8(std::string &texto, char32_t ponto);

// Number of characters of the text.
std::size_t ContaCaracteres(std::string_view texto);

// The first `n` characters of the text (all of it when it is shorter).
std::string_view PrimeirosCaracteres(std::string_view texto, std::size_t n);

// The text without the leading and trailing characters whose codes are 32 or less.
std::string_view Aparado(std::string_view texto);

// The integer conversion: leading blanks, an optional sign, then decimal digits
// or hexadecimal digits after "$", "x", "X", "0x" or "0X", and nothing after
// the digits; the value must fit a signed 32-bit integer. Anything else,
// the empty text included, fails naming the whole text.
std::variant<std::int32_t, FalhaConversao> ConverteInteiro(std::string_view texto);

}  // namespace quilmera
