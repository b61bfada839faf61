// SPDX-License-Identifier: MIT
#include "configuracoes.h"
#include "utf16.h"
#include "valor_ini.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#ifdef _WIN32
#include <windows.h>
#endif

namespace quilmera {
namespace {

// Checks the INI reading and path building behind the program's settings. Tables of cases drive
// parameterized tests: each case holds a name, an input and the expected result, and a single test
// body runs for each row. Most content cases are fed from string streams, so encodings, quoting
// and limits are tested without touching the disk. Tests that need real files share a fixture that
// gives each of them a fresh temporary folder and deletes it afterwards. A missing value is
// expected as nullopt, distinct from a key that is present but empty.
struct CasoIni {
    const char *nome;
    std::string conteudo;
    std::optional<std::string> ano;
};

// GoogleTest finds this through argument-dependent lookup, so a failure shows the case's name
// instead of a dump of the struct's bytes.
void PrintTo(const CasoIni &caso, std::ostream *os) { *os << caso.nome; }

class LeValorIniTest : public testing::TestWithParam<CasoIni> {};

TEST_P(LeValorIniTest, ReadsAnoOfAnoCorrenteTheWindowsWay) {
    std::istringstream entrada(GetParam().conteudo);
    EXPECT_EQ(LeValorIni(entrada, "ano_corrente", "ano"), GetParam().ano);
}

// Longer than the 2047 bytes a value may have, so the long_value_cut case must lose its tail.
const std::string kLonga(5000, '7');

// ASCII text as UTF-16.
using ::Utf16;
// An overload beside the one brought in by the using declaration; without that declaration this
// one would hide it, and the call below picks it by its argument type. Each byte becomes one
// UTF-16 unit, which is right for ASCII only: cases with ç or an emoji pass a u"" literal instead.
std::string Utf16(std::string_view ascii, bool grande) {
    std::u16string texto;
    // Going through unsigned char keeps a byte above 0x7F from being sign-extended where char is
    // signed, such as 0xE7 becoming 0xFFE7.
    for (const char c : ascii) texto += static_cast<char16_t>(static_cast<unsigned char>(c));
    return Utf16(std::u16string_view(texto), grande);
}

INSTANTIATE_TEST_SUITE_P(
    Conteudos, LeValorIniTest,
    testing::Values(
        CasoIni{"crlf", "[ano_corrente]\r\nano=2010\r\n", "2010"},
        CasoIni{"lf", "[ano_corrente]\nano=2010\n", "2010"},
        CasoIni{"lone_cr_ends_a_line", "[ano_corrente]\rano=2010\r", "2010"},
        CasoIni{"cr_inside_a_value_ends_it", "[ano_corrente]\nano=20\r10\n", "20"},
        CasoIni{"no_newline_at_end", "[ano_corrente]\nano=2010", "2010"},
        CasoIni{"empty_file", "", std::nullopt},
        CasoIni{"no_section", "ano=2010\n", std::nullopt},
        CasoIni{"other_section", "[outra]\nano=2010\n", std::nullopt},
        CasoIni{"key_in_a_later_section", "[ano_corrente]\nmes=1\n[outra]\nano=2010\n", std::nullopt},
        CasoIni{"no_key", "[ano_corrente]\nmes=12\n", std::nullopt},
        CasoIni{"empty_value", "[ano_corrente]\nano=\n", ""},
        CasoIni{"section_case", "[ANO_CORRENTE]\nano=2011\n", "2011"},
        CasoIni{"key_case", "[ano_corrente]\nANO=2012\n", "2012"},
        CasoIni{"blanks_around", "  [ ano_corrente ]  \r\n  ano  =  2013  \r\n", "2013"},
        CasoIni{"tabs_around", "[ano_corrente]\n\tano\t=\t2014\t\n", "2014"},
        CasoIni{"comment_skipped", "[ano_corrente]\n;ano=1999\nano=2015\n", "2015"},
        CasoIni{"quoted", "[ano_corrente]\nano=\"2016\"\n", "2016"},
        CasoIni{"single_quoted", "[ano_corrente]\nano='2016'\n", "2016"},
        CasoIni{"unmatched_quote_kept", "[ano_corrente]\nano=\"2016\n", "\"2016"},
        CasoIni{"comma_kept", "[ano_corrente]\nano=20,10\n", "20,10"},
        CasoIni{"backslash_and_at_kept", "[ano_corrente]\nano=@20\\10\n", "@20\\10"},
        CasoIni{"equals_in_value", "[ano_corrente]\nano=a=b\n", "a=b"},
        CasoIni{"whole_value", "[ano_corrente]\nano=20100\n", "20100"},
        CasoIni{"first_key_wins", "[ano_corrente]\nano=2017\nano=2018\n", "2017"},
        CasoIni{"first_section_wins", "[ano_corrente]\nano=2017\n[ano_corrente]\nano=2018\n", "2017"},
        CasoIni{"utf8_bom", "\xEF\xBB\xBF[ano_corrente]\r\nano=2019\r\n", "2019"},
        CasoIni{"utf8_value", "[ano_corrente]\nano=ação\n", "ação"},
        CasoIni{"windows_1252_value", "[ano_corrente]\nano=a\xE7\xE3o\x80\n", "ação€"},
        CasoIni{"nul_ends_the_value", std::string("[ano_corrente]\nano=20") + '\0' + "10\n", "20"},
        CasoIni{"long_value_cut", "[ano_corrente]\nano=" + kLonga + "\n", kLonga.substr(0, 2047)},
        CasoIni{"long_utf8_value_cut_between_characters", "[ano_corrente]\nano=" + std::string(2046, '7') + "ç\n",
                std::string(2046, '7')},
        // Of a line, the first kMaiorLinhaIni bytes count: a value that
        // ends there is whole, one byte more is cut, and the line after a
        // longer one is read as a line of its own.
        CasoIni{"longest_line_whole", "[ano_corrente]\nano" + std::string(kMaiorLinhaIni - 8, ' ') + "=2010\n", "2010"},
        CasoIni{"line_past_the_longest_cut", "[ano_corrente]\nano" + std::string(kMaiorLinhaIni - 7, ' ') + "=2010\n",
                "201"},
        CasoIni{"line_after_a_longer_one", "[ano_corrente]\n" + std::string(kMaiorLinhaIni + 10, 'x') + "ano=1\nano=2010\n",
                "2010"},
        CasoIni{"utf16_little_endian", Utf16(u"[ano_corrente]\r\nano=2020 ç\r\n", false), "2020 ç"},
        CasoIni{"utf16_big_endian", Utf16("[ano_corrente]\r\nano=2021\r\n", true), "2021"},
        CasoIni{"utf16_surrogate_pair", Utf16(u"[ano_corrente]\nano=\U0001F600\n", false), "\xF0\x9F\x98\x80"},
        CasoIni{"utf16_odd_byte_at_the_end", Utf16("[ano_corrente]\nano=2022", false) + "7", "2022"},
        CasoIni{"ff_alone_then_section", "\xFF\n[ano_corrente]\nano=2024\n", "2024"},
        CasoIni{"fe_alone_then_section", "\xFE\n[ano_corrente]\nano=2023\n", "2023"}),
    [](const testing::TestParamInfo<CasoIni> &info) { return std::string(info.param.nome); });

TEST(LeValoresIniTest, ReadsEverySettingInOneReadFromTheFirstSectionOfItsName) {
    // Both sections appear twice. The second [outra] has the only mes of that name, and it must
    // not fill the gap left by the first, hence nullopt; likewise mes=5 must not replace mes=3.
    std::istringstream entrada("[outra]\nano=1\n[ano_corrente]\nmes=3\nano=2010\n[outra]\nmes=4\n[ano_corrente]\nmes=5\n");
    // The keys alternate between sections and differ from the file's order, so the results must
    // follow the order of this array.
    const ChaveIni chaves[] = {{"ano_corrente", "ano"}, {"outra", "ano"}, {"ano_corrente", "mes"}, {"outra", "mes"}};
    EXPECT_EQ(LeValoresIni(entrada, chaves),
              (std::vector<std::optional<std::string>>{"2010", "1", "3", std::nullopt}));
}

TEST(LeConfiguracoesTest, TheYearComesFromAnoOfAnoCorrente) {
    std::istringstream entrada("[ano_corrente]\nano=2026\n");
    EXPECT_EQ(LeConfiguracoes(entrada).ano, "2026");
    // An empty file leaves the year unset rather than giving an empty string or a default.
    std::istringstream vazia("");
    EXPECT_EQ(LeConfiguracoes(vazia).ano, std::nullopt);
}

struct CasoCaminho {
    const char *nome;
    const char *executavel;
    const char *configuracoes;
};

void PrintTo(const CasoCaminho &caso, std::ostream *os) { *os << caso.nome; }

class CaminhoDasConfiguracoesTest : public testing::TestWithParam<CasoCaminho> {};

TEST_P(CaminhoDasConfiguracoesTest, ReplacesTheFileNamesExtension) {
    EXPECT_EQ(CaminhoDasConfiguracoes(GetParam().executavel), GetParam().configuracoes);
}

// Only what follows the last dot of the file name is replaced: Quilmera.v2.bin keeps .v2, and the
// dot in the folder v1.2 is ignored. A name with no extension gains .ini.
INSTANTIATE_TEST_SUITE_P(Caminhos, CaminhoDasConfiguracoesTest,
                         testing::Values(CasoCaminho{"no_extension", "/usr/bin/Quilmera", "/usr/bin/Quilmera.ini"},
                                         CasoCaminho{"windows_name", "/opt/q/QUILMERA.EXE", "/opt/q/QUILMERA.ini"},
                                         CasoCaminho{"dot_in_folder", "/opt/v1.2/Quilmera", "/opt/v1.2/Quilmera.ini"},
                                         CasoCaminho{"last_extension_only", "/opt/q/Quilmera.v2.bin",
                                                     "/opt/q/Quilmera.v2.ini"}),
                         [](const testing::TestParamInfo<CasoCaminho> &info) { return std::string(info.param.nome); });

class LeConfiguracaoTest : public testing::Test {
protected:
    void SetUp() override {
#ifdef _WIN32
        // Windows has no mkdtemp: a name of the process and the test's own.
        pasta = std::filesystem::temp_directory_path() /
                ("quilmera-config-" + std::to_string(GetCurrentProcessId()) + "-" +
                 testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a folder left by an interrupted run may bear this name;
        // create_directory would then return false and fail the assertion.
        std::filesystem::remove_all(pasta);
        ASSERT_TRUE(std::filesystem::create_directory(pasta));
#else
        std::string modelo = (std::filesystem::temp_directory_path() / "quilmera-config-XXXXXX").string();
        // mkdtemp overwrites the six X's in place, so it needs a writable buffer, and the path is
        // taken from modelo only afterwards.
        ASSERT_NE(mkdtemp(modelo.data()), nullptr);
        pasta = modelo;
#endif
    }
    // Runs after the test body has ended, even on a failed assertion, so streams local to the body
    // are already closed; Windows would refuse to delete a file still open.
    void TearDown() override { std::filesystem::remove_all(pasta); }
    std::filesystem::path pasta;
};

TEST(LeValorIniLimitesTest, ReadsNoFurtherThanItsLimit) {
    constexpr std::size_t k64MiB = 64 * 1024 * 1024;  // the most of a file read
    // One comment line fills the whole limit, so the section and key lie just past it and must not
    // be found.
    std::string grande(k64MiB, ';');
    grande += "\n[ano_corrente]\nano=2010\n";
    std::istringstream entrada(grande);
    EXPECT_EQ(LeValorIni(entrada, "ano_corrente", "ano"), std::nullopt);
    // The filler here is 32 MiB, which puts the key well inside the limit: a huge line alone does
    // not stop the reading.
    std::istringstream antesDoLimite("[ano_corrente]\n" + std::string(k64MiB / 2, ';') + "\nano=2010\n");
    EXPECT_EQ(LeValorIni(antesDoLimite, "ano_corrente", "ano"), "2010");
}

TEST_F(LeConfiguracaoTest, MissingFileDirectoryAndFifoGiveNothing) {
    EXPECT_EQ(LeConfiguracoes(pasta / "nenhum.ini").ano, std::nullopt);
    std::filesystem::create_directory(pasta / "pasta.ini");
    EXPECT_EQ(LeConfiguracoes(pasta / "pasta.ini").ano, std::nullopt);
#ifndef _WIN32
    // Asserted because a failed mkfifo would leave no file, and the check below would then pass
    // for the wrong reason. Mode 0600 lets the owner read it, so a refusal cannot come from
    // permissions.
    ASSERT_EQ(mkfifo((pasta / "fila.ini").c_str(), 0600), 0);
    // Opening a FIFO with no writer would block: it must not be opened at all.
    EXPECT_EQ(LeConfiguracoes(pasta / "fila.ini").ano, std::nullopt);
#endif
}

// A registry office's folder may be named in any language: on Windows the
// name is not the ANSI code page's.
TEST_F(LeConfiguracaoTest, ReadsAFileInAFolderNamedInAnyScript) {
    // The u8 prefix makes path decode the name as UTF-8 on Windows too. Ω is absent from
    // Windows-1252, so a conversion through that code page would lose it.
    const std::filesystem::path folder = pasta / std::filesystem::path(u8"Cartório Ω");
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    // The temporary stream closes at the end of the statement, so the content is on disk before it
    // is read. Binary mode keeps Windows from turning \r\n into \r\r\n.
    std::ofstream(folder / "Quilmera.ini", std::ios::binary) << "[ano_corrente]\r\nano=2026\r\n";
    // Quilmera.exe is never created: the settings path is derived from the name alone.
    EXPECT_EQ(LeConfiguracoes(CaminhoDasConfiguracoes(folder / "Quilmera.exe")).ano, "2026");
}

TEST_F(LeConfiguracaoTest, ReadsARegularFileAndLeavesItAsItWas) {
    const std::string conteudo = "[ano_corrente]\r\nano=2010\r\n";
    std::ofstream(pasta / "Quilmera.ini", std::ios::binary) << conteudo;
    EXPECT_EQ(LeConfiguracoes(pasta / "Quilmera.ini").ano, "2010");
    std::ifstream lido(pasta / "Quilmera.ini", std::ios::binary);
    // Read back in binary so that a changed line ending would show up too.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(lido), {}), conteudo);
    // A single entry in the folder means that reading left no backup, lock or temporary file
    // beside the settings.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(pasta), {}), 1);
}

}  // namespace
}  // namespace quilmera
