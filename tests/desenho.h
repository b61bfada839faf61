// SPDX-License-Identifier: MIT
// The facts of the design that the tests, the fuzz targets and the benchmarks
// check the program against, written once: the part fields with their labels,
// widths and messages, the groups of a shown number, and the worked example.
// Standard C++, so that the rules' tests and fuzz targets can use it too.
#pragma once

#include <cstddef>

namespace desenho {

struct Parte {
    const char *campo;            // the field's name in the window
    const char *rotulo;           // the label above it
    std::size_t largura;          // its digits in the number, and the field's limit
    bool editavel;                // false for the fixed "55"
    const char *mensagemZero;     // drawn on leaving it empty or zero
    const char *mensagemLargura;  // drawn on leaving it at another width; none where it is padded
};

// In the order of the number, of the page and of the Tab key.
inline constexpr Parte kPartes[] = {
    {"Ecns", "Label1", 6, true, "Preencha o campo Identificação da serventia corretamente.", nullptr},
    {"Eacervo", "Label2", 2, true, "Preencha o campo Acervo corretamente.", nullptr},
    {"EAtribuicao", "Label3", 2, false, nullptr, nullptr},
    {"EanoRegistro", "Label4", 4, true, "Preencha o campo ano de registro.",
     "Preencha o campo ano de registro corretamente."},
    {"EtipoLivro", "Label8", 1, true, "Preencha o campo tipo do livro.", "Preencha o campo tipo do livro corretamente."},
    {"EnumeroLivro", "Label5", 4, true, "Preencha o campo Número do Livro corretamente.", nullptr},
    {"EnumeroFolha", "Label6", 3, true, "Preencha o campo Número da Folha corretamente.", nullptr},
    {"EnumeroTermo", "Label7", 7, true, "Preencha o campo Número do Termo corretamente.", nullptr},
};
inline constexpr std::size_t kNumeroPartes = sizeof(kPartes) / sizeof(kPartes[0]);

// The widths of the seven groups of a shown number: the first three parts
// run together, the check digits come last.
inline constexpr std::size_t kGrupos[] = {10, 4, 1, 4, 3, 7, 2};

// The worked example: its parts, the 29 digits they compose, the number shown.
inline constexpr const char *kPartesDoExemplo[kNumeroPartes] = {"123456", "01",   "55",  "2010",
                                                                "1",      "0001", "001", "0000001"};
inline constexpr const char *kComposicaoDoExemplo = "12345601552010100010010000001";
inline constexpr const char *kNumeroDoExemplo = "1234560155 2010 1 0001 001 0000001 79";

// A number to verify: 30 digits whose check digits are "41".
inline constexpr const char *kMatriculaDoExemplo = "123456015520101000010010000001";
inline constexpr const char *kDigitosDoExemplo = "41";

}  // namespace desenho
