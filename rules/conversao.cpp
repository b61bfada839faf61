// SPDX-License-Identifier: MIT
#include "conversao.h"

#include "textos.h"

#include <limits>
#include <utility>

namespace quilmera {

// Splits the template at its "%s", which it must contain, and joins the pieces by hand, so a
// percent sign in the refused text stays as it is.
std::string FalhaConversao::texto() const {
    constexpr std::string_view modelo = textos::kFalhaConversao;
    const std::size_t marca = modelo.find("%s");
    std::string resultado;
    resultado.reserve(modelo.size() + recusado.size());
    resultado.append(modelo.substr(0, marca));
    resultado.append(recusado);
    resultado.append(modelo.substr(marca + 2));
    return resultado;
}

std::string ComPontoFinal(std::string_view texto) {
    std::string fechado(texto);
    // The cast makes a last byte of 0x80 or more, as in "é", count as above '.'. "abc" and "abc?"
    // gain a stop; "abc.", "abc!" and an empty text don't.
    if (!texto.empty() && static_cast<unsigned char>(texto.back()) > '.') fechado += '.';
    return fechado;
}

// `antes` and `depois` go around the text after Legivel has run, so it never alters them; a
// temporary failure then lends its texto().
std::string TextoDaFalha(const FalhaConversao &falha, std::string_view antes, std::string_view depois) {
    std::string nomeado(antes);
    nomeado += Legivel(falha.recusado);
    nomeado += depois;
    return ComPontoFinal(FalhaConversao{std::move(nomeado)}.texto());
}

std::string_view Aparado(std::string_view texto) {
    // Without the cast, a signed char would make UTF-8 bytes negative and trim them as blanks.
    const auto branco = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (!texto.empty() && branco(texto.front())) texto.remove_prefix(1);
    while (!texto.empty() && branco(texto.back())) texto.remove_suffix(1);
    return texto;
}

namespace {

int ValorDoDigito(char c, int base) {
    int valor = -1;
    if (c >= '0' && c <= '9') valor = c - '0';
    else if (c >= 'a' && c <= 'f') valor = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') valor = c - 'A' + 10;
    // A hexadecimal letter is refused in base 10: 'a' gives 10, not below the base, so -1.
    return valor < base ? valor : -1;
}

}  // namespace

std::variant<std::int32_t, FalhaConversao> ConverteInteiro(std::string_view texto) {
    const auto falha = [&] { return FalhaConversao{std::string(texto)}; };
    // Only spaces are skipped; a leading tab is refused later as a non-digit.
    std::size_t i = 0;
    while (i < texto.size() && texto[i] == ' ') ++i;
    bool negativo = false;
    if (i < texto.size() && (texto[i] == '+' || texto[i] == '-')) {
        negativo = texto[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < texto.size() && (texto[i] == '$' || texto[i] == 'x' || texto[i] == 'X')) {
        base = 16;
        i += 1;
    } else if (i + 1 < texto.size() && texto[i] == '0' && (texto[i + 1] == 'x' || texto[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // A sign or prefix with no digits stops here, such as "-", "$" or "0x"; a lone "0" is no
    // prefix and goes on as a digit.
    if (i == texto.size()) return falha();

    // The magnitude may reach 2^31 for the most negative value; stop as soon as
    // it passes that, so any number of digits is read without overflow.
    constexpr std::int64_t limite = std::int64_t{1} << 31;
    std::int64_t magnitude = 0;
    for (; i < texto.size(); ++i) {
        const int digito = ValorDoDigito(texto[i], base);
        if (digito < 0) return falha();
        magnitude = magnitude * base + digito;
        if (magnitude > limite) return falha();
    }
    const std::int64_t valor = negativo ? -magnitude : magnitude;
    // Only +2^31 is left to refuse: "-$80000000" gives -2147483648, while "$80000000" fails
    // instead of wrapping to a negative.
    if (valor > std::numeric_limits<std::int32_t>::max()) return falha();
    return static_cast<std::int32_t>(valor);
}

}  // namespace quilmera
