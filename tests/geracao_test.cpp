// SPDX-License-Identifier: MIT
#include "composicao.h"
#include "geracao.h"

#include <gtest/gtest.h>

#include <string>

namespace quilmera {
namespace {

// Runs two tables of cases against the number generator. The first table hands GeraMatricula eight
// ready parts, so it pins down the order of the checks: empty parts, then widths, then digits. The
// second starts a step earlier, giving CompoeMatricula the seven parts a user edits, so padding
// and per-part messages come into play before generation. In both, a case names the variant
// alternative it expects, and the test body checks that alternative before comparing its text.
const TextosDasPartes kExemplo{"123456", "01", "55", "2010", "1", "0001", "001", "0000001"};

// Copies the worked example and swaps one part, so a case differs from a valid number in that
// place alone. The index counts from zero in the order of kExemplo: Com(3, "210") keeps 123456, 01
// and 55 and shortens the year.
TextosDasPartes Com(std::size_t indice, std::string_view texto) {
    TextosDasPartes partes = kExemplo;
    partes[indice] = texto;
    return partes;
}

struct CasoGeracao {
    // Becomes the suffix of the GoogleTest test name, so it must be unique within its table and
    // hold just ASCII letters, digits and underscores.
    const char *nome;
    TextosDasPartes partes;
    std::string esperado;  // display text, box text, or the character named
    enum { gerada, recusada, falha } tipo;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// case type. Without it a failure would print the raw bytes of the struct.
void PrintTo(const CasoGeracao &caso, std::ostream *os) { *os << caso.nome; }

class GeraMatriculaTest : public testing::TestWithParam<CasoGeracao> {};

TEST_P(GeraMatriculaTest, GivesTheNumberTheBoxOrTheFailure) {
    const CasoGeracao &caso = GetParam();
    const Geracao resultado = GeraMatricula(caso.partes);
    switch (caso.tipo) {
    case CasoGeracao::gerada:
        // ASSERT leaves the test body on a mismatch; with EXPECT the std::get below would throw
        // std::bad_variant_access instead of reporting a plain failure.
        ASSERT_TRUE(std::holds_alternative<MatriculaGerada>(resultado));
        EXPECT_EQ(std::get<MatriculaGerada>(resultado).exibicao, caso.esperado);
        break;
    case CasoGeracao::recusada:
        ASSERT_TRUE(std::holds_alternative<GeracaoRecusada>(resultado));
        // The caption is the same for both refusals; the text below tells an empty part from one
        // of the wrong width.
        EXPECT_EQ(std::get<GeracaoRecusada>(resultado).titulo, "Gerador de matrícula.");
        EXPECT_EQ(std::get<GeracaoRecusada>(resultado).texto, caso.esperado);
        break;
    case CasoGeracao::falha:
        ASSERT_TRUE(std::holds_alternative<FalhaConversao>(resultado));
        EXPECT_EQ(std::get<FalhaConversao>(resultado).recusado, caso.esperado);
        break;
    }
}

constexpr const char *kIncompleta = "Todos os campos devem ser preenchidos.";
// Expected for any wrong width, too long as well as too short: the year "20100" gets it just as
// "210" does.
constexpr const char *kCurta = "Preencha até o número máximo.";

// Cases expecting a failed conversion need parts that pass the width test first. "000 12" does: it
// is six characters and trimming reaches just the ends, so the inner blank survives to be named.
INSTANTIATE_TEST_SUITE_P(
    Partes, GeraMatriculaTest,
    testing::Values(
        CasoGeracao{"worked_example", kExemplo, "1234560155 2010 1 0001 001 0000001 79", CasoGeracao::gerada},
        CasoGeracao{"all_zero_parts", {"000000", "00", "55", "0000", "0", "0000", "000", "0000000"},
                    "0000000055 0000 0 0000 000 0000000 57", CasoGeracao::gerada},
        CasoGeracao{"incomplete_wins_over_short", [] {
                        // Part 5 is empty and the year is one digit short, so both refusals apply;
                        // the empty part decides although it stands further right.
                        auto p = Com(5, "");
                        p[3] = "210";
                        return p;
                    }(), kIncompleta, CasoGeracao::recusada},
        CasoGeracao{"blank_part_is_empty", Com(0, "      "), kIncompleta, CasoGeracao::recusada},
        CasoGeracao{"empty_fixed_part", Com(2, ""), kIncompleta, CasoGeracao::recusada},
        CasoGeracao{"short_first", Com(0, "12345"), kCurta, CasoGeracao::recusada},
        CasoGeracao{"short_acervo", Com(1, "1"), kCurta, CasoGeracao::recusada},
        CasoGeracao{"short_atribuicao", Com(2, "5"), kCurta, CasoGeracao::recusada},
        CasoGeracao{"short_year", Com(3, "210"), kCurta, CasoGeracao::recusada},
        CasoGeracao{"long_year", Com(3, "20100"), kCurta, CasoGeracao::recusada},
        CasoGeracao{"long_type", Com(4, "12"), kCurta, CasoGeracao::recusada},
        CasoGeracao{"book_zero_unpadded", Com(5, "0"), kCurta, CasoGeracao::recusada},
        CasoGeracao{"short_sheet", Com(6, "01"), kCurta, CasoGeracao::recusada},
        CasoGeracao{"short_last", Com(7, "000001"), kCurta, CasoGeracao::recusada},
        CasoGeracao{"year_letters_names_rightmost", Com(3, "abcd"), "d", CasoGeracao::falha},
        CasoGeracao{"inner_blank", Com(0, "000 12"), " ", CasoGeracao::falha},
        CasoGeracao{"rightmost_of_all_parts", [] {
                        auto p = Com(0, "a23456");
                        // Both parts keep their full width and each holds a letter. The b is
                        // named, not the a, because the search for the culprit runs from the right
                        // across part borders.
                        p[6] = "0b1";
                        return p;
                    }(), "b", CasoGeracao::falha},
        // A control character at the year's end is trimmed away for the length
        // test but still stands in the number.
        CasoGeracao{"control_after_year", Com(3, "2010\x01"), "\x01", CasoGeracao::falha},
        // Bytes ending one part and starting the next are no character together.
        CasoGeracao{"parts_never_merge_characters", [] {
                        auto p = Com(5, "000\xC8");
                        // The literal is split because a hex escape takes in all hex digits that
                        // follow, so "\xAC00" would be one oversized character. Joined, C8 AC
                        // would be a valid two-byte UTF-8 character; the expected answer is the AC
                        // byte alone.
                        p[6] = "\xAC" "00";
                        return p;
                    }(), "\xAC", CasoGeracao::falha},
        // A tab and a blank after the book type are trimmed for the width
        // test but stand in the number: the blank, right of the tab, is named.
        CasoGeracao{"blank_after_tab_in_a_part", Com(4, "1\t "), " ", CasoGeracao::falha},
        // Blanks after the last part push characters past the 29th.
        CasoGeracao{"blank_after_last_part", Com(7, "0000001 "), " ", CasoGeracao::falha}),
    [](const testing::TestParamInfo<CasoGeracao> &info) { return std::string(info.param.nome); });

// From the parts a user types: each normalised as leaving its field, then generated.
struct CasoComposicao {
    const char *nome;
    // Holds the seven editable parts and leaves out the fixed "55", which the composition puts in
    // after the second one: "123456" and "1" come out as 1234560155.
    PartesEditaveis partes;
    std::string esperado;  // display text, the part's message, the box text, or the character named
    enum { gerada, aviso, recusada, falha } tipo;
};

void PrintTo(const CasoComposicao &caso, std::ostream *os) { *os << caso.nome; }

class CompoeMatriculaTest : public testing::TestWithParam<CasoComposicao> {};

TEST_P(CompoeMatriculaTest, NormalisesEachPartThenGenerates) {
    const CasoComposicao &caso = GetParam();
    const Composicao resultado = CompoeMatricula(caso.partes);
    switch (caso.tipo) {
    case CasoComposicao::gerada:
        ASSERT_TRUE(std::holds_alternative<MatriculaGerada>(resultado));
        EXPECT_EQ(std::get<MatriculaGerada>(resultado).exibicao, caso.esperado);
        break;
    case CasoComposicao::aviso:
        // This outcome has no counterpart in the first table: a part was turned down while being
        // normalised, so no number was attempted. With an empty second part and the year "210",
        // the message for the second part is the one returned.
        ASSERT_TRUE(std::holds_alternative<AvisoParte>(resultado));
        EXPECT_EQ(std::get<AvisoParte>(resultado).mensagem, caso.esperado);
        break;
    case CasoComposicao::recusada:
        ASSERT_TRUE(std::holds_alternative<GeracaoRecusada>(resultado));
        EXPECT_EQ(std::get<GeracaoRecusada>(resultado).texto, caso.esperado);
        break;
    case CasoComposicao::falha:
        ASSERT_TRUE(std::holds_alternative<FalhaConversao>(resultado));
        // Here the refused text can be a whole part, as "12a" shows, whereas GeraMatricula names a
        // single character.
        EXPECT_EQ(std::get<FalhaConversao>(resultado).recusado, caso.esperado);
        break;
    }
}

// Padding fills short parts with zeros on the left, "45" becoming 000045, but does not cut long
// ones. The sheet "0001" therefore stays four wide and is refused by the generator's width test
// rather than by a message of its own.
INSTANTIATE_TEST_SUITE_P(
    Editaveis, CompoeMatriculaTest,
    testing::Values(
        CasoComposicao{"worked_example_padded", {"123456", "1", "2010", "1", "1", "1", "1"},
                       "1234560155 2010 1 0001 001 0000001 79", CasoComposicao::gerada},
        CasoComposicao{"cns_padded", {"45", "01", "2010", "1", "0001", "001", "0000001"},
                       "0000450155 2010 1 0001 001 0000001 89", CasoComposicao::gerada},
        CasoComposicao{"first_message_in_page_order", {"123456", "", "210", "1", "1", "1", "1"},
                       "Preencha o campo Acervo corretamente.", CasoComposicao::aviso},
        CasoComposicao{"year_width_message", {"123456", "1", "210", "1", "1", "1", "1"},
                       "Preencha o campo ano de registro corretamente.", CasoComposicao::aviso},
        CasoComposicao{"zero_book_type", {"123456", "1", "2010", "0", "1", "1", "1"},
                       "Preencha o campo tipo do livro.", CasoComposicao::aviso},
        CasoComposicao{"long_sheet_left_as_is_then_short_part", {"123456", "1", "2010", "1", "1", "0001", "1"},
                       "Preencha até o número máximo.", CasoComposicao::recusada},
        CasoComposicao{"pasted_letter_names_the_whole_text", {"12a", "1", "2010", "1", "1", "1", "1"}, "12a",
                       CasoComposicao::falha}),
    [](const testing::TestParamInfo<CasoComposicao> &info) { return std::string(info.param.nome); });

}  // namespace
}  // namespace quilmera
