// SPDX-License-Identifier: MIT
#include "verificacao.h"

#include <gtest/gtest.h>

#include <string>

namespace quilmera {
namespace {

const std::string kEntrada = "123456015520101000010010000001";  // check digits "41"

enum class Esperado { curta, valida, naoIdentificada, falha };

struct CasoVerificacao {
    const char *nome;
    std::string matricula;
    std::string digito;
    Esperado esperado;
    std::string recusado = {};
};

void PrintTo(const CasoVerificacao &caso, std::ostream *os) { *os << caso.nome; }

class VerificaMatriculaTest : public testing::TestWithParam<CasoVerificacao> {};

TEST_P(VerificaMatriculaTest, GivesTheOutcomeWithItsTextAndColour) {
    const CasoVerificacao &caso = GetParam();
    const Verificacao resultado = VerificaMatricula(caso.matricula, caso.digito);
    switch (caso.esperado) {
    case Esperado::curta:
        ASSERT_TRUE(std::holds_alternative<MatriculaCurta>(resultado));
        EXPECT_EQ(std::get<MatriculaCurta>(resultado).mensagem, "Preencha a matrícula corretamente");
        break;
    case Esperado::valida: {
        ASSERT_TRUE(std::holds_alternative<ResultadoVerificacao>(resultado));
        const auto &r = std::get<ResultadoVerificacao>(resultado);
        EXPECT_TRUE(r.valida);
        EXPECT_EQ(r.legenda, "Válido.");
        break;
    }
    case Esperado::naoIdentificada: {
        ASSERT_TRUE(std::holds_alternative<ResultadoVerificacao>(resultado));
        const auto &r = std::get<ResultadoVerificacao>(resultado);
        EXPECT_FALSE(r.valida);
        EXPECT_EQ(r.legenda, "Não identificado.");
        break;
    }
    case Esperado::falha:
        ASSERT_TRUE(std::holds_alternative<FalhaConversao>(resultado));
        EXPECT_EQ(std::get<FalhaConversao>(resultado).recusado, caso.recusado);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Resultados, VerificaMatriculaTest,
    testing::Values(
        CasoVerificacao{"valid", kEntrada, "41", Esperado::valida},
        CasoVerificacao{"digits_swapped", kEntrada, "14", Esperado::naoIdentificada},
        CasoVerificacao{"one_digit", kEntrada, "4", Esperado::naoIdentificada},
        CasoVerificacao{"trailing_blank_not_trimmed", kEntrada, "4 ", Esperado::naoIdentificada},
        CasoVerificacao{"leading_blank_not_trimmed", kEntrada, " 41", Esperado::naoIdentificada},
        CasoVerificacao{"empty_check", kEntrada, "", Esperado::naoIdentificada},
        CasoVerificacao{"zeros_valid", std::string(30, '0'), "00", Esperado::valida},
        CasoVerificacao{"zeros_not_padded", std::string(30, '0'), "0", Esperado::naoIdentificada},
        CasoVerificacao{"twenty_nine", kEntrada.substr(0, 29), "41", Esperado::curta},
        CasoVerificacao{"twenty_nine_bad_check", kEntrada.substr(0, 29), "xx", Esperado::curta},
        CasoVerificacao{"empty_entry", "", "", Esperado::curta},
        // Characters, not bytes: 29 accented letters are still too short.
        CasoVerificacao{"short_in_characters", "éééééééééééééééééééééééééé" "ééé", "00", Esperado::curta},
        CasoVerificacao{"blank_right_of_letter", "12a45678901 345678901234567890", "00", Esperado::falha, " "},
        CasoVerificacao{"letter_at_end", "12345678901234567890123456789x", "41", Esperado::falha, "x"},
        CasoVerificacao{"blank_entry", std::string(30, ' '), "00", Esperado::falha, " "}),
    [](const testing::TestParamInfo<CasoVerificacao> &info) { return std::string(info.param.nome); });

}  // namespace
}  // namespace quilmera
