// SPDX-License-Identifier: MIT
#include "utf8.h"

#include <gtest/gtest.h>

#include <string>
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

}  // namespace
}  // namespace quilmera
