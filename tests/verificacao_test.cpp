// SPDX-License-Identifier: MIT
#include "verificacao.h"

#include "digitos.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace quilmera {
namespace {

// Checks a 30-digit entry and its check digits against their expected verdicts in two ways. A
// table of cases pins the outcome of VerificaMatricula, down to its text or the refused character.
// Two further tests use VerificaMatriculaGeral as the reference: VerificacaoRapida must match it
// on 30 digits and decline other texts, while VerificaMatricula must match it in both situations.
// EsperaIguais does those comparisons, and its label says which input broke.
const std::string kEntrada = "123456015520101000010010000001";  // check digits "41"

enum class Esperado { curta, valida, naoIdentificada, falha };

struct CasoVerificacao {
    const char *nome;
    std::string matricula;
    std::string digito;
    Esperado esperado;
    // Read only when falha is expected; its default lets the other rows leave it out.
    std::string recusado = {};
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside
// CasoVerificacao; failures then show the case's name instead of a dump of its bytes.
void PrintTo(const CasoVerificacao &caso, std::ostream *os) { *os << caso.nome; }

class VerificaMatriculaTest : public testing::TestWithParam<CasoVerificacao> {};

TEST_P(VerificaMatriculaTest, GivesTheOutcomeWithItsTextAndColour) {
    const CasoVerificacao &caso = GetParam();
    const Verificacao resultado = VerificaMatricula(caso.matricula, caso.digito);
    // Each branch asserts the alternative before std::get, which would throw on another one; a
    // failed ASSERT leaves the test body at once.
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

// The rows also fix the order of the checks: 29 digits with "xx" are still too short, so length is
// judged before the check digits matter. In blank_right_of_letter the blank at index 11 is the one
// reported, not the "a" at index 2. The 29 accented letters take 58 bytes in UTF-8, so a byte
// count would let them past the length check. The names become part of the test names and must
// stay unique.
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

// The same answer, field by field, from two verifications.
void EsperaIguais(const Verificacao &obtida, const Verificacao &esperada, const std::string &onde) {
    // Guards the std::get calls below, which follow the alternative held by esperada. A failure
    // returns from this helper only; the calling loop goes on.
    ASSERT_EQ(obtida.index(), esperada.index()) << onde;
    if (const auto *r = std::get_if<ResultadoVerificacao>(&esperada)) {
        EXPECT_EQ(std::get<ResultadoVerificacao>(obtida).valida, r->valida) << onde;
        EXPECT_EQ(std::get<ResultadoVerificacao>(obtida).legenda, r->legenda) << onde;
    } else if (const auto *f = std::get_if<FalhaConversao>(&esperada)) {
        EXPECT_EQ(std::get<FalhaConversao>(obtida), *f) << onde;
    } else {
        EXPECT_EQ(std::get<MatriculaCurta>(obtida).mensagem, std::get<MatriculaCurta>(esperada).mensagem) << onde;
    }
}

// The fast path answers exactly as the general rule does wherever it answers,
// and VerificaMatricula, which takes it first, as well: random digits with
// their own check digits, the swapped and near ones, and every other pair.
TEST(VerificacaoRapidaTest, AgreesWithTheGeneralRuleOnRandomDigits) {
    // The fixed seed, with % in place of a library distribution, gives the same samples on every
    // platform, so a failure can be repeated.
    std::mt19937 gerador(1811);
    int validas = 0;
    for (int amostra = 0; amostra < 20000; ++amostra) {
        std::string matricula;
        for (int i = 0; i < 30; ++i) matricula += static_cast<char>('0' + gerador() % 10);
        const auto certos = std::get<std::string>(CalculaDigitos(matricula, 30));
        // For "41" these are "41", "14", "4", "410", a random pair and the empty text. Braces make
        // two-character strings here and draw the random digits from left to right.
        const std::string candidatos[] = {certos,
                                          {certos[1], certos[0]},
                                          certos.substr(0, 1),
                                          certos + "0",
                                          {static_cast<char>('0' + gerador() % 10), static_cast<char>('0' + gerador() % 10)},
                                          ""};
        for (const std::string &digito : candidatos) {
            const auto rapida = VerificacaoRapida(matricula, digito);
            // Thirty digits must get a fast answer whatever the check text, even an empty one;
            // stopping here also keeps the dereferences below valid.
            ASSERT_TRUE(rapida.has_value()) << matricula;
            const Verificacao geral = VerificaMatriculaGeral(matricula, digito);
            EsperaIguais(*rapida, geral, matricula + " " + digito);
            EsperaIguais(VerificaMatricula(matricula, digito), geral, matricula + " " + digito);
            validas += rapida->valida;
        }
    }
    // A lower bound, since a sample can count more than once: "44" swapped is still "44", and the
    // random pair may hit the right digits.
    EXPECT_GE(validas, 20000);  // the right digits at least, once each
}

// Any byte other than a digit, at any of the 30 places, and any other length,
// leave the fast path to the general rule.
TEST(VerificacaoRapidaTest, LeavesEveryOtherTextToTheGeneralRule) {
    for (std::size_t lugar = 0; lugar < 30; ++lugar) {
        for (int byte = 0; byte < 256; ++byte) {
            if (byte >= '0' && byte <= '9') continue;
            std::string matricula = kEntrada;
            // The length stays 30, so only the byte's value can turn the fast path away. Zero is
            // tried too, as are bytes from 128 up, which are not valid UTF-8 alone; the two
            // verifications need only agree on the outcome.
            matricula[lugar] = static_cast<char>(byte);
            const std::string onde = "byte " + std::to_string(byte) + " at " + std::to_string(lugar);
            EXPECT_FALSE(VerificacaoRapida(matricula, "41").has_value()) << onde;
            EsperaIguais(VerificaMatricula(matricula, "41"), VerificaMatriculaGeral(matricula, "41"), onde);
        }
    }
    // Lengths 29, 31, 0 and 60, all digits or empty, so here length alone must turn the fast path
    // away.
    for (const std::string &outra : {kEntrada.substr(0, 29), kEntrada + "4", std::string(), kEntrada + kEntrada}) {
        EXPECT_FALSE(VerificacaoRapida(outra, "41").has_value()) << outra;
        EsperaIguais(VerificaMatricula(outra, "41"), VerificaMatriculaGeral(outra, "41"), outra);
    }
}

}  // namespace
}  // namespace quilmera
