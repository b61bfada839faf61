// SPDX-License-Identifier: MIT
#include "desenho.h"
#include "partes.h"

#include <gtest/gtest.h>

#include <string>

namespace quilmera {
namespace {

// Three table-driven suites check which typed characters a field accepts, what leaving a part does
// to its text, and whether the table of parts agrees with the design. Each case carries its input,
// the expected result and a name that GoogleTest appends to the test's name; the cases share no
// state. This assertion stops the build when the two tables differ in length, since the last suite
// uses a part's value as an index into the design's.
static_assert(desenho::kNumeroPartes == kNumeroPartes, "the design has as many parts as the table");

// nome becomes part of the test's name, so it must be unique within its suite and hold only ASCII
// letters, digits and underscores.
struct CasoTecla {
    const char *nome;
    // Wide enough for a whole code point, so the case U+1D7CE, which does not fit in 16 bits,
    // reaches the function uncut.
    char32_t caractere;
    bool aceita;
};

// GoogleTest finds this by the argument's type, so it has to stay in the same namespace as the
// struct; without it a failure would show the case as raw bytes.
void PrintTo(const CasoTecla &caso, std::ostream *os) { *os << caso.nome; }

class AceitaTeclaTest : public testing::TestWithParam<CasoTecla> {};

TEST_P(AceitaTeclaTest, AcceptsOnlyDigitsAndBackspace) {
    EXPECT_EQ(AceitaTecla(GetParam().caractere), GetParam().aceita);
}

// The cases sit on the edges of what is accepted: '/' and ':' are the neighbours of '0' and '9',
// and 7 comes just before backspace, 8. Digits of other scripts and the control characters of the
// Ctrl shortcuts are refused, so a test based on a general "is a digit" property would fail here.
INSTANTIATE_TEST_SUITE_P(
    Teclas, AceitaTeclaTest,
    testing::Values(CasoTecla{"zero", U'0', true}, CasoTecla{"five", U'5', true}, CasoTecla{"nine", U'9', true},
                    CasoTecla{"backspace", 8, true}, CasoTecla{"letter", U'a', false},
                    CasoTecla{"capital", U'Z', false}, CasoTecla{"blank", U' ', false},
                    CasoTecla{"minus", U'-', false}, CasoTecla{"plus", U'+', false},
                    CasoTecla{"enter", 13, false}, CasoTecla{"tab", 9, false}, CasoTecla{"escape", 27, false},
                    CasoTecla{"ctrl_c", 3, false}, CasoTecla{"ctrl_x", 24, false}, CasoTecla{"ctrl_v", 22, false},
                    CasoTecla{"ctrl_z", 26, false}, CasoTecla{"nul", 0, false}, CasoTecla{"delete", 127, false},
                    CasoTecla{"c_cedilla", U'ç', false}, CasoTecla{"arabic_indic_one", U'\u0661', false},
                    CasoTecla{"fullwidth_one", U'\uFF11', false}, CasoTecla{"slash_before_zero", U'/', false},
                    CasoTecla{"colon_after_nine", U':', false}, CasoTecla{"bell_before_backspace", 7, false},
                    CasoTecla{"superscript_two", U'\u00B2', false},
                    CasoTecla{"beyond_the_basic_plane", U'\U0001D7CE', false}),
    [](const testing::TestParamInfo<CasoTecla> &info) { return std::string(info.param.nome); });

// What leaving a field gives: a new text, a message, nothing, or a failure.
struct CasoNormaliza {
    const char *nome;
    Parte parte;
    std::string texto;
    // Holds one of four alternatives; both the alternative and the text it carries must match.
    Normalizacao esperado;
};

void PrintTo(const CasoNormaliza &caso, std::ostream *os) { *os << caso.nome; }

class NormalizaParteTest : public testing::TestWithParam<CasoNormaliza> {};

TEST_P(NormalizaParteTest, PadsQuestionsOrLeavesThePart) {
    const CasoNormaliza &caso = GetParam();
    const Normalizacao resultado = NormalizaParte(caso.parte, caso.texto);
    // Stops at a wrong kind of result, so the failure shows the two indexes before any text is
    // compared.
    ASSERT_EQ(resultado.index(), caso.esperado.index());
    EXPECT_EQ(resultado, caso.esperado);
}

// Zero is judged before padding: with a width of 6, "45" gains four zeros and becomes "000045",
// but "0" draws the message. Padding counts characters, sign and blanks included, so "-5" becomes
// "0000-5". The year is not padded: "210" draws the width message, while "-210" already has four
// characters and passes. The conversion comes before the width: "5 " is too short for a year, yet
// gives the failure with its whole text.
INSTANTIATE_TEST_SUITE_P(
    Partes, NormalizaParteTest,
    testing::Values(
        // Padding parts.
        CasoNormaliza{"cns_padded", Parte::cns, "45", NovoTexto{"000045"}},
        CasoNormaliza{"cns_123", Parte::cns, "123", NovoTexto{"000123"}},
        CasoNormaliza{"cns_full", Parte::cns, "123456", NadaAFazer{}},
        CasoNormaliza{"cns_zeros_full", Parte::cns, "000000",
                      AvisoParte{"Preencha o campo Identificação da serventia corretamente."}},
        CasoNormaliza{"cns_zero_not_padded", Parte::cns, "0",
                      AvisoParte{"Preencha o campo Identificação da serventia corretamente."}},
        CasoNormaliza{"cns_empty", Parte::cns, "", AvisoParte{"Preencha o campo Identificação da serventia corretamente."}},
        CasoNormaliza{"acervo_padded", Parte::acervo, "1", NovoTexto{"01"}},
        CasoNormaliza{"acervo_empty", Parte::acervo, "", AvisoParte{"Preencha o campo Acervo corretamente."}},
        CasoNormaliza{"livro_padded", Parte::numeroLivro, "12", NovoTexto{"0012"}},
        CasoNormaliza{"livro_zero", Parte::numeroLivro, "0", AvisoParte{"Preencha o campo Número do Livro corretamente."}},
        CasoNormaliza{"folha_padded", Parte::numeroFolha, "5", NovoTexto{"005"}},
        CasoNormaliza{"folha_zeros", Parte::numeroFolha, "00", AvisoParte{"Preencha o campo Número da Folha corretamente."}},
        CasoNormaliza{"termo_padded", Parte::numeroTermo, "7", NovoTexto{"0000007"}},
        CasoNormaliza{"termo_leading_zero_kept", Parte::numeroTermo, "0070", NovoTexto{"0000070"}},
        CasoNormaliza{"termo_empty", Parte::numeroTermo, "", AvisoParte{"Preencha o campo Número do Termo corretamente."}},
        // Pasted text the conversion still takes is padded as it stands.
        CasoNormaliza{"cns_pasted_leading_blank", Parte::cns, " 12", NovoTexto{"000 12"}},
        // A negative value is no zero: padded as it stands, or left at full
        // width; minus zero is zero.
        CasoNormaliza{"cns_negative_padded", Parte::cns, "-5", NovoTexto{"0000-5"}},
        CasoNormaliza{"ano_negative_full_width", Parte::anoRegistro, "-210", NadaAFazer{}},
        CasoNormaliza{"termo_minus_zero", Parte::numeroTermo, "-0", AvisoParte{"Preencha o campo Número do Termo corretamente."}},
        CasoNormaliza{"cns_blanks_only_is_empty", Parte::cns, "   ",
                      AvisoParte{"Preencha o campo Identificação da serventia corretamente."}},
        // The year and the book type keep their text and draw the width message.
        CasoNormaliza{"ano_short", Parte::anoRegistro, "210", AvisoParte{"Preencha o campo ano de registro corretamente."}},
        CasoNormaliza{"ano_long_from_settings", Parte::anoRegistro, "20100", AvisoParte{"Preencha o campo ano de registro corretamente."}},
        CasoNormaliza{"ano_full", Parte::anoRegistro, "2010", NadaAFazer{}},
        CasoNormaliza{"ano_zeros", Parte::anoRegistro, "0000", AvisoParte{"Preencha o campo ano de registro."}},
        CasoNormaliza{"ano_empty", Parte::anoRegistro, "", AvisoParte{"Preencha o campo ano de registro."}},
        CasoNormaliza{"tipo_zero", Parte::tipoLivro, "0", AvisoParte{"Preencha o campo tipo do livro."}},
        CasoNormaliza{"tipo_full", Parte::tipoLivro, "3", NadaAFazer{}},
        CasoNormaliza{"tipo_long", Parte::tipoLivro, "12", AvisoParte{"Preencha o campo tipo do livro corretamente."}},
        // The fixed part is never touched.
        CasoNormaliza{"atribuicao", Parte::atribuicao, "", NadaAFazer{}},
        // Refused by the conversion: the whole text is named.
        CasoNormaliza{"ano_letters", Parte::anoRegistro, "abcd", FalhaConversao{"abcd"}},
        CasoNormaliza{"ano_trailing_blank", Parte::anoRegistro, "5 ", FalhaConversao{"5 "}},
        CasoNormaliza{"cns_pasted_letters", Parte::cns, "12ab", FalhaConversao{"12ab"}},
        CasoNormaliza{"ano_out_of_range", Parte::anoRegistro, "99999999999", FalhaConversao{"99999999999"}}),
    [](const testing::TestParamInfo<CasoNormaliza> &info) { return std::string(info.param.nome); });

// Holds only what the design's table is not asked for here, the leave rule and the fixed text;
// width, editability and messages are compared with the design directly.
struct CasoTabela {
    const char *nome;
    Parte parte;
    AoSair aoSair;
    // A view that owns nothing; the cases give it string literals, which live as long as the
    // program.
    std::string_view fixo;
};

void PrintTo(const CasoTabela &caso, std::ostream *os) { *os << caso.nome; }

class TabelaDasPartesTest : public testing::TestWithParam<CasoTabela> {};

// In composition order: each row stands at its part's place, with the design's messages.
TEST_P(TabelaDasPartesTest, EachPartHasTheDesignsWidthLeaveRuleAndFixedText) {
    const CasoTabela &caso = GetParam();
    const DefinicaoParte &definicao = DefinicaoDe(caso.parte);
    // The enum's value is the index, so its order must be the design's. The assertion at the top
    // compares only the lengths; two parts swapped would show up in the comparisons below.
    const desenho::Parte &doDesenho = desenho::kPartes[static_cast<std::size_t>(caso.parte)];
    EXPECT_EQ(definicao.largura, doDesenho.largura);
    EXPECT_EQ(Editavel(definicao), doDesenho.editavel);
    EXPECT_EQ(definicao.aoSair, caso.aoSair);
    EXPECT_EQ(definicao.fixo, caso.fixo);
    // A part is editable exactly when it has no fixed text: "55" makes atribuicao the one that is
    // not.
    EXPECT_EQ(Editavel(definicao), caso.fixo.empty());
    // The design marks a missing message with a null pointer and the table with an empty text. The
    // null is turned into "" first, because a string must not be built from a null pointer.
    EXPECT_EQ(definicao.mensagemZero, doDesenho.mensagemZero ? doDesenho.mensagemZero : "");
    EXPECT_EQ(definicao.mensagemLargura, doDesenho.mensagemLargura ? doDesenho.mensagemLargura : "");
}

// Five parts are padded on leaving, the year and the book type only warn about their width, and
// the fixed part does nothing. A new part needs a row here as well: the assertion on the lengths
// does not notice a missing case.
INSTANTIATE_TEST_SUITE_P(
    Partes, TabelaDasPartesTest,
    testing::Values(CasoTabela{"cns", Parte::cns, AoSair::preenche, ""},
                    CasoTabela{"acervo", Parte::acervo, AoSair::preenche, ""},
                    CasoTabela{"atribuicao", Parte::atribuicao, AoSair::nada, "55"},
                    CasoTabela{"ano_registro", Parte::anoRegistro, AoSair::avisaLargura, ""},
                    CasoTabela{"tipo_livro", Parte::tipoLivro, AoSair::avisaLargura, ""},
                    CasoTabela{"numero_livro", Parte::numeroLivro, AoSair::preenche, ""},
                    CasoTabela{"numero_folha", Parte::numeroFolha, AoSair::preenche, ""},
                    CasoTabela{"numero_termo", Parte::numeroTermo, AoSair::preenche, ""}),
    [](const testing::TestParamInfo<CasoTabela> &info) { return std::string(info.param.nome); });

}  // namespace
}  // namespace quilmera
