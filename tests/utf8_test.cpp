// SPDX-License-Identifier: MIT
#include "utf8.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace quilmera {
namespace {

// Checks the ASCII and blank-trimming functions of utf8.h against two tables of named cases. In
// both suites a struct holds one input with its expected answers, INSTANTIATE_TEST_SUITE_P hands
// the rows to the fixture, and the TEST_P body asks a pair of functions about the row it gets. The
// row's name goes into the test's name, so within a suite it must be unique and made of letters,
// digits and underscores.
struct CasoAscii {
    std::string nome;
    std::string texto;
    bool ascii;
    bool imprimivel;
};

// GoogleTest finds this by the namespace of its argument, so it must stay beside the struct;
// without it a failure would show the raw bytes of the case.
void PrintTo(const CasoAscii &caso, std::ostream *os) { *os << caso.nome; }

class SoAsciiTest : public testing::TestWithParam<CasoAscii> {};

TEST_P(SoAsciiTest, TellsAsciiAndPrintableAscii) {
    EXPECT_EQ(SoAscii(GetParam().texto), GetParam().ascii);
    EXPECT_EQ(SoAsciiImprimivel(GetParam().texto), GetParam().imprimivel);
}

// The bytes at the edges, alone; then each odd one at every place of a text
// of 17 bytes (two words and one byte past them, which the last, overlapping
// word reads).
std::vector<CasoAscii> CasosAscii() {
    std::string imprimiveis;
    // Stops before DEL (0x7F), giving the 95 characters from blank to tilde; 0x7F still fits a
    // signed char, so the loop ends without overflow.
    for (char c = ' '; c < 0x7F; ++c) imprimiveis += c;
    std::vector<CasoAscii> casos = {
        {"empty", "", true, true},
        {"blank", " ", true, true},
        {"tilde", "~", true, true},
        {"unit_separator", "\x1F", true, false},
        {"tab", "\t", true, false},
        {"nul", std::string(1, '\0'), true, false},
        {"delete", "\x7F", true, false},
        {"first_non_ascii", "\x80", false, false},
        {"last_byte", "\xFF", false, false},
        {"c_cedilla", "ç", false, false},
        {"every_printable", imprimiveis, true, true},
        {"seventeen_printable", "0123456789abcdefg", true, true},
    };
    struct Estranho {
        const char *nome;
        char byte;
        bool ascii;
    };
    // The neighbours of the printable range on either side, and the first byte past ASCII. None is
    // printable, hence the fixed false in the rows below.
    for (const Estranho estranho : {Estranho{"unit_separator", '\x1F', true}, Estranho{"delete", '\x7F', true},
                                    Estranho{"high_byte", '\x80', false}}) {
        for (std::size_t lugar = 0; lugar < 17; ++lugar) {
            std::string texto = "0123456789abcdefg";
            texto[lugar] = estranho.byte;
            // Three bytes at 17 places add 51 rows to the 12 above. The place in the name, as in
            // "delete_at_16", keeps it apart from the plain "delete".
            casos.push_back({std::string(estranho.nome) + "_at_" + std::to_string(lugar), texto, estranho.ascii, false});
        }
    }
    return casos;
}

INSTANTIATE_TEST_SUITE_P(Textos, SoAsciiTest, testing::ValuesIn(CasosAscii()),
                         [](const testing::TestParamInfo<CasoAscii> &info) { return info.param.nome; });

struct CasoBrancos {
    const char *nome;
    std::string texto;
    std::string naFrente;  // without the blanks at its start
    std::string nasPontas;  // without those at either end
};

void PrintTo(const CasoBrancos &caso, std::ostream *os) { *os << caso.nome; }

class SemBrancosTest : public testing::TestWithParam<CasoBrancos> {};

TEST_P(SemBrancosTest, TrimsSpacesAndTabsOnly) {
    // The two answers differ when blanks end the text: " 20 10 " gives "20 10 " here and "20 10"
    // below.
    EXPECT_EQ(SemBrancosNaFrente(GetParam().texto), GetParam().naFrente);
    EXPECT_EQ(SemBrancos(GetParam().texto), GetParam().nasPontas);
}

// "\xA0" and "2010" are separate literals because a hex escape takes in all the hex digits after
// it, and would swallow the year.
INSTANTIATE_TEST_SUITE_P(
    Textos, SemBrancosTest,
    testing::Values(CasoBrancos{"empty", "", "", ""}, CasoBrancos{"blanks_only", " \t \t", "", ""},
                    CasoBrancos{"both_ends", " \t2010\t ", "2010\t ", "2010"},
                    CasoBrancos{"inner_blanks_kept", " 20 10 ", "20 10 ", "20 10"},
                    CasoBrancos{"line_ends_and_other_controls_kept", "\r\n\v2010\f\r", "\r\n\v2010\f\r",
                                "\r\n\v2010\f\r"},
                    CasoBrancos{"no_break_space_kept", "\xC2\xA0" "2010", "\xC2\xA0" "2010", "\xC2\xA0" "2010"}),
    [](const testing::TestParamInfo<CasoBrancos> &info) { return std::string(info.param.nome); });


struct CasoConvertido {
    std::string nome;
    std::string texto;
    std::string esperado;
};

void PrintTo(const CasoConvertido &caso, std::ostream *os) { *os << caso.nome; }

// The one JSON escaper, for file names, answers and the constant answers
// built at compile time alike.
class JsonTest : public testing::TestWithParam<CasoConvertido> {};

TEST_P(JsonTest, EscapesWhatJsonMustAndKeepsCharacters) { EXPECT_EQ(Json(GetParam().texto), GetParam().esperado); }

INSTANTIATE_TEST_SUITE_P(
    Textos, JsonTest,
    testing::Values(CasoConvertido{"empty", "", "\"\""}, CasoConvertido{"plain", "Válido.", "\"Válido.\""},
                    CasoConvertido{"quote_and_backslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
                    CasoConvertido{"short_escapes", "\b\f\n\r\t", "\"\\b\\f\\n\\r\\t\""},
                    CasoConvertido{"other_controls", std::string("\x01\x1B") + '\0', "\"\\u0001\\u001B\\u0000\""},
                    CasoConvertido{"delete_as_it_is", "\x7F", "\"\x7F\""},
                    CasoConvertido{"stray_bytes", "\xC3x\xFF", "\"\xEF\xBF\xBDx\xEF\xBF\xBD\""},
                    CasoConvertido{"four_bytes", "\xF0\x9F\x98\x80", "\"\xF0\x9F\x98\x80\""}),
    [](const testing::TestParamInfo<CasoConvertido> &info) { return info.param.nome; });

// Escaped at compile time as at run time.
static_assert([] {
    char json[16] = {};
    std::size_t n = 0;
    EscapaJson("\"é\t", [&](std::string_view pedaco) {
        for (const char c : pedaco) json[n++] = c;
    });
    return std::string_view(json, n) == "\\\"é\\t";
}());

// The one UTF-16 decoder: code units in, code points out as UTF-8.
class Utf16Test : public testing::TestWithParam<CasoConvertido> {};

TEST_P(Utf16Test, DecodesPairsAndReplacesLoneSurrogates) {
    DecodificadorUtf16 decodificador;
    std::string utf8;
    const auto poe = [&utf8](char32_t ponto) { AcrescentaUtf8(utf8, ponto); };
    const std::string &bytes = GetParam().texto;  // the code units, two bytes each, high byte first
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        decodificador.Unidade(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) << 8 |
                                                    static_cast<unsigned char>(bytes[i + 1])),
                              poe);
    decodificador.Fim(poe);
    EXPECT_EQ(utf8, GetParam().esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Unidades, Utf16Test,
    testing::Values(CasoConvertido{"ascii", std::string("\0a", 2), "a"},
                    CasoConvertido{"e_acute", std::string("\0\xE9", 2), "é"},
                    CasoConvertido{"a_pair", std::string("\xD8\x3D\xDE\0", 4), "\xF0\x9F\x98\x80"},
                    CasoConvertido{"lone_high_at_the_end", std::string("\0a\xD8\x00", 4), "a\xEF\xBF\xBD"},
                    CasoConvertido{"lone_low", std::string("\xDC\x00\0a", 4), "\xEF\xBF\xBD" "a"},
                    CasoConvertido{"high_then_a_letter", std::string("\xD8\x00\0a", 4), "\xEF\xBF\xBD" "a"},
                    CasoConvertido{"high_then_a_pair", std::string("\xD8\0\xD8\x3D\xDE\0", 6), "\xEF\xBF\xBD\xF0\x9F\x98\x80"}),
    [](const testing::TestParamInfo<CasoConvertido> &info) { return info.param.nome; });

// A cut long line ends without the start of a character it splits.
class SemCaractereCortadoTest : public testing::TestWithParam<CasoConvertido> {};

TEST_P(SemCaractereCortadoTest, DropsOnlyASplitCharactersStart) {
    EXPECT_EQ(SemCaractereCortado(GetParam().texto), GetParam().esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Textos, SemCaractereCortadoTest,
    testing::Values(CasoConvertido{"empty", "", ""}, CasoConvertido{"ascii", "ab", "ab"},
                    CasoConvertido{"whole_accent", "aé", "aé"}, CasoConvertido{"split_accent", "a\xC3", "a"},
                    CasoConvertido{"split_euro_after_two", "a\xE2\x82", "a"},
                    CasoConvertido{"split_four_after_three", "a\xF0\x9F\x98", "a"},
                    CasoConvertido{"stray_byte", "a\xFF", "a\xFF"},
                    CasoConvertido{"stray_continuation", "a\x80", "a\x80"},
                    CasoConvertido{"continuations_after_a_whole_one", "\xC3\xA9\x80", "\xC3\xA9\x80"}),
    [](const testing::TestParamInfo<CasoConvertido> &info) { return info.param.nome; });

// The word-at-a-time passes over printable ASCII and two-byte characters
// decide only that a run needs nothing done: on random texts of the pieces
// they must tell apart (letters of two bytes inside and outside their
// ranges, broken pairs, quotes, controls), the escape and the readable form
// of a text are those of its characters one by one.
TEST(PassagemRapidaTest, AgreesWithOneCharacterAtATime) {
    const std::vector<std::string> pecas = {"a", "~", "\"", "\\", "\t", std::string(1, '\0'), "\x7F", "é", "Ì",
                                            "\xC2\xA1", "\xC2\xAD", "\xC2\x85", "\xCD\x8F", "\xDF\xBF", "\xC3",
                                            "\xC3(", "\xA9", "\xE2\x80\x8B", "\xF0\x9F\x98\x80", "\xC1\x81"};
    std::mt19937 gerador(20270103);
    for (int vez = 0; vez < 3000; ++vez) {
        std::string texto;
        const int n = static_cast<int>(gerador() % 40);
        // Mostly runs of one piece, so that whole words of it occur at every alignment.
        for (int i = 0; i < n; ++i) {
            const std::string &peca = pecas[gerador() % pecas.size()];
            for (int k = static_cast<int>(gerador() % 6); k >= 0; --k) texto += peca;
        }
        std::string json = "\"", legivel;
        for (std::size_t i = 0; i < texto.size();) {
            const std::size_t tamanho = TamanhoDoCaractere(texto, i);
            const std::string um = texto.substr(i, tamanho);
            json += Json(um).substr(1, Json(um).size() - 2);
            legivel += Legivel(um);
            i += tamanho;
        }
        ASSERT_EQ(Json(texto), json + "\"") << testing::PrintToString(texto);
        ASSERT_EQ(Legivel(texto), legivel) << testing::PrintToString(texto);
    }
}
}  // namespace
}  // namespace quilmera
