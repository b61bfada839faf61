// SPDX-License-Identifier: MIT
#include "utf8.h"

#include <cstdint>

namespace quilmera {

std::size_t TamanhoDeCaractereNaoAscii(std::string_view texto, std::size_t inicio) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(texto[i]); };
    const unsigned char primeiro = byte(inicio);
    std::size_t tamanho = 1;
    std::uint32_t menor = 0;  // smallest code point of that length: no overlong forms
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
    std::uint32_t ponto = primeiro & (0x7F >> tamanho);
    for (std::size_t i = 1; i < tamanho; ++i) {
        const unsigned char seguinte = byte(inicio + i);
        if ((seguinte & 0xC0) != 0x80) return 1;
        ponto = (ponto << 6) | (seguinte & 0x3F);
    }
    if (ponto < menor || ponto > 0x10FFFF || (ponto >= 0xD800 && ponto <= 0xDFFF)) return 1;
    return tamanho;
}

void AcrescentaUtf8(std::string &texto, char32_t ponto) {
    if (ponto < 0x80) {
        texto += static_cast<char>(ponto);
        return;
    }
    const int continuacoes = ponto < 0x800 ? 1 : ponto < 0x10000 ? 2 : 3;
    constexpr unsigned char kInicio[] = {0, 0xC0, 0xE0, 0xF0};  // the first byte's marker, by the bytes that follow
    texto += static_cast<char>(kInicio[continuacoes] | (ponto >> (6 * continuacoes)));
    for (int i = continuacoes - 1; i >= 0; --i) texto += static_cast<char>(0x80 | ((ponto >> (6 * i)) & 0x3F));
}

std::size_t ContaCaracteres(std::string_view texto) {
    if (SoAscii(texto)) return texto.size();
    std::size_t contagem = 0;
    for (std::size_t i = 0; i < texto.size(); i += TamanhoDoCaractere(texto, i)) ++contagem;
    return contagem;
}

std::string_view PrimeirosCaracteres(std::string_view texto, std::size_t n) {
    if (n <= texto.size() && SoAscii(texto.substr(0, n))) return texto.substr(0, n);
    std::size_t fim = 0;
    for (std::size_t contagem = 0; contagem < n && fim < texto.size(); ++contagem)
        fim += TamanhoDoCaractere(texto, fim);
    return texto.substr(0, fim);
}

bool Utf8Valido(std::string_view texto) {
    for (std::size_t i = 0; i < texto.size();) {
        const std::size_t tamanho = TamanhoDoCaractere(texto, i);
        if (tamanho == 1 && static_cast<unsigned char>(texto[i]) >= 0x80) return false;
        i += tamanho;
    }
    return true;
}

std::string Legivel(std::string_view texto) {
    std::string legivel;
    legivel.reserve(texto.size());
    for (std::size_t i = 0; i < texto.size();) {
        const std::size_t tamanho = TamanhoDoCaractere(texto, i);
        const auto byte = static_cast<unsigned char>(texto[i]);
        if (byte < 0x20 || byte == 0x7F) AcrescentaUtf8(legivel, byte == 0x7F ? 0x2421 : 0x2400 + byte);
        else if (tamanho == 1 && byte >= 0x80) AcrescentaUtf8(legivel, 0xFFFD);
        else legivel.append(texto.substr(i, tamanho));
        i += tamanho;
    }
    return legivel;
}

}  // namespace quilmera
