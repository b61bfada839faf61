// SPDX-License-Identifier: MIT
// quilmera-cli through the real executable: a fixture runs it with the
// arguments and standard input given and reads what it wrote and its status.
#include "desenho.h"
#include "verificacao.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// AddressSanitizer reserves terabytes of address space for its shadow, so a
// limit on the address space says nothing under it.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kComSanitizador = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kComSanitizador = true;
#else
constexpr bool kComSanitizador = false;
#endif
#else
constexpr bool kComSanitizador = false;
#endif
// Run by an emulator (a build for another machine), the executable shares its
// address space with the emulator's own, so a limit there says nothing either.
#ifdef QUILMERA_CLI_EMULADA
constexpr bool kEmulada = true;
#else
constexpr bool kEmulada = false;
#endif

struct Execucao {
    int status = -1;
    std::string saida;
    std::string erros;
};

class CliTest : public testing::Test {
protected:
    void SetUp() override {
        pasta_ = fs::temp_directory_path() / ("quilmera-cli-" + std::to_string(::getpid()) + "-" +
                                              testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(pasta_);
    }
    void TearDown() override { fs::remove_all(pasta_); }

    fs::path Arquivo(const std::string &nome, const std::string &conteudo) const {
        const fs::path caminho = pasta_ / nome;
        std::ofstream(caminho, std::ios::binary) << conteudo;
        return caminho;
    }

    static std::string Aspas(const std::string &texto) {
        std::string citado = "'";
        for (const char c : texto) citado += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return citado + "'";
    }

    // Runs the shell command `comando`, in which $Q stands for the
    // executable, with `entrada` on standard input.
    Execucao Shell(const std::string &comando, const std::string &entrada = {}) const {
        const fs::path dentro = Arquivo("entrada", entrada), fora = pasta_ / "saida", erros = pasta_ / "erros";
        const std::string linha = "Q=" + Aspas(QUILMERA_CLI) + "; { " + comando + " ; } < " + Aspas(dentro) + " > " +
                                  Aspas(fora) + " 2> " + Aspas(erros);
        const int bruto = std::system(linha.c_str());
        Execucao execucao;
        execucao.status = WIFEXITED(bruto) ? WEXITSTATUS(bruto) : -1;
        execucao.saida = Le(fora);
        execucao.erros = Le(erros);
        return execucao;
    }

    Execucao Executa(const std::vector<std::string> &argumentos, const std::string &entrada = {}) const {
        std::string comando = "\"$Q\"";
        for (const std::string &argumento : argumentos) comando += " " + Aspas(argumento);
        return Shell(comando, entrada);
    }

    static std::string Le(const fs::path &caminho) {
        std::ifstream arquivo(caminho, std::ios::binary);
        return {std::istreambuf_iterator<char>(arquivo), {}};
    }

    fs::path pasta_;
};

const std::string kValida = std::string(desenho::kMatriculaDoExemplo) + desenho::kDigitosDoExemplo;
const std::string k30 = desenho::kMatriculaDoExemplo;

struct CasoLinha {
    const char *nome;
    std::string linha;
    std::string numero;     // as the output shows it
    std::string resultado;  // the window's answer
};

void PrintTo(const CasoLinha &caso, std::ostream *os) { *os << caso.nome; }

class VerificaLinhaTest : public CliTest, public testing::WithParamInterface<CasoLinha> {};

TEST_P(VerificaLinhaTest, AnswersAsTheWindowDoes) {
    const CasoLinha &caso = GetParam();
    const Execucao execucao = Executa({"verifica"}, caso.linha + "\n");
    EXPECT_EQ(execucao.saida, "1\t" + caso.numero + "\t" + caso.resultado + "\n");
    EXPECT_EQ(execucao.status, caso.resultado == "Válido." ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Formas, VerificaLinhaTest,
    testing::Values(
        CasoLinha{"thirty_two_together", kValida, kValida, "Válido."},
        CasoLinha{"blank_between", k30 + " 41", k30 + " 41", "Válido."},
        CasoLinha{"blanks_and_tab_between", k30 + " \t 41", k30 + " ␉ 41", "Válido."},
        CasoLinha{"dash_between", k30 + "-41", k30 + "-41", "Válido."},
        CasoLinha{"slash_with_blanks", k30 + " / 41", k30 + " / 41", "Válido."},
        CasoLinha{"blanks_at_the_ends", "  " + k30 + " 41\t", k30 + " 41", "Válido."},
        CasoLinha{"crlf", k30 + " 41\r", k30 + " 41", "Válido."},
        CasoLinha{"byte_order_mark", "\xEF\xBB\xBF" + k30 + " 41", k30 + " 41", "Válido."},
        CasoLinha{"swapped_digits", k30 + " 14", k30 + " 14", "Não identificado."},
        CasoLinha{"one_check_digit", k30 + " 4", k30 + " 4", "Não identificado."},
        CasoLinha{"no_check_digits", k30, k30, "Não identificado."},
        CasoLinha{"three_check_digits", k30 + " 411", k30 + " 411", "Não identificado."},
        CasoLinha{"two_separators", k30 + "--41", k30 + "--41", "Não identificado."},
        CasoLinha{"zeros", std::string(30, '0') + "00", std::string(30, '0') + "00", "Válido."},
        // A composed number has 29 digits: the blank after them is the 30th character.
        CasoLinha{"twenty_nine_digits", k30.substr(0, 29) + " 41", k30.substr(0, 29) + " 41",
                  "' ' is not a valid integer value."},
        CasoLinha{"short", "12345", "12345", "Preencha a matrícula corretamente"},
        CasoLinha{"letter", "12a" + k30.substr(3) + " 41", "12a" + k30.substr(3) + " 41",
                  "'a' is not a valid integer value."},
        CasoLinha{"rightmost_named", "12a45678901 " + k30.substr(12) + " 41", "12a45678901 " + k30.substr(12) + " 41",
                  "' ' is not a valid integer value."},
        CasoLinha{"nul_byte", k30.substr(0, 29) + std::string(1, '\0') + " 41", k30.substr(0, 29) + "␀ 41",
                  "'␀' is not a valid integer value."},
        CasoLinha{"stray_byte", k30.substr(0, 29) + "\xFF 41", k30.substr(0, 29) + "\xEF\xBF\xBD 41",
                  "'\xEF\xBF\xBD' is not a valid integer value."},
        CasoLinha{"accented_character_whole", k30.substr(0, 29) + "é41", k30.substr(0, 29) + "é41",
                  "'é' is not a valid integer value."}),
    [](const testing::TestParamInfo<CasoLinha> &info) { return std::string(info.param.nome); });

TEST_F(CliTest, EmptyLinesAreSkippedAndCounted) {
    const Execucao execucao = Executa({"verifica"}, "\n" + kValida + "\n  \n\r\n" + k30 + " 14\n12\n");
    EXPECT_EQ(execucao.saida, "2\t" + kValida + "\tVálido.\n5\t" + k30 +
                                  " 14\tNão identificado.\n6\t12\tPreencha a matrícula corretamente\n");
    EXPECT_EQ(execucao.erros,
              "quilmera-cli: válidas: 1, não identificadas: 1, recusadas: 1, linhas vazias: 3\n");
    EXPECT_EQ(execucao.status, 1);
}

TEST_F(CliTest, ExitStatusesAndReadErrors) {
    const fs::path boa = Arquivo("boa.txt", kValida + "\n");
    EXPECT_EQ(Executa({"verifica", boa}).status, 0);
    EXPECT_EQ(Executa({"verifica"}, "").status, 0);
    EXPECT_EQ(Executa({"verifica", boa, "-"}, k30 + " 14\n").status, 1);

    // A missing file and a folder are named; the other files are still read.
    const Execucao execucao = Executa({"verifica", (pasta_ / "nenhum.txt").string(), pasta_.string(), boa});
    EXPECT_EQ(execucao.status, 2);
    EXPECT_NE(execucao.erros.find("não foi possível ler " + (pasta_ / "nenhum.txt").string() +
                                  ": arquivo ou pasta inexistente\n"),
              std::string::npos)
        << execucao.erros;
    EXPECT_NE(execucao.erros.find("não foi possível ler " + pasta_.string() + ": é uma pasta\n"), std::string::npos)
        << execucao.erros;
    EXPECT_EQ(execucao.saida, boa.string() + ":1\t" + kValida + "\tVálido.\n");

    EXPECT_EQ(Executa({}).status, 2);
    EXPECT_EQ(Executa({"confere"}).status, 2);
    EXPECT_EQ(Executa({"verifica", "--xml"}).status, 2);
}

TEST_F(CliTest, JsonEscapesEveryOddByte) {
    const std::string linha = std::string("\"a\\b\x01") + std::string(1, '\0') + "\xC3" + "\x7F" + "é";
    const Execucao execucao = Executa({"verifica", "--json"}, linha + "\n" + k30 + "/41\n" + "1a" + k30 + "\n");
    EXPECT_EQ(execucao.saida,
              "{\"linha\":1,\"numero\":\"\\\"a\\\\b\\u0001\\u0000\xEF\xBF\xBD\x7F" "é\",\"resultado\":\"curto\","
              "\"texto\":\"Preencha a matrícula corretamente\"}\n"
              "{\"linha\":2,\"numero\":\"" + k30 + "/41\",\"resultado\":\"valido\",\"texto\":\"Válido.\"}\n"
              "{\"linha\":3,\"numero\":\"1a" + k30 + "\",\"resultado\":\"falha\","
              "\"texto\":\"'a' is not a valid integer value.\"}\n");
}

TEST_F(CliTest, JsonNamesTheControlCharacterItRefuses) {
    const Execucao execucao = Executa({"verifica", "--json"}, k30.substr(0, 29) + "\t41\n");
    EXPECT_EQ(execucao.saida, "{\"linha\":1,\"numero\":\"" + k30.substr(0, 29) +
                                  "\\t41\",\"resultado\":\"falha\",\"texto\":\"'␉' is not a valid integer value.\"}\n");
}

TEST_F(CliTest, ALineOfTenMegabytesIsAnsweredInBoundedMemory) {
    const std::string longa = k30 + " 41" + std::string(10 << 20, '7');
    const fs::path arquivo = Arquivo("longa.txt", longa + "\n" + kValida + "\n");
    // Twenty megabytes of address space in all, libraries included: far less
    // than the line, which is never held whole.
    const Execucao execucao =
        Shell(std::string(kComSanitizador || kEmulada ? "" : "ulimit -v 20000; ") + "\"$Q\" verifica " + Aspas(arquivo));
    EXPECT_EQ(execucao.status, 1) << execucao.erros;
    const std::string primeira = execucao.saida.substr(0, execucao.saida.find('\n'));
    const std::string fim = "…\tNão identificado.";
    ASSERT_GT(primeira.size(), fim.size());
    EXPECT_EQ(primeira.substr(primeira.size() - fim.size()), fim);
    EXPECT_LT(primeira.size(), 5000u);
    EXPECT_NE(execucao.saida.find("\n2\t" + kValida + "\tVálido.\n"), std::string::npos);
}

TEST_F(CliTest, ALongLineOfBlanksAfterTheNumberIsStillTheNumber) {
    const Execucao execucao = Executa({"verifica"}, kValida + std::string(100000, ' ') + "\n");
    EXPECT_EQ(execucao.saida, "1\t" + kValida + "\tVálido.\n");
}

TEST_F(CliTest, AMillionEmptyLines) {
    const fs::path arquivo = Arquivo("vazias.txt", std::string(1000000, '\n'));
    const Execucao execucao = Executa({"verifica", arquivo});
    EXPECT_EQ(execucao.status, 0);
    EXPECT_EQ(execucao.saida, "");
    EXPECT_EQ(execucao.erros, "quilmera-cli: válidas: 0, não identificadas: 0, recusadas: 0, linhas vazias: 1000000\n");
}

TEST_F(CliTest, ABinaryFileGivesReadableLinesAndNoCrash) {
    std::mt19937 gerador(7);
    std::string lixo;
    for (int i = 0; i < 200000; ++i) lixo += static_cast<char>(gerador() & 0xFF);
    const Execucao execucao = Executa({"verifica", Arquivo("lixo.bin", lixo)});
    EXPECT_EQ(execucao.status, 1);
    for (const char c : execucao.saida) {
        const auto byte = static_cast<unsigned char>(c);
        ASSERT_TRUE(byte >= 0x20 || c == '\t' || c == '\n') << "a raw control byte in the output";
    }
    const Execucao json = Executa({"verifica", "--json", Arquivo("lixo2.bin", lixo)});
    EXPECT_EQ(json.status, 1);
    std::istringstream linhas(json.saida);
    for (std::string linha; std::getline(linhas, linha);) ASSERT_EQ(linha.front(), '{') << linha;
}

TEST_F(CliTest, APipeThatClosesEarlyIsNoError) {
    std::string muitas;
    for (int i = 0; i < 300000; ++i) muitas += kValida + "\n";
    const std::string erros = Aspas((pasta_ / "erros-do-cli").string());
    const Execucao execucao = Shell("\"$Q\" verifica " + Aspas(Arquivo("muitas.txt", muitas)) + " 2>" + erros +
                                    " | head -1; cat " + erros);
    EXPECT_EQ(execucao.saida, "1\t" + kValida + "\tVálido.\n");
    EXPECT_EQ(execucao.erros, "");
}

TEST_F(CliTest, AFullDiskIsAClearErrorAndStatusTwo) {
    const Execucao execucao = Shell("\"$Q\" verifica > /dev/full", kValida + "\n");
    EXPECT_EQ(execucao.status, 2);
    EXPECT_NE(execucao.erros.find("quilmera-cli: não foi possível escrever a saída: não há espaço no dispositivo"),
              std::string::npos)
        << execucao.erros;
}

struct CasoGera {
    const char *nome;
    std::vector<std::string> partes;  // --cns … --termo
    std::string resposta;             // the number, or the message the window would show
    int status;
    std::string tipo = {};            // the JSON answer's kind
};

void PrintTo(const CasoGera &caso, std::ostream *os) { *os << caso.nome; }

class GeraTest : public CliTest, public testing::WithParamInterface<CasoGera> {};

// The number on standard output; a message on standard error, with nothing
// on standard output, so that x=$(quilmera-cli gera …) holds a number or
// nothing; with --json, one object on standard output either way.
TEST_P(GeraTest, ComposesAsTheWindowDoesAfterLeavingEachField) {
    const CasoGera &caso = GetParam();
    const char *opcoes[] = {"--cns", "--acervo", "--ano", "--tipo", "--livro", "--folha", "--termo"};
    std::vector<std::string> argumentos{"gera"};
    for (std::size_t i = 0; i < caso.partes.size(); ++i) {
        argumentos.push_back(opcoes[i]);
        argumentos.push_back(caso.partes[i]);
    }
    const Execucao execucao = Executa(argumentos);
    EXPECT_EQ(execucao.status, caso.status);
    if (caso.status == 2) {
        EXPECT_EQ(execucao.saida, "");
        return;
    }
    EXPECT_EQ(execucao.saida, caso.status == 0 ? caso.resposta + "\n" : "");
    EXPECT_EQ(execucao.erros, caso.status == 0 ? "" : "quilmera-cli: gera: " + caso.resposta + "\n");

    argumentos.insert(argumentos.begin() + 1, "--json");
    const Execucao json = Executa(argumentos);
    EXPECT_EQ(json.status, caso.status);
    EXPECT_EQ(json.saida, "{\"resultado\":\"" + caso.tipo + "\",\"" + (caso.status == 0 ? "numero" : "texto") +
                              "\":\"" + caso.resposta + "\"}\n");
    EXPECT_EQ(json.erros, "");
}

INSTANTIATE_TEST_SUITE_P(
    Partes, GeraTest,
    testing::Values(
        CasoGera{"worked_example_padded", {"123456", "1", "2010", "1", "1", "1", "1"}, desenho::kNumeroDoExemplo, 0,
                 "gerada"},
        CasoGera{"already_full", {"123456", "01", "2010", "1", "0001", "001", "0000001"}, desenho::kNumeroDoExemplo, 0,
                 "gerada"},
        CasoGera{"zero_cns", {"0", "1", "2010", "1", "1", "1", "1"},
                 "Preencha o campo Identificação da serventia corretamente.", 1, "aviso"},
        CasoGera{"empty_acervo", {"123456", "", "2010", "1", "1", "1", "1"}, "Preencha o campo Acervo corretamente.", 1,
                 "aviso"},
        CasoGera{"short_year", {"123456", "1", "210", "1", "1", "1", "1"},
                 "Preencha o campo ano de registro corretamente.", 1, "aviso"},
        CasoGera{"letters", {"12ab", "1", "2010", "1", "1", "1", "1"}, "'12ab' is not a valid integer value.", 1,
                 "falha"},
        CasoGera{"missing_option", {"123456", "1", "2010", "1", "1", "1"}, "", 2}),
    [](const testing::TestParamInfo<CasoGera> &info) { return std::string(info.param.nome); });

// Each input line gives one output line, an empty one where a message went
// to standard error with the line it came from; blanks around the
// separators and one separator at the end are a spreadsheet's export.
TEST_F(CliTest, GeraFromStandardInputAnswersEveryLine) {
    const Execucao execucao = Executa(
        {"gera", "-"},
        "123456;1;2010;1;1;1;1\r\n123456\t1\t2010\t1\t1\t1\t1\n\n1;2;3\n0;1;2010;1;1;1;1\n 123456 ; 1 ;2010; 1;1 ;1;1;\n"
        "1;1;1;1;1;1;1;1\n");
    const std::string numero = desenho::kNumeroDoExemplo;
    EXPECT_EQ(execucao.saida, numero + "\n" + numero + "\n\n\n\n" + numero + "\n\n");
    EXPECT_EQ(execucao.erros,
              "quilmera-cli: (entrada padrão):4: a linha deve ter 7 partes separadas por ';' ou tabulação, na ordem "
              "da página, e tem 3\n"
              "quilmera-cli: (entrada padrão):5: Preencha o campo Identificação da serventia corretamente.\n"
              "quilmera-cli: (entrada padrão):7: a linha deve ter 7 partes separadas por ';' ou tabulação, na ordem "
              "da página, e tem 8\n");
    EXPECT_EQ(execucao.status, 1);

    const Execucao json = Executa({"gera", "--json", "-"}, "123456;1;2010;1;1;1;1\n\n1;2;3\n0;1;2010;1;1;1;1\n");
    EXPECT_EQ(json.saida,
              "{\"linha\":1,\"resultado\":\"gerada\",\"numero\":\"" + numero + "\"}\n"
              "{\"linha\":3,\"resultado\":\"partes\",\"texto\":\"a linha deve ter 7 partes separadas por ';' ou "
              "tabulação, na ordem da página, e tem 3\"}\n"
              "{\"linha\":4,\"resultado\":\"aviso\",\"texto\":\"Preencha o campo Identificação da serventia "
              "corretamente.\"}\n");
    EXPECT_EQ(json.erros, "");
    EXPECT_EQ(json.status, 1);
}

TEST_F(CliTest, GeraReadsTheFilesNamedAfterTheDash) {
    const fs::path partes = Arquivo("partes.txt", "123456;1;2010;1;1;1;1\n0;1;2010;1;1;1;1\n");
    const Execucao execucao = Executa({"gera", "-", partes.string()});
    EXPECT_EQ(execucao.saida, std::string(desenho::kNumeroDoExemplo) + "\n\n");
    EXPECT_EQ(execucao.erros, "quilmera-cli: " + partes.string() +
                                  ":2: Preencha o campo Identificação da serventia corretamente.\n");
    const Execucao nenhum = Executa({"gera", "-", (pasta_ / "nenhum.txt").string()});
    EXPECT_EQ(nenhum.status, 2);
    EXPECT_EQ(nenhum.erros,
              "quilmera-cli: não foi possível ler " + (pasta_ / "nenhum.txt").string() + ": arquivo ou pasta inexistente\n");
}

TEST_F(CliTest, DigitosOfTwentyNineAndThirtyCharacters) {
    EXPECT_EQ(Executa({"digitos", desenho::kComposicaoDoExemplo}).saida, "79\n");
    EXPECT_EQ(Executa({"digitos", desenho::kMatriculaDoExemplo}).saida, "41\n");
    const Execucao falha = Executa({"digitos", "a2345678901234567890123456789x"});
    EXPECT_EQ(falha.saida, "");
    EXPECT_EQ(falha.erros, "quilmera-cli: digitos: 'x' is not a valid integer value.\n");
    EXPECT_EQ(falha.status, 1);
    const Execucao curta = Executa({"digitos", "123"});
    EXPECT_EQ(curta.status, 2);
    EXPECT_EQ(curta.erros, "quilmera-cli: digitos: o texto deve ter 29 ou 30 caracteres, e tem 3\n");

    const Execucao json = Executa({"digitos", "--json", desenho::kComposicaoDoExemplo});
    EXPECT_EQ(json.saida, "{\"resultado\":\"calculados\",\"digitos\":\"79\"}\n");
    const Execucao jsonFalha = Executa({"digitos", "--json", "a2345678901234567890123456789x"});
    EXPECT_EQ(jsonFalha.saida, "{\"resultado\":\"falha\",\"texto\":\"'x' is not a valid integer value.\"}\n");
    EXPECT_EQ(jsonFalha.erros, "");
    EXPECT_EQ(jsonFalha.status, 1);
}

TEST_F(CliTest, HelpAndVersion) {
    const Execucao ajuda = Executa({"--help"});
    EXPECT_EQ(ajuda.status, 0);
    EXPECT_EQ(ajuda.saida.rfind("Uso: quilmera-cli verifica", 0), 0u);
    const Execucao versao = Executa({"--version"});
    EXPECT_EQ(versao.saida, "quilmera-cli " QUILMERA_VERSAO "\n");
}

// For random pairs of texts, mostly digits, verifica answers what the rules
// answer for the same two texts; the check digits gera prints are those
// digitos gives for the 29 digits it composed.
TEST_F(CliTest, AgreesWithTheRulesOnRandomInput) {
    std::mt19937 gerador(20261218);
    const auto sorteia = [&](int n) { return static_cast<int>(gerador() % static_cast<unsigned>(n)); };
    const std::string estranhos = "a -/+x\tZ";
    const auto texto = [&](int tamanho) {
        std::string t;
        for (int i = 0; i < tamanho; ++i)
            t += sorteia(25) ? static_cast<char>('0' + sorteia(10)) : estranhos[sorteia(static_cast<int>(estranhos.size()))];
        return t;
    };
    std::string entrada;
    std::vector<std::pair<std::string, std::string>> pares;
    for (int i = 0; i < 2000; ++i) {
        std::string matricula = texto(sorteia(6) ? 30 : sorteia(31));
        std::string digito = texto(sorteia(4) ? 2 : sorteia(4));
        // Blanks and tabs at the ends of the line are not part of it.
        while (!digito.empty() && (digito.back() == ' ' || digito.back() == '\t')) digito.pop_back();
        while (!matricula.empty() && (matricula.front() == ' ' || matricula.front() == '\t')) matricula.erase(0, 1);
        if (matricula.empty() || (matricula.size() < 30 && !digito.empty())) continue;
        if (digito.size() > 0 && (digito.front() == ' ' || digito.front() == '\t' || digito.front() == '-' ||
                                  digito.front() == '/'))
            continue;  // it would be read as part of the separator
        const std::string separador[] = {"", " ", "-", "/", " - "};
        entrada += matricula + (matricula.size() == 30 ? separador[sorteia(5)] : "") + digito + "\n";
        pares.emplace_back(matricula, digito);
    }
    const Execucao execucao = Executa({"verifica", "--json"}, entrada);
    std::istringstream linhas(execucao.saida);
    std::size_t i = 0;
    for (std::string linha; std::getline(linhas, linha); ++i) {
        ASSERT_LT(i, pares.size());
        const quilmera::Verificacao esperado = quilmera::VerificaMatricula(pares[i].first, pares[i].second);
        std::string resultado = "falha";
        if (std::holds_alternative<quilmera::MatriculaCurta>(esperado)) resultado = "curto";
        if (const auto *r = std::get_if<quilmera::ResultadoVerificacao>(&esperado))
            resultado = r->valida ? "valido" : "nao_identificado";
        EXPECT_NE(linha.find("\"resultado\":\"" + resultado + "\""), std::string::npos)
            << "line " << i + 1 << ": " << pares[i].first << " | " << pares[i].second << " -> " << linha;
    }
    EXPECT_EQ(i, pares.size());

    for (int amostra = 0; amostra < 30; ++amostra) {
        std::vector<std::string> argumentos{"gera"};
        const char *opcoes[] = {"--cns", "--acervo", "--ano", "--tipo", "--livro", "--folha", "--termo"};
        const int larguras[] = {6, 2, 4, 1, 4, 3, 7};
        for (int p = 0; p < 7; ++p) {
            argumentos.push_back(opcoes[p]);
            // A non-zero value at full width for the year and the book type, any length for the others.
            std::string parte = texto(p == 2 || p == 3 ? larguras[p] : 1 + sorteia(larguras[p]));
            for (char &c : parte) if (c < '0' || c > '9') c = '7';
            if (parte.find_first_not_of('0') == std::string::npos) parte.back() = '3';
            argumentos.push_back(parte);
        }
        const Execucao gerada = Executa(argumentos);
        ASSERT_EQ(gerada.status, 0) << gerada.saida;
        std::string composicao;
        for (const char c : gerada.saida.substr(0, 34)) if (c != ' ') composicao += c;
        ASSERT_EQ(composicao.size(), 29u) << gerada.saida;
        EXPECT_EQ(Executa({"digitos", composicao}).saida, gerada.saida.substr(35, 2) + "\n") << gerada.saida;
    }
}

}  // namespace
