// SPDX-License-Identifier: MIT
#include "digitos.h"

#include <gtest/gtest.h>

#include <string>

namespace quilmera {
namespace {

// Checks the two check digits computed over the first n characters of a text, and the failure that
// names a character which is not a digit. The table drives CalculaDigitos, which gives both digits
// at once; the later tests call CalculaDigito, which gives one, and show that the second digit
// comes from running it again with the first appended.
struct CasoDigitos {
    const char *nome;
    std::string texto;
    std::size_t n;
    std::string esperado;  // the two digits, or the character named by the failure
    bool falha = false;
};

void PrintTo(const CasoDigitos &caso, std::ostream *os) { *os << caso.nome; }

class CalculaDigitosTest : public testing::TestWithParam<CasoDigitos> {};

TEST_P(CalculaDigitosTest, GivesBothDigitsOrNamesTheRightmostNonDigit) {
    const CasoDigitos &caso = GetParam();
    const auto resultado = CalculaDigitos(caso.texto, caso.n);
    // The flag decides how esperado is read; an empty one cannot mark a failure by itself, since a
    // text that is too short fails naming nothing.
    if (caso.falha) {
        ASSERT_TRUE(std::holds_alternative<FalhaConversao>(resultado));
        EXPECT_EQ(std::get<FalhaConversao>(resultado).recusado, caso.esperado);
    } else {
        ASSERT_TRUE(std::holds_alternative<std::string>(resultado));
        EXPECT_EQ(std::get<std::string>(resultado), caso.esperado);
    }
}

// In "zeros_then_1" the first sum is 2 * 1, and 20 mod 11 = 9; the second is 2 * 9 + 3 * 1 = 21,
// and 210 mod 11 = 1, hence "91".
INSTANTIATE_TEST_SUITE_P(
    Exemplos, CalculaDigitosTest,
    testing::Values(
        CasoDigitos{"thirty_zeros", std::string(30, '0'), 30, "00"},
        CasoDigitos{"zeros_then_1", std::string(29, '0') + "1", 30, "91"},
        // 120 mod 11 = 10, which gives 1, not 0.
        CasoDigitos{"remainder_ten", std::string(29, '0') + "6", 30, "12"},
        CasoDigitos{"thirty_ones", std::string(30, '1'), 30, "03"},
        CasoDigitos{"counting", "123456789012345678901234567890", 30, "80"},
        CasoDigitos{"a_registration", "123456015520101000010010000001", 30, "41"},
        CasoDigitos{"twenty_nine", "12345601552010100010010000001", 29, "79"},
        CasoDigitos{"characters_past_n_unread", "12345601552010100010010000001xyz", 29, "79"},
        CasoDigitos{"letter_last", "12345678901234567890123456789x", 30, "x", true},
        CasoDigitos{"rightmost_named", "a2345678901234567890123456789x", 30, "x", true},
        CasoDigitos{"blank_right_of_letter", "12a45678901 345678901234567890", 30, " ", true},
        CasoDigitos{"accented_named_whole", "1234567890123456789012345678é0", 30, "é", true},
        CasoDigitos{"too_short_names_nothing", "123", 30, "", true}),
    [](const testing::TestParamInfo<CasoDigitos> &info) { return std::string(info.param.nome); });

TEST(CalculaDigitoTest, SecondDigitIsTheFirstPassOverTextAndFirstDigit) {
    const std::string texto = "12345601552010100010010000001";
    const auto primeiro = CalculaDigito(texto, 29);
    ASSERT_TRUE(std::holds_alternative<char>(primeiro));
    EXPECT_EQ(std::get<char>(primeiro), '7');
    // The count grows with the text: with 29 the appended digit would go unread.
    const auto segundo = CalculaDigito(texto + std::get<char>(primeiro), 30);
    ASSERT_TRUE(std::holds_alternative<char>(segundo));
    EXPECT_EQ(std::get<char>(segundo), '9');
}

// The digit is ten times the weighted sum, mod 11, with weights rising from 2 at the rightmost
// digit. A remainder of 10 does not fit in one digit and becomes 1.
TEST(CalculaDigitoTest, RemaindersOneAndTenBothGiveOneAndOnlyZeroGivesZero) {
    EXPECT_EQ(std::get<char>(CalculaDigito("5", 1)), '1');  // sum 10: 100 mod 11 = 1
    EXPECT_EQ(std::get<char>(CalculaDigito("6", 1)), '1');  // sum 12: 120 mod 11 = 10
    EXPECT_EQ(std::get<char>(CalculaDigito("0", 1)), '0');
    EXPECT_EQ(std::get<char>(CalculaDigito("14", 2)), '0');  // sum 3 * 1 + 2 * 4 = 11
    EXPECT_EQ(std::get<char>(CalculaDigito("1", 1)), '9');  // sum 2: 20 mod 11 = 9
}

// The rule as written, character by character: weights 2, 3, … from the
// right; r = 10 × sum mod 11; 10 gives 1.
char DigitoPelaDefinicao(const std::string &digitos) {
    long soma = 0;
    long peso = 2;
    for (std::size_t i = digitos.size(); i-- > 0; ++peso) soma += peso * (digitos[i] - '0');
    const long resto = 10 * soma % 11;
    return static_cast<char>('0' + (resto == 10 ? 1 : resto));
}

// Texts of every width from 1 to 48, across the widths the fast form adds
// up (8 to 32) and the plain loop past them: all nines (the largest sums,
// the end of the digits' table), a count, and a pattern with both remainders
// that give 1.
TEST(CalculaDigitosTest, EveryWidthGivesTheDefinitionsDigits) {
    for (std::size_t n = 1; n <= 48; ++n) {
        std::string contagem, padrao;
        for (std::size_t i = 0; i < n; ++i) {
            contagem += static_cast<char>('0' + (i + 1) % 10);
            padrao += static_cast<char>('0' + (7 * i + 3) % 10);
        }
        for (const std::string &texto : {std::string(n, '9'), contagem, padrao}) {
            const char primeiro = DigitoPelaDefinicao(texto);
            const std::string esperado{primeiro, DigitoPelaDefinicao(texto + primeiro)};
            const auto resultado = CalculaDigitos(texto + "x", n);
            ASSERT_TRUE(std::holds_alternative<std::string>(resultado)) << texto;
            EXPECT_EQ(std::get<std::string>(resultado), esperado) << texto;
            EXPECT_EQ(std::get<char>(CalculaDigito(texto, n)), primeiro) << texto;
        }
    }
}

// A byte just outside the digits, or not ASCII, at each place of each width
// the fast form reads, the last bytes read twice among them: the failure
// names it.
TEST(CalculaDigitosTest, ANonDigitAtAnyPlaceOfAFastWidthIsNamed) {
    for (std::size_t n = 8; n <= 34; ++n)
        for (std::size_t i = 0; i < n; ++i)
            for (const char fora : {'/', ':', ' ', '\xC0'}) {
                std::string texto(n, '5');
                texto[i] = fora;
                const auto resultado = CalculaDigitos(texto, n);
                ASSERT_TRUE(std::holds_alternative<FalhaConversao>(resultado)) << n << " " << i;
                EXPECT_EQ(std::get<FalhaConversao>(resultado).recusado, std::string(1, fora)) << n << " " << i;
            }
}

}  // namespace
}  // namespace quilmera
