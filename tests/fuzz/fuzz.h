// SPDX-License-Identifier: MIT
// What the fuzz targets share: a check that stops the run on the first input
// that breaks a property, and ways to cut the input into texts.
#pragma once

#include "conversao.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#define FUZZ_CHECK(condicao)                                                                     \
    do {                                                                                         \
        if (!(condicao)) {                                                                       \
            std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #condicao); \
            std::abort();                                                                        \
        }                                                                                        \
    } while (0)

inline std::string_view ComoTexto(const std::uint8_t *dados, std::size_t tamanho) {
    return {reinterpret_cast<const char *>(dados), tamanho};
}

// The input cut at every `separador`, at most `maximo` pieces (the last takes the rest).
inline std::vector<std::string_view> Pedacos(std::string_view texto, char separador, std::size_t maximo) {
    std::vector<std::string_view> pedacos;
    while (pedacos.size() + 1 < maximo) {
        const std::size_t fim = texto.find(separador);
        if (fim == std::string_view::npos) break;
        pedacos.push_back(texto.substr(0, fim));
        texto.remove_prefix(fim + 1);
    }
    pedacos.push_back(texto);
    return pedacos;
}

// The characters of a text, as the rules count them.
inline std::vector<std::string_view> Caracteres(std::string_view texto) {
    std::vector<std::string_view> caracteres;
    for (std::size_t i = 0; i < texto.size();) {
        const std::size_t tamanho = quilmera::TamanhoDoCaractere(texto, i);
        caracteres.push_back(texto.substr(i, tamanho));
        i += tamanho;
    }
    return caracteres;
}

inline bool EhDigito(std::string_view caractere) {
    return caractere.size() == 1 && caractere[0] >= '0' && caractere[0] <= '9';
}

// The rightmost character among the first n that is not a decimal digit, or
// nothing when they all are.
inline std::string_view UltimoNaoDigito(const std::vector<std::string_view> &caracteres, std::size_t n,
                                        bool &achou) {
    achou = false;
    std::string_view ultimo;
    for (std::size_t i = 0; i < n && i < caracteres.size(); ++i)
        if (!EhDigito(caracteres[i])) {
            ultimo = caracteres[i];
            achou = true;
        }
    return ultimo;
}
