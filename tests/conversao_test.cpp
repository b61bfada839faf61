// SPDX-License-Identifier: MIT
#include "conversao.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace quilmera {
namespace {

// Checks the conversion of text to a 32-bit integer, the wording of a refusal, and the helpers
// that make a refused text presentable. The larger rule sets are tables: each case passes through
// a parameterised fixture to one test body and gives that test its name. A conversion yields
// either the number or a FalhaConversao, whose texto() is a sentence without a full stop.
// TextoDaFalha is then checked as the finished message, with the readable text inside the quotes
// and the stop added.
struct CasoConversao {
    const char *nome;
    std::string texto;
    std::optional<std::int32_t> valor;  // nullopt: refused, naming the whole text
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the struct's
// namespace; a failing case then prints its name instead of its raw bytes.
void PrintTo(const CasoConversao &caso, std::ostream *os) { *os << caso.nome; }

class ConverteInteiroTest : public testing::TestWithParam<CasoConversao> {};

TEST_P(ConverteInteiroTest, AcceptsTheGrammarAndNamesTheWholeTextOtherwise) {
    const CasoConversao &caso = GetParam();
    const auto resultado = ConverteInteiro(caso.texto);
    // Asks whether a value is expected, not whether it is non-zero: the cases "zero" and
    // "hex_zero" hold 0 and still take this branch.
    if (caso.valor) {
        ASSERT_TRUE(std::holds_alternative<std::int32_t>(resultado)) << '"' << caso.texto << '"';
        EXPECT_EQ(std::get<std::int32_t>(resultado), *caso.valor);
    } else {
        ASSERT_TRUE(std::holds_alternative<FalhaConversao>(resultado)) << '"' << caso.texto << '"';
        // The text comes back untrimmed: "5 " is named with its trailing blank, and "12a" in full
        // rather than just its "a".
        EXPECT_EQ(std::get<FalhaConversao>(resultado).recusado, caso.texto);
    }
}

// Accepted texts have optional leading blanks, an optional sign, then decimal digits or a prefix
// with hex digits of either case: 0XAbC is 10 * 256 + 11 * 16 + 12 = 2748. Hex is read as a
// magnitude, not as a bit pattern: $80000000 is 2147483648, one above the maximum, so it passes
// only behind a minus, and $FFFFFFFF is refused rather than read as -1.
INSTANTIATE_TEST_SUITE_P(
    Formas, ConverteInteiroTest,
    testing::Values(
        CasoConversao{"digit", "7", 7}, CasoConversao{"zero", "0", 0}, CasoConversao{"leading_zeros", "0000", 0},
        CasoConversao{"many_leading_zeros", std::string(200, '0') + "12", 12},
        CasoConversao{"leading_blanks", "   45", 45}, CasoConversao{"plus", "+45", 45},
        CasoConversao{"minus", "-45", -45}, CasoConversao{"blanks_then_sign", "  -8", -8},
        CasoConversao{"dollar_hex", "$1F", 31}, CasoConversao{"x_hex", "xff", 255}, CasoConversao{"X_hex", "X10", 16},
        CasoConversao{"0x_hex", "0x1a", 26}, CasoConversao{"0X_hex", "0XAbC", 2748},
        CasoConversao{"negative_hex", "-$10", -16}, CasoConversao{"hex_zero", "0x0", 0},
        CasoConversao{"max", "2147483647", 2147483647}, CasoConversao{"min", "-2147483648", INT32_MIN},
        CasoConversao{"hex_max", "$7FFFFFFF", 2147483647}, CasoConversao{"hex_min", "-$80000000", INT32_MIN},
        // Refused.
        CasoConversao{"empty", "", std::nullopt}, CasoConversao{"blank", " ", std::nullopt},
        CasoConversao{"blanks_only", "    ", std::nullopt}, CasoConversao{"letter", "a", std::nullopt},
        CasoConversao{"lone_plus", "+", std::nullopt}, CasoConversao{"lone_minus", "-", std::nullopt},
        CasoConversao{"lone_dollar", "$", std::nullopt}, CasoConversao{"lone_x", "x", std::nullopt},
        CasoConversao{"0x_without_digits", "0x", std::nullopt}, CasoConversao{"sign_and_dollar", "-$", std::nullopt},
        CasoConversao{"trailing_blank", "5 ", std::nullopt}, CasoConversao{"blank_after_sign", "- 5", std::nullopt},
        CasoConversao{"two_signs", "+-5", std::nullopt}, CasoConversao{"inner_blank", "1 2", std::nullopt},
        CasoConversao{"letters", "abcd", std::nullopt}, CasoConversao{"digits_then_letter", "12a", std::nullopt},
        CasoConversao{"hex_digit_in_decimal", "1f", std::nullopt}, CasoConversao{"00x", "00x5", std::nullopt},
        CasoConversao{"hex_bad_digit", "$1G", std::nullopt}, CasoConversao{"sign_after_dollar", "$-5", std::nullopt},
        CasoConversao{"leading_tab", "\t5", std::nullopt}, CasoConversao{"decimal_point", "1.0", std::nullopt},
        CasoConversao{"accented", "é", std::nullopt}, CasoConversao{"above_max", "2147483648", std::nullopt},
        CasoConversao{"below_min", "-2147483649", std::nullopt}, CasoConversao{"hex_above_max", "$80000000", std::nullopt},
        CasoConversao{"hex_all_ones", "$FFFFFFFF", std::nullopt},
        CasoConversao{"hex_below_min", "-$80000001", std::nullopt},
        CasoConversao{"huge", "99999999999999999999999", std::nullopt}),
    [](const testing::TestParamInfo<CasoConversao> &info) { return std::string(info.param.nome); });

TEST(FalhaConversaoTest, TextNamesTheRefusedTextInQuotes) {
    EXPECT_EQ(FalhaConversao{"x"}.texto(), "'x' is not a valid integer value");
    EXPECT_EQ(FalhaConversao{"20 10"}.texto(), "'20 10' is not a valid integer value");
    EXPECT_EQ(FalhaConversao{""}.texto(), "'' is not a valid integer value");
    // A percent sign must come out as it went in, so the refused text can never serve as a format
    // string.
    EXPECT_EQ(FalhaConversao{"%s"}.texto(), "'%s' is not a valid integer value");
}

// One input and its exact output, used by the tables for both ComPontoFinal and Legivel. The input
// is a std::string so that a case can hold a NUL byte.
struct CasoTexto {
    const char *nome;
    std::string texto;
    std::string esperado;
};

void PrintTo(const CasoTexto &caso, std::ostream *os) { *os << caso.nome; }

// GoogleTest builds the test's name from this result, so a case name needs to be letters, digits
// or underscores and unique within its suite.
std::string NomeDoCaso(const testing::TestParamInfo<CasoTexto> &info) { return info.param.nome; }

// The error box and the command line close a failure's text with a full stop
// when its last character sorts after ".".
class ComPontoFinalTest : public testing::TestWithParam<CasoTexto> {};

TEST_P(ComPontoFinalTest, AddsAFullStopAfterCharactersSortingAfterIt) {
    EXPECT_EQ(ComPontoFinal(GetParam().texto), GetParam().esperado);
}

// The last character is compared with ".", code 46: "/" is 47 and gains a stop, "," is 44 and does
// not. An empty text has no last character and stays empty.
INSTANTIATE_TEST_SUITE_P(
    Textos, ComPontoFinalTest,
    testing::Values(CasoTexto{"letter", "'x' is not a valid integer value", "'x' is not a valid integer value."},
                    CasoTexto{"full_stop", "Pronto.", "Pronto."}, CasoTexto{"comma", "a,", "a,"},
                    CasoTexto{"slash", "a/", "a/."}, CasoTexto{"empty", "", ""}),
    NomeDoCaso);

// A refused text as it is named: every character seen and told apart, and
// none that could reorder the sentence around it.
class LegivelTest : public testing::TestWithParam<CasoTexto> {};

TEST_P(LegivelTest, ShowsEveryCharacterSoThatItCanBeSeenAndToldApart) {
    EXPECT_EQ(Legivel(GetParam().texto), GetParam().esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Caracteres, LegivelTest,
    testing::Values(
        CasoTexto{"digits_and_letters", "12ab", "12ab"}, CasoTexto{"blank_stays", "1 2", "1 2"},
        CasoTexto{"accented_and_emoji", "é中\xF0\x9F\x98\x80", "é中\xF0\x9F\x98\x80"},
        CasoTexto{"tab_as_its_picture", "\t", "\u2409"}, CasoTexto{"nul_as_its_picture", std::string(1, '\0'), "\u2400"},
        CasoTexto{"delete_as_its_picture", "\x7F", "\u2421"},
        CasoTexto{"line_feed_as_its_picture", "1\n2", "1\u240A" "2"},
        CasoTexto{"stray_byte", "\xE9", "\xEF\xBF\xBD"},
        CasoTexto{"c1_next_line", "\xC2\x85", "<U+0085>"}, CasoTexto{"c1_csi", "\xC2\x9B", "<U+009B>"},
        CasoTexto{"no_break_space", "\xC2\xA0", "<U+00A0>"}, CasoTexto{"soft_hyphen", "\xC2\xAD", "<U+00AD>"},
        CasoTexto{"zero_width_space", "1\u200B" "2", "1<U+200B>2"},
        CasoTexto{"zero_width_joiner", "\u200D", "<U+200D>"},
        CasoTexto{"left_to_right_mark", "\u200E", "<U+200E>"},
        CasoTexto{"line_separator", "\u2028", "<U+2028>"}, CasoTexto{"paragraph_separator", "\u2029", "<U+2029>"},
        CasoTexto{"right_to_left_override", "\u202E" "12", "<U+202E>12"},
        CasoTexto{"pop_isolate_then_override", "\u2069\u202E" "12", "<U+2069><U+202E>12"},
        CasoTexto{"narrow_no_break_space", "\u202F", "<U+202F>"},
        CasoTexto{"word_joiner", "\u2060", "<U+2060>"},
        CasoTexto{"ideographic_space", "\u3000", "<U+3000>"},
        CasoTexto{"byte_order_mark", "12\uFEFF" "34", "12<U+FEFF>34"},
        CasoTexto{"variation_selector", "\uFE0F", "<U+FE0F>"},
        CasoTexto{"arabic_letter_mark", "\u061C", "<U+061C>"},
        CasoTexto{"tag_character", "\xF3\xA0\x80\x81", "<U+E0001>"},
        CasoTexto{"hebrew_letters_stay", "\u05E9\u05DC", "\u05E9\u05DC"},
        CasoTexto{"arabic_digit_stays", "\u0661", "\u0661"},
        CasoTexto{"braille_blank", "\u2800", "<U+2800>"},
        CasoTexto{"flag_stays", "\U0001F1E7\U0001F1F7", "\U0001F1E7\U0001F1F7"},
        CasoTexto{"half_a_flag", "\U0001F1F7", "<U+1F1F7>"},
        CasoTexto{"flag_and_half_a_flag", "\U0001F1E7\U0001F1F7\U0001F1F5", "\U0001F1E7\U0001F1F7<U+1F1F5>"},
        CasoTexto{"two_flags", "\U0001F1E7\U0001F1F7\U0001F1F5\U0001F1F9", "\U0001F1E7\U0001F1F7\U0001F1F5\U0001F1F9"},
        CasoTexto{"combining_mark_alone", "\u0301", "<U+0301>"},
        CasoTexto{"combining_mark_first", "\u0301" "1", "<U+0301>1"},
        CasoTexto{"combining_mark_on_a_letter_stays", "e\u0301", "e\u0301"},
        CasoTexto{"combining_marks_stacked_stay", "a\u0301\u0323", "a\u0301\u0323"},
        CasoTexto{"combining_mark_after_a_picture", "\t\u0301", "\u2409<U+0301>"},
        CasoTexto{"combining_mark_after_a_code", "\u200B\u0301", "<U+200B><U+0301>"},
        // The quick start over common characters hands a mark's base on.
        CasoTexto{"combining_mark_on_a_letter_before_a_code", "e\u0301\u200B", "e\u0301<U+200B>"},
        CasoTexto{"combining_marks_ending_a_long_run", "abcdefghe\u0301\u0302\u2800", "abcdefghe\u0301\u0302<U+2800>"},
        CasoTexto{"combining_mark_past_the_quick_ones_on_a_letter", "abcdefghe\u0342", "abcdefghe\u0342"},
        CasoTexto{"combining_mark_of_three_bytes_on_a_letter", "e\u20D7", "e\u20D7"},
        CasoTexto{"combining_marks_filling_the_first_word", "\u0301\u0301\u0301\u0301x",
                  "<U+0301><U+0301><U+0301><U+0301>x"},
        CasoTexto{"enclosing_mark_alone", "\u20DD", "<U+20DD>"},
        CasoTexto{"devanagari_vowel_sign_alone", "\u093F", "<U+093F>"},
        CasoTexto{"devanagari_syllable_stays", "\u0915\u093F", "\u0915\u093F"},
        CasoTexto{"hebrew_point_alone", "\u05B8", "<U+05B8>"}),
    NomeDoCaso);

TEST(TextoDaFalhaTest, NamesTheReadableTextInTheSentenceWithItsFullStop) {
    EXPECT_EQ(TextoDaFalha(FalhaConversao{"x"}), "'x' is not a valid integer value.");
    EXPECT_EQ(TextoDaFalha(FalhaConversao{"\t"}), "'\u2409' is not a valid integer value.");
    EXPECT_EQ(TextoDaFalha(FalhaConversao{"\u200B"}), "'<U+200B>' is not a valid integer value.");
    EXPECT_EQ(TextoDaFalha(FalhaConversao{""}), "'' is not a valid integer value.");
    // The two optional arguments go directly around the name, inside the quotes.
    EXPECT_EQ(TextoDaFalha(FalhaConversao{"a"}, "[", "]"), "'[a]' is not a valid integer value.");
}

TEST(CaracteresTest, CountsCodePointsAndLoneBytesAsCharacters) {
    EXPECT_EQ(ContaCaracteres(""), 0u);
    EXPECT_EQ(ContaCaracteres("Matrícula"), 9u);
    EXPECT_EQ(ContaCaracteres("\xE4\xB8\xAD"), 1u);      // a CJK ideograph
    EXPECT_EQ(ContaCaracteres("\xF0\x9F\x98\x80"), 1u);  // an emoji
    EXPECT_EQ(ContaCaracteres("\xE9"), 1u);              // a Windows-1252 é, not UTF-8
    EXPECT_EQ(ContaCaracteres("\xC3"), 1u);              // a sequence cut short
    EXPECT_EQ(ContaCaracteres("\xC0\x80"), 2u);          // an overlong form
    // The cut counts characters, not bytes: the two kept here take four bytes in UTF-8.
    EXPECT_EQ(PrimeirosCaracteres("ção1", 2), "ç" "ã");
}

TEST(AparadoTest, DropsCodesUpTo32AtBothEndsOnly) {
    EXPECT_EQ(Aparado("  12 \t"), "12");
    // The literal is split because \x takes every hex digit that follows, so "\x011" would be a
    // single escape.
    EXPECT_EQ(Aparado("\x01" "1 2" "\x1f"), "1 2");
    EXPECT_EQ(Aparado("   "), "");
    // Where char is signed these two bytes are negative, so a signed comparison with 32 would
    // wrongly drop them.
    EXPECT_EQ(Aparado("\xC2\xA0" "1"), "\xC2\xA0" "1");  // a no-break space is not a blank here
}

}  // namespace
}  // namespace quilmera
