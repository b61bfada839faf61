// SPDX-License-Identifier: MIT
// quilmera-cli through the real executable: a fixture runs it with the
// arguments and standard input given and reads what it wrote and its status.
#include "ajudante.h"
#include "desenho.h"
#include "numero_de_linha.h"
#include "verificacao.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <future>
#include <random>
#include <sstream>
#include <string>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// AddressSanitizer reserves terabytes of address space for its shadow, so a
// limit on the address space says nothing under it.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kComSanitizador = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// GCC announces the sanitizer with a macro, Clang through __has_feature. The question sits in an
// #if of its own because a preprocessor without __has_feature could not parse the call even behind
// a defined() test on the same line.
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
// A Windows build's quilmera-cli, run under wine: what only a POSIX system
// has (a pseudo-terminal, which is no Windows console) is not tried on it.
#ifdef QUILMERA_CLI_WINDOWS
constexpr bool kWindows = true;
#else
constexpr bool kWindows = false;
#endif

// What one run left behind. The status stays -1 when the shell that ran the command did not exit
// by itself; both texts hold the bytes as written, with no conversion of line ends.
struct Execucao {
    int status = -1;
    std::string saida;
    std::string erros;
};

// Gives a test its own folder, where its input files and the captured output live until TearDown
// removes them. Executa quotes its arguments and hands the command to Shell, which stores the
// input, runs the command with all three streams redirected and reads the two output files back.
class CliTest : public testing::Test {
protected:
    // A folder of its own in the temporary folder (TMPDIR), whatever the
    // test's name holds (a parameterised name has a "/").
    void SetUp() override {
        // mkdtemp needs a writable buffer that ends in six X's and replaces them in place, so the
        // string itself holds the folder's final name afterwards.
        std::string modelo = (fs::temp_directory_path() / "quilmera-cli-XXXXXX").string();
        ASSERT_NE(::mkdtemp(modelo.data()), nullptr);
        pasta_ = modelo;
    }
    void TearDown() override { fs::remove_all(pasta_); }

    // Writes a file in the test's folder and returns its path. The stream is a temporary that is
    // closed at the end of its statement, so the content is on file before a child reads it.
    // Binary mode keeps CR and NUL as given, and a name used twice is overwritten.
    fs::path Arquivo(const std::string &nome, const std::string &conteudo) const {
        const fs::path caminho = pasta_ / nome;
        std::ofstream(caminho, std::ios::binary) << conteudo;
        return caminho;
    }

    // Inside single quotes a shell interprets nothing, so the quote itself is the one character to
    // treat: close, write an escaped quote, open again. The text it's becomes 'it'\''s', and an
    // empty text becomes '' and still counts as an argument.
    static std::string Aspas(const std::string &texto) {
        std::string citado = "'";
        for (const char c : texto) citado += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return citado + "'";
    }

    // Runs the shell command `comando`, in which $Q stands for the
    // executable, with `entrada` on standard input.
    Execucao Shell(const std::string &comando, const std::string &entrada = {}) const {
        // These three names are reused by each call, so a second run in the same test overwrites
        // the files of the first; the texts already read into an Execucao are unaffected. A test's
        // own files need other names.
        const fs::path dentro = Arquivo("entrada", entrada), fora = pasta_ / "saida", erros = pasta_ / "erros";
        // The braces make the redirections cover the whole of comando, pipelines included, while a
        // redirection written inside comando still wins for its own program. The blank after the
        // opening brace and the semicolon before the closing one are required by the shell's
        // grammar.
        const std::string linha = "Q=" + Aspas(QUILMERA_CLI) + "; { " + comando + " ; } < " + Aspas(dentro) + " > " +
                                  Aspas(fora) + " 2> " + Aspas(erros);
        // system returns a wait status, which has to be unpacked. It describes the shell, whose
        // own status is that of the last command: for a pipeline that is its last program, so a
        // test that wants the status of an earlier one must save it itself.
        const int bruto = std::system(linha.c_str());
        Execucao execucao;
        execucao.status = WIFEXITED(bruto) ? WEXITSTATUS(bruto) : -1;
        execucao.saida = Le(fora);
        execucao.erros = Le(erros);
        return execucao;
    }

    Execucao Executa(const std::vector<std::string> &argumentos, const std::string &entrada = {}) const {
        // $Q is expanded by the shell, within double quotes so that a path with blanks stays one
        // word. The arguments are quoted one by one and reach the program byte for byte.
        std::string comando = "\"$Q\"";
        for (const std::string &argumento : argumentos) comando += " " + Aspas(argumento);
        return Shell(comando, entrada);
    }

    // Reads the whole file as bytes. A file that cannot be opened gives an empty string, since the
    // iterator of a failed stream already equals the end.
    static std::string Le(const fs::path &caminho) {
        std::ifstream arquivo(caminho, std::ios::binary);
        return {std::istreambuf_iterator<char>(arquivo), {}};
    }

    fs::path pasta_;
};

// quilmera-cli running, its standard input a pipe this test writes to as a
// slow producer or a person would, its standard output a pipe or a terminal
// (a pseudo-terminal, which also becomes its standard input) read with a
// time limit.
class Vivo {
public:
    // Opens the channel, forks and runs the program on it. The argument array is built before the
    // fork, so that the child has little left to do but system calls, and it points into
    // argumentos, which outlives the execv.
    Vivo(const std::vector<std::string> &argumentos, bool terminal) {
        int entrada[2] = {-1, -1}, saida[2] = {-1, -1};
        std::string escravo;
        if (terminal) {
            // O_NOCTTY keeps the terminal from becoming the controlling terminal of the test
            // process itself.
            mestre_ = ::posix_openpt(O_RDWR | O_NOCTTY);
            EXPECT_GE(mestre_, 0);
            EXPECT_EQ(::grantpt(mestre_), 0);
            EXPECT_EQ(::unlockpt(mestre_), 0);
            // ptsname answers in a static buffer, so the name is copied. The permission and
            // unlocking calls above must come first, or the child could not open the other side.
            escravo = ::ptsname(mestre_);
        } else {
            EXPECT_EQ(::pipe(entrada), 0);
            EXPECT_EQ(::pipe(saida), 0);
        }
        std::vector<char *> argv{const_cast<char *>(QUILMERA_CLI)};
        for (const std::string &argumento : argumentos) argv.push_back(const_cast<char *>(argumento.c_str()));
        argv.push_back(nullptr);
        filho_ = ::fork();
        if (filho_ == 0) {
            if (terminal) {
                ::setsid();
                // Opened by name after setsid: a session leader without a controlling terminal
                // takes the first one it opens on Linux, so the child ends up on this terminal as
                // a program started by a person would.
                const int tty = ::open(escravo.c_str(), O_RDWR);
                ::dup2(tty, 0);
                ::dup2(tty, 1);
            } else {
                ::dup2(entrada[0], 0);
                ::dup2(saida[1], 1);
            }
            // The program's messages, its closing summary among them, are dropped so that they do
            // not mix with the test runner's own output. Tests about messages use Shell instead.
            const int nulo = ::open("/dev/null", O_WRONLY);
            ::dup2(nulo, 2);
            // Only the three standard descriptors: a copy of the pipe's
            // writing end here would keep its input from ever ending.
            ::closefrom(3);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        if (terminal) {
            // One descriptor serves both directions here, and the destructor compares the two
            // members so as not to close it twice.
            escreve_ = le_ = mestre_;
        } else {
            ::close(entrada[0]);
            ::close(saida[1]);
            // The parent keeps one end of each pipe. With the child's ends closed on this side,
            // closing escreve_ ends the child's input, and the child's exit ends what is read from
            // le_.
            escreve_ = entrada[1];
            le_ = saida[0];
        }
    }
    // Also covers a test that stops early on a failed assertion. The child is killed only if
    // Espera has not reaped it, because after a wait the system may give the same process number
    // to another process.
    ~Vivo() {
        if (filho_ > 0 && !esperado_) {
            ::kill(filho_, SIGKILL);
            ::waitpid(filho_, nullptr, 0);
        }
        if (escreve_ >= 0) ::close(escreve_);
        if (le_ >= 0 && le_ != escreve_) ::close(le_);
    }

    // A partial write counts as a failure, so the texts must be short enough to fit in the pipe or
    // terminal at once. The assertion returns from this method, not from the test that called it.
    void Escreve(const std::string &texto) const {
        ASSERT_EQ(::write(escreve_, texto.data(), texto.size()), static_cast<ssize_t>(texto.size()));
    }
    // What it wrote until `esperado` appears, or until the time limit.
    std::string LeAte(const std::string &esperado, std::chrono::milliseconds limite) {
        // The deadline is fixed once. Recomputing the remaining time from it keeps a program that
        // trickles out bytes from stretching the limit with each read.
        const auto fim = std::chrono::steady_clock::now() + limite;
        // The search covers everything read since the start, so an answer split between two reads
        // is still found. It also means that waiting again for a text already seen returns at
        // once; a second wait needs a different text.
        while (lido_.find(esperado) == std::string::npos) {
            const auto resta =
                std::chrono::duration_cast<std::chrono::milliseconds>(fim - std::chrono::steady_clock::now()).count();
            if (resta <= 0) break;
            pollfd pronto{le_, POLLIN, 0};
            // Running out of time is not a failure here: the loop stops and the caller gets what
            // did arrive, which its own expectation then shows.
            if (::poll(&pronto, 1, static_cast<int>(resta)) <= 0) break;
            char bloco[4096];
            const ssize_t n = ::read(le_, bloco, sizeof bloco);
            // A pipe reports the end with zero, while the master side of a Linux pseudo-terminal
            // fails with an error once the other side is closed. Both end the reading.
            if (n <= 0) break;
            lido_.append(bloco, static_cast<std::size_t>(n));
        }
        return lido_;
    }
    // For pipes. On a terminal the same descriptor is also the one being read, so the end of input
    // is sent there as Ctrl+D.
    void FechaEntrada() {
        ::close(escreve_);
        // Tells the destructor that this end is already closed.
        escreve_ = -1;
    }
    // Blocks until the program exits, with no time limit, so its input must have been ended first.
    // Returns -1 if a signal ended it.
    int Espera() {
        int bruto = 0;
        ::waitpid(filho_, &bruto, 0);
        esperado_ = true;
        return WIFEXITED(bruto) ? WEXITSTATUS(bruto) : -1;
    }

private:
    pid_t filho_ = -1;
    int escreve_ = -1, le_ = -1;
    int mestre_ = -1;  // the terminal's side this test holds
    bool esperado_ = false;
    std::string lido_;
};

// The worked example with its check digits directly behind the 30 characters, 32 in all. The cases
// below build their variants from k30 and cut it by position, so they depend on its being 30
// single-byte characters.
const std::string kValida = std::string(desenho::kMatriculaDoExemplo) + desenho::kDigitosDoExemplo;
const std::string k30 = desenho::kMatriculaDoExemplo;

struct CasoLinha {
    const char *nome;
    std::string linha;
    std::string numero;     // as the output shows it
    std::string resultado;  // the window's answer
    std::string json = {};  // the number as a JSON string shows it, when not as the text does
    bool soAPrimeira = false;  // what only the input's first line can hold (a byte-order mark)
};

// The JSON name of the window's answer.
std::string Tipo(const std::string &resultado) {
    if (resultado == "Válido.") return "valido";
    if (resultado == "Não identificado.") return "nao_identificado";
    if (resultado == "Preencha a matrícula corretamente") return "curto";
    return "falha";
}

// GoogleTest finds this by the type of the argument and uses it in its messages. Without it a
// failing case would be printed as the raw bytes of the struct.
void PrintTo(const CasoLinha &caso, std::ostream *os) { *os << caso.nome; }

class VerificaLinhaTest : public CliTest, public testing::WithParamInterface<CasoLinha> {};

TEST_P(VerificaLinhaTest, AnswersAsTheWindowDoes) {
    const CasoLinha &caso = GetParam();
    const Execucao execucao = Executa({"verifica"}, caso.linha + "\n");
    EXPECT_EQ(execucao.saida, "1\t" + caso.numero + "\t" + caso.resultado + "\n");
    EXPECT_EQ(execucao.status, caso.resultado == "Válido." ? 0 : 1);
    const std::string json = "{\"linha\":1,\"numero\":\"" + (caso.json.empty() ? caso.numero : caso.json) +
                             "\",\"resultado\":\"" + Tipo(caso.resultado) + "\",\"texto\":\"" + caso.resultado + "\"}\n";
    EXPECT_EQ(Executa({"verifica", "--json"}, caso.linha + "\n").saida, json);
}

// The same line among the commonest ones (30 digits, a blank, two digits),
// which are answered in bulk straight from the input block and by the fast
// paths: the same answer, as text and as JSON, for it and for them.
TEST_P(VerificaLinhaTest, AnswersTheSameAmongCommonLines) {
    const CasoLinha &caso = GetParam();
    if (caso.soAPrimeira) GTEST_SKIP() << "only the input's first line holds it";
    const std::string comum = k30 + " 41";
    std::string entrada, texto, json;
    for (int i = 1; i <= 7; ++i) {
        const bool esta = i == 4;
        const std::string numero = std::to_string(i);
        entrada += (esta ? caso.linha : comum) + "\n";
        texto += numero + "\t" + (esta ? caso.numero + "\t" + caso.resultado : comum + "\tVálido.") + "\n";
        json += "{\"linha\":" + numero + ",\"numero\":\"" +
                (esta ? (caso.json.empty() ? caso.numero : caso.json) : comum) + "\",\"resultado\":\"" +
                (esta ? Tipo(caso.resultado) : "valido") + "\",\"texto\":\"" + (esta ? caso.resultado : "Válido.") +
                "\"}\n";
    }
    EXPECT_EQ(Executa({"verifica"}, entrada).saida, texto);
    EXPECT_EQ(Executa({"verifica", "--json"}, entrada).saida, json);
}

INSTANTIATE_TEST_SUITE_P(
    Formas, VerificaLinhaTest,
    testing::Values(
        CasoLinha{"thirty_two_together", kValida, kValida, "Válido."},
        CasoLinha{"blank_between", k30 + " 41", k30 + " 41", "Válido."},
        CasoLinha{"blanks_and_tab_between", k30 + " \t 41", k30 + " ␉ 41", "Válido.", k30 + " \\t 41"},
        CasoLinha{"dash_between", k30 + "-41", k30 + "-41", "Válido."},
        CasoLinha{"slash_with_blanks", k30 + " / 41", k30 + " / 41", "Válido."},
        CasoLinha{"blanks_at_the_ends", "  " + k30 + " 41\t", k30 + " 41", "Válido."},
        CasoLinha{"crlf", k30 + " 41\r", k30 + " 41", "Válido."},
        CasoLinha{"byte_order_mark", "\xEF\xBB\xBF" + k30 + " 41", k30 + " 41", "Válido.", "", true},
        CasoLinha{"swapped_digits", k30 + " 14", k30 + " 14", "Não identificado."},
        CasoLinha{"one_check_digit", k30 + " 4", k30 + " 4", "Não identificado."},
        CasoLinha{"no_check_digits", k30, k30, "Não identificado."},
        CasoLinha{"three_check_digits", k30 + " 411", k30 + " 411", "Não identificado."},
        CasoLinha{"two_separators", k30 + "--41", k30 + "--41", "Não identificado."},
        // Where two digits stand in the commonest line, and just after it: escaped in JSON.
        CasoLinha{"quote_as_a_check_digit", k30 + " \"1", k30 + " \"1", "Não identificado.", k30 + " \\\"1"},
        CasoLinha{"backslash_as_a_check_digit", k30 + " 4\\", k30 + " 4\\", "Não identificado.", k30 + " 4\\\\"},
        CasoLinha{"quotes_after_the_check_digits", k30 + " 41 \"x\"", k30 + " 41 \"x\"", "Não identificado.",
                  k30 + " 41 \\\"x\\\""},
        CasoLinha{"backslash_after_the_check_digits", k30 + " 41\\", k30 + " 41\\", "Não identificado.",
                  k30 + " 41\\\\"},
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
                  "'␀' is not a valid integer value.", k30.substr(0, 29) + "\\u0000 41"},
        CasoLinha{"stray_byte", k30.substr(0, 29) + "\xFF 41", k30.substr(0, 29) + "\xEF\xBF\xBD 41",
                  "'\xEF\xBF\xBD' is not a valid integer value."},
        CasoLinha{"accented_character_whole", k30.substr(0, 29) + "é41", k30.substr(0, 29) + "é41",
                  "'é' is not a valid integer value."}),
    [](const testing::TestParamInfo<CasoLinha> &info) { return std::string(info.param.nome); });

TEST_F(CliTest, EmptyLinesAreSkippedAndCounted) {
    // Six lines: the first is empty, the third holds two blanks and the fourth just a CR. All
    // three count as empty but keep their place in the numbering, so the answers carry the numbers
    // 2, 5 and 6.
    const Execucao execucao = Executa({"verifica"}, "\n" + kValida + "\n  \n\r\n" + k30 + " 14\n12\n");
    EXPECT_EQ(execucao.saida, "2\t" + kValida + "\tVálido.\n5\t" + k30 +
                                  " 14\tNão identificado.\n6\t12\tPreencha a matrícula corretamente\n");
    // The summary goes to standard error, which leaves standard output with answers alone.
    EXPECT_EQ(execucao.erros,
              "quilmera-cli: válidas: 1, não identificadas: 1, recusadas: 1, linhas vazias: 3\n");
    EXPECT_EQ(execucao.status, 1);
}

// Status 0 means that nothing was found wrong, which includes an input with no lines; 1 that some
// number was not valid; 2 that a file could not be read or the command was misused. When several
// apply, 2 wins.
TEST_F(CliTest, ExitStatusesAndReadErrors) {
    const fs::path boa = Arquivo("boa.txt", kValida + "\n");
    EXPECT_EQ(Executa({"verifica", boa}).status, 0);
    EXPECT_EQ(Executa({"verifica"}, "").status, 0);
    // The dash stands for standard input and may be mixed with files. The file's number is valid,
    // so the status of 1 comes from the line on standard input.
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
    // More than one file was named, so the answer carries its file's name even though just one of
    // them could be read.
    EXPECT_EQ(execucao.saida, boa.string() + ":1\t" + kValida + "\tVálido.\n");

    EXPECT_EQ(Executa({}).status, 2);
    EXPECT_EQ(Executa({"confere"}).status, 2);
    EXPECT_EQ(Executa({"verifica", "--xml"}).status, 2);
}

TEST_F(CliTest, JsonEscapesEveryOddByte) {
    // Holds a quote, a backslash, two control bytes, a lead byte without its continuation, DEL and
    // a whole accented letter. The NUL comes from a constructor because a C string literal
    // converted to std::string would end there.
    const std::string linha = std::string("\"a\\b\x01") + std::string(1, '\0') + "\xC3" + "\x7F" + "é";
    const Execucao execucao = Executa({"verifica", "--json"}, linha + "\n" + k30 + "/41\n" + "1a" + k30 + "\n");
    // The lone lead byte becomes the replacement character, while DEL passes unescaped because
    // JSON demands escapes just below 0x20. In the third line the two characters put in front
    // bring a letter into the first 30, so that line is a failure.
    EXPECT_EQ(execucao.saida,
              "{\"linha\":1,\"numero\":\"\\\"a\\\\b\\u0001\\u0000\xEF\xBF\xBD\x7F" "é\",\"resultado\":\"curto\","
              "\"texto\":\"Preencha a matrícula corretamente\"}\n"
              "{\"linha\":2,\"numero\":\"" + k30 + "/41\",\"resultado\":\"valido\",\"texto\":\"Válido.\"}\n"
              "{\"linha\":3,\"numero\":\"1a" + k30 + "\",\"resultado\":\"falha\","
              "\"texto\":\"'a' is not a valid integer value.\"}\n");
}

TEST_F(CliTest, JsonNamesTheControlCharacterItRefuses) {
    // The tab follows 29 digits, so it is the 30th character and not a separator. The number shows
    // it as a JSON escape, the message as the visible sign for a tab.
    const Execucao execucao = Executa({"verifica", "--json"}, k30.substr(0, 29) + "\t41\n");
    EXPECT_EQ(execucao.saida, "{\"linha\":1,\"numero\":\"" + k30.substr(0, 29) +
                                  "\\t41\",\"resultado\":\"falha\",\"texto\":\"'␉' is not a valid integer value.\"}\n");
}

TEST_F(CliTest, ALineOfTenMegabytesIsAnsweredInBoundedMemory) {
    // 10 << 20 is 10,485,760 sevens behind a complete number, which makes the check text too long
    // to be valid however it is cut. The second line tells whether reading resumes at the right
    // place.
    const std::string longa = k30 + " 41" + std::string(10 << 20, '7');
    const fs::path arquivo = Arquivo("longa.txt", longa + "\n" + kValida + "\n");
    // Twenty megabytes of address space in all, libraries included: far less
    // than the line, which is never held whole.
    const Execucao execucao =
        Shell(std::string(kComSanitizador || kEmulada ? "" : "ulimit -v 20000; ") + "\"$Q\" verifica " + Aspas(arquivo));
    EXPECT_EQ(execucao.status, 1) << execucao.erros;
    const std::string primeira = execucao.saida.substr(0, execucao.saida.find('\n'));
    // The ellipsis marks a number cut for display; the judgement comes after it as usual.
    const std::string fim = "…\tNão identificado.";
    ASSERT_GT(primeira.size(), fim.size());
    EXPECT_EQ(primeira.substr(primeira.size() - fim.size()), fim);
    // Up to 4096 bytes of the line are shown, and the line number, the tabs, the ellipsis and the
    // answer fit in the rest.
    EXPECT_LT(primeira.size(), 5000u);
    EXPECT_NE(execucao.saida.find("\n2\t" + kValida + "\tVálido.\n"), std::string::npos);
}

TEST_F(CliTest, ALongLineOfBlanksAfterTheNumberIsStillTheNumber) {
    // The blanks run far past the 4096 bytes shown, yet they are no part of the number: the answer
    // has neither blanks nor an ellipsis.
    const Execucao execucao = Executa({"verifica"}, kValida + std::string(100000, ' ') + "\n");
    EXPECT_EQ(execucao.saida, "1\t" + kValida + "\tVálido.\n");
}

TEST_F(CliTest, AMillionEmptyLines) {
    // A million line breaks and nothing else. Empty lines give no answer and no fault, so the
    // count in the summary is the one sign that they were read.
    const fs::path arquivo = Arquivo("vazias.txt", std::string(1000000, '\n'));
    const Execucao execucao = Executa({"verifica", arquivo});
    EXPECT_EQ(execucao.status, 0);
    EXPECT_EQ(execucao.saida, "");
    EXPECT_EQ(execucao.erros, "quilmera-cli: válidas: 0, não identificadas: 0, recusadas: 0, linhas vazias: 1000000\n");
}

TEST_F(CliTest, ABinaryFileGivesReadableLinesAndNoCrash) {
    // The seed is fixed, so each run tests the same 200,000 bytes and a failure can be repeated.
    std::mt19937 gerador(7);
    std::string lixo;
    for (int i = 0; i < 200000; ++i) lixo += static_cast<char>(gerador() & 0xFF);
    const Execucao execucao = Executa({"verifica", Arquivo("lixo.bin", lixo)});
    EXPECT_EQ(execucao.status, 1);
    for (const char c : execucao.saida) {
        // char may be signed, and then the bytes of accented letters would be negative and fail
        // the comparison with 0x20.
        const auto byte = static_cast<unsigned char>(c);
        ASSERT_TRUE(byte >= 0x20 || c == '\t' || c == '\n') << "a raw control byte in the output";
    }
    const Execucao json = Executa({"verifica", "--json", Arquivo("lixo2.bin", lixo)});
    EXPECT_EQ(json.status, 1);
    std::istringstream linhas(json.saida);
    // A line break left raw inside a JSON string would split its object in two, and the second
    // half would not start with a brace.
    for (std::string linha; std::getline(linhas, linha);) ASSERT_EQ(linha.front(), '{') << linha;
}

TEST_F(CliTest, APipeThatClosesEarlyIsNoError) {
    std::string muitas;
    // 33 bytes a line make 9,900,000 bytes, far more than a pipe holds, so the program is still
    // writing when head leaves after one line.
    for (int i = 0; i < 300000; ++i) muitas += kValida + "\n";
    // The program's own messages go to a file under a name that Shell does not use, and cat prints
    // that file on standard output after the pipeline. An exact match of the output therefore also
    // proves that the program said nothing.
    const std::string erros = Aspas((pasta_ / "erros-do-cli").string());
    const Execucao execucao = Shell("\"$Q\" verifica " + Aspas(Arquivo("muitas.txt", muitas)) + " 2>" + erros +
                                    " | head -1; cat " + erros);
    EXPECT_EQ(execucao.saida, "1\t" + kValida + "\tVálido.\n");
    EXPECT_EQ(execucao.erros, "");
}

TEST_F(CliTest, AFullDiskIsAClearErrorAndStatusTwo) {
    // Each write to /dev/full fails as on a full disk. The redirection inside the command takes
    // the place of the one Shell adds around it.
    const Execucao execucao = Shell("\"$Q\" verifica > /dev/full", kValida + "\n");
    EXPECT_EQ(execucao.status, 2);
    EXPECT_NE(execucao.erros.find("quilmera-cli: não foi possível escrever a saída: não há espaço no dispositivo"),
              std::string::npos)
        << execucao.erros;
}

// A slow producer: each answer reaches the reader before the next line is
// written, through a pipe at both ends as through a terminal.
TEST_F(CliTest, EachAnswerArrivesBeforeTheNextLineIsWritten) {
    // Pipes come first, so that the skip below, which leaves the whole test, still lets them be
    // tried on Windows.
    for (const bool terminal : {false, true}) {
        SCOPED_TRACE(terminal ? "a terminal" : "pipes");
        if (terminal && kWindows) GTEST_SKIP() << "a pseudo-terminal is no Windows console";
        Vivo cli({"verifica"}, terminal);
        const auto antes = std::chrono::steady_clock::now();
        cli.Escreve(kValida + "\n");
        // The wait is longer than the five seconds allowed below, so a late answer shows up as
        // late and not as missing. A program that held its answers back until the end of input
        // would run into this limit.
        const std::string primeira = cli.LeAte("Válido.", std::chrono::seconds(10));
        const auto demora = std::chrono::steady_clock::now() - antes;
        // Searched for and not compared whole: a terminal echoes the line typed and turns a line
        // break into CR and LF, so the text read there holds more than the answer.
        EXPECT_NE(primeira.find("1\t" + kValida + "\tVálido."), std::string::npos) << primeira;
        EXPECT_LT(demora, std::chrono::seconds(5));
        cli.Escreve(k30 + " 14\n");
        const std::string segunda = cli.LeAte("Não identificado.", std::chrono::seconds(10));
        EXPECT_NE(segunda.find("2\t" + k30 + " 14\tNão identificado."), std::string::npos) << segunda;
        // At the start of a line a terminal in its usual line mode takes this character as the end
        // of input. The descriptor stays open for reading.
        if (terminal) cli.Escreve("\x04");  // Ctrl+D
        else cli.FechaEntrada();
        // The second number was not identified, which decides the status of the whole run.
        EXPECT_EQ(cli.Espera(), 1);
    }
}

// Lines around the 4096 bytes of what is shown, and of a megabyte: blanks at
// the ends skipped however many, the 30 characters and the check text found
// wherever they lie, only the shown text cut.
struct CasoLonga {
    const char *nome;
    std::string linha;
    std::string resultado;
};

void PrintTo(const CasoLonga &caso, std::ostream *os) { *os << caso.nome; }

class LinhaLongaTest : public CliTest, public testing::WithParamInterface<CasoLonga> {};

TEST_P(LinhaLongaTest, IsJudgedWholeAndShownCut) {
    const CasoLonga &caso = GetParam();
    std::string mostrada = caso.linha;
    mostrada.erase(0, mostrada.find_first_not_of(" \t"));
    mostrada.erase(mostrada.find_last_not_of(" \t") + 1);
    const bool cortada = mostrada.size() > 4096;
    if (cortada) mostrada = mostrada.substr(0, 4096) + "…";
    const fs::path arquivo = Arquivo("longa.txt", caso.linha + "\n" + kValida + "\n");
    const Execucao execucao = Executa({"verifica", arquivo});
    EXPECT_EQ(execucao.saida, "1\t" + mostrada + "\t" + caso.resultado + "\n2\t" + kValida + "\tVálido.\n");
    const Execucao json = Executa({"verifica", "--json", arquivo});
    const std::string primeira = json.saida.substr(0, json.saida.find('\n'));
    EXPECT_EQ(primeira.find(",\"cortado\":true,") != std::string::npos, cortada) << primeira.substr(0, 100);
    EXPECT_NE(primeira.find("\"texto\":\"" + caso.resultado + "\"}"), std::string::npos);

    // The same line after common ones, which the bulk path answers.
    const std::string comum = k30 + " 41";
    const fs::path depois = Arquivo("depois.txt", comum + "\n" + comum + "\n" + caso.linha + "\n" + comum + "\n");
    const std::string comuns = "1\t" + comum + "\tVálido.\n2\t" + comum + "\tVálido.\n";
    EXPECT_EQ(Executa({"verifica", depois}).saida,
              comuns + "3\t" + mostrada + "\t" + caso.resultado + "\n4\t" + comum + "\tVálido.\n");
    const Execucao jsonDepois = Executa({"verifica", "--json", depois});
    std::istringstream linhas(jsonDepois.saida);
    std::string linha;
    for (int i = 0; i < 3; ++i) std::getline(linhas, linha);
    EXPECT_EQ(linha.rfind("{\"linha\":3,", 0), 0u) << linha.substr(0, 100);
    EXPECT_EQ(linha.find(",\"cortado\":true,") != std::string::npos, cortada);
    EXPECT_NE(linha.find("\"texto\":\"" + caso.resultado + "\"}"), std::string::npos);
}

// 1,048,576 blanks, shared by the cases that put a megabyte before, inside or after the number.
const std::string kMega(1 << 20, ' ');

// The lengths sit on both sides of 4096. With 4070 blanks in front, 26 digits lie before that byte
// and four after it, so the number itself straddles the limit. In
// one_check_digit_each_side_of_the_cut the check text is a 4, 5000 blanks and a 1: joining the two
// digits would be wrong, hence the answer.
INSTANTIATE_TEST_SUITE_P(
    Limites, LinhaLongaTest,
    testing::Values(
        CasoLonga{"blanks_first_4095", std::string(4095, ' ') + kValida, "Válido."},
        CasoLonga{"blanks_first_4096", std::string(4096, ' ') + kValida, "Válido."},
        CasoLonga{"blanks_first_4097", std::string(4097, ' ') + k30 + " 41", "Válido."},
        CasoLonga{"blanks_first_4070_then_the_number", std::string(4070, ' ') + k30 + " 41", "Válido."},
        CasoLonga{"blanks_first_a_megabyte", kMega + k30 + "-41", "Válido."},
        CasoLonga{"check_digits_end_byte_4095", k30 + std::string(4095 - 32, ' ') + "41", "Válido."},
        CasoLonga{"check_digits_end_byte_4096", k30 + std::string(4096 - 32, ' ') + "41", "Válido."},
        CasoLonga{"check_digits_end_byte_4097", k30 + std::string(4097 - 32, ' ') + "41", "Válido."},
        CasoLonga{"check_digits_past_4100_blanks", k30 + std::string(4100, ' ') + "41", "Válido."},
        CasoLonga{"check_digits_past_a_megabyte", k30 + kMega + "41", "Válido."},
        CasoLonga{"dash_and_a_megabyte_of_blanks", k30 + " -" + kMega + "41", "Válido."},
        CasoLonga{"swapped_past_a_megabyte", k30 + kMega + "14", "Não identificado."},
        CasoLonga{"one_check_digit_each_side_of_the_cut", k30 + " 4" + std::string(5000, ' ') + "1", "Não identificado."},
        CasoLonga{"check_digits_then_a_megabyte_of_sevens", k30 + " 41" + std::string(1 << 20, '7'),
                  "Não identificado."},
        CasoLonga{"check_digits_then_blanks_and_more", k30 + " 41" + std::string(5000, ' ') + "x", "Não identificado."},
        CasoLonga{"check_digits_then_a_megabyte_of_blanks", kValida + kMega, "Válido."},
        CasoLonga{"short_after_blanks", std::string(5000, ' ') + "12345", "Preencha a matrícula corretamente"},
        CasoLonga{"twenty_nine_digits_and_blanks", k30.substr(0, 29) + std::string(5000, ' ') + "41",
                  "' ' is not a valid integer value."},
        CasoLonga{"letter_after_a_megabyte_of_blanks", kMega + "1a" + k30.substr(2) + " 41",
                  "'a' is not a valid integer value."}),
    [](const testing::TestParamInfo<CasoLonga> &info) { return std::string(info.param.nome); });

// UTF-16 with its byte-order mark (a spreadsheet's "Unicode text"), in both
// byte orders, and the lone CR of old Mac exports, read as lines.
TEST_F(CliTest, Utf16AndCrOnlyFilesGiveOneAnswerANumber) {
    // The accented letter is there because plain digits have a zero high byte in UTF-16 and would
    // not show whether the decoded text is turned into UTF-8 properly.
    const std::string texto = kValida + "\r\n" + k30 + " 14é\r\n";
    const auto utf16 = [&](bool pequeno) {
        std::string bytes = pequeno ? "\xFF\xFE" : "\xFE\xFF";
        for (std::size_t i = 0; i < texto.size(); ++i) {
            char32_t ponto = static_cast<unsigned char>(texto[i]);
            // UTF-8 writes é as C3 A9. The low six bits of A9 are 29, and C0 | 29 gives E9, its
            // code point. The increment inside the index consumes the second byte. This shortcut
            // holds for lead byte C3 alone, so the sample text must not gain characters from other
            // ranges.
            if (ponto == 0xC3) ponto = 0xC0 | (static_cast<unsigned char>(texto[++i]) & 0x3F);  // the é
            const char alto = static_cast<char>(ponto >> 8), baixo = static_cast<char>(ponto & 0xFF);
            // Built from a list of characters because the high byte is zero for all of this text,
            // and a C string would stop at it.
            bytes += pequeno ? std::string{baixo, alto} : std::string{alto, baixo};
        }
        return bytes;
    };
    const std::string esperado = "1\t" + kValida + "\tVálido.\n2\t" + k30 + " 14é\tNão identificado.\n";
    EXPECT_EQ(Executa({"verifica", Arquivo("le.txt", utf16(true))}).saida, esperado);
    EXPECT_EQ(Executa({"verifica", Arquivo("be.txt", utf16(false))}).saida, esperado);
    EXPECT_EQ(Executa({"verifica"}, utf16(true)).saida, esperado);
    const Execucao cr = Executa({"verifica", Arquivo("mac.txt", kValida + "\r" + k30 + " 14é\r")});
    EXPECT_EQ(cr.saida, esperado);
    // No empty lines: the CR at the end closes the second line and does not open a third.
    EXPECT_EQ(cr.erros, "quilmera-cli: válidas: 1, não identificadas: 1, recusadas: 0, linhas vazias: 0\n");
    const Execucao gera = Executa({"gera", "-"}, "123456;1;2010;1;1;1;1\r123456;1;2010;1;1;1;1\r");
    EXPECT_EQ(gera.saida, std::string(desenho::kNumeroDoExemplo) + "\n" + desenho::kNumeroDoExemplo + "\n");
}

// What draws nothing or looks like another is named by its code, in the
// number and in the failure's text, as the window names it.
TEST_F(CliTest, InvisibleCharactersAreNamedByTheirCodes) {
    // Five lines of 29 digits and one invisible character in the 30th place. A byte-order mark in
    // the middle of a line is a character like the others, and the line separator U+2028 does not
    // end a line.
    const std::string linhas = k30.substr(0, 29) + "\xC2\xA0" + " 41\n" + k30.substr(0, 29) + "\xEF\xBB\xBF" + " 41\n" +
                               k30.substr(0, 29) + "\xE2\x80\x8B" + " 41\n" + k30.substr(0, 29) + "\xC2\x85" +
                               " 41\n" + k30.substr(0, 29) + "\xE2\x80\xA8" + " 41\n";
    const Execucao execucao = Executa({"verifica"}, linhas);
    std::string esperado;
    int linha = 1;
    // In the order of the lines above. The code stands both in the number and in the message.
    for (const char *codigo : {"<U+00A0>", "<U+FEFF>", "<U+200B>", "<U+0085>", "<U+2028>"})
        esperado += std::to_string(linha++) + "\t" + k30.substr(0, 29) + codigo + " 41\t'" + codigo +
                    "' is not a valid integer value.\n";
    EXPECT_EQ(execucao.saida, esperado);
}

// A number is shown as the window's error box shows a text, in whole
// characters: on every path, the one that shows a line's common start
// quickly included, a combining mark with no character to sit on and half
// a flag are codes, a mark on a digit stays on it.
TEST_F(CliTest, NumbersAreShownInWholeCharacters) {
    const std::string d29 = k30.substr(0, 29);
    const std::vector<std::string> numeros = {
        "\xCC\x81" + d29,                                            // a combining acute first
        "\xCD\x82" + d29,                                            // a combining mark past U+033F first
        d29.substr(0, 10) + "\xCD\x82" + d29.substr(10),             // on a digit
        d29.substr(0, 10) + "\xCC\x81" + d29.substr(10),             // on a digit, U+0300 to U+033F
        d29.substr(0, 28) + "\xF0\x9F\x87\xA7\xF0\x9F\x87\xB7",  // a whole flag
        d29 + "\xF0\x9F\x87\xB7",                                    // half of one
        "\xE2\xA0\x80" + d29,                                        // the braille blank
    };
    std::string linhas;
    for (const std::string &numero : numeros) linhas += numero + " 41\n";
    // Later lines of a larger input too, where the bulk path reads them.
    const std::string entrada = linhas + std::string(200, '\n') + linhas;
    std::istringstream saida(Executa({"verifica"}, entrada).saida);
    std::vector<std::string> mostrados;
    for (std::string linha; std::getline(saida, linha);) mostrados.push_back(linha.substr(linha.find('\t') + 1));
    ASSERT_EQ(mostrados.size(), 2 * numeros.size());
    for (std::size_t i = 0; i < mostrados.size(); ++i) {
        const std::string &numero = numeros[i % numeros.size()];
        EXPECT_EQ(mostrados[i].substr(0, mostrados[i].find('\t')), quilmera::Legivel(numero + " 41")) << "line " << i + 1;
    }
    EXPECT_EQ(quilmera::Legivel("\xCC\x81" "1"), "<U+0301>1");
    EXPECT_EQ(quilmera::Legivel("1\xCD\x82"), "1\xCD\x82");
}

// Names with a tab, a line break, an escape sequence and a Latin-1 byte:
// shell-quoted in the text output and in messages, readable in JSON with
// their bytes kept.
TEST_F(CliTest, FileNamesAreQuotedAndEscaped) {
    const std::string pasta = pasta_.string() + "/";
    struct Nome {
        std::string nome, citado;
        bool soPosix;  // no Windows name has control characters or stray bytes
    };
    const Nome nomes[] = {
        {"tab\tx.txt", "'" + pasta + "tab'$'\\t''x.txt'", true},
        {"nl\nx.txt", "'" + pasta + "nl'$'\\n''x.txt'", true},
        {"esc\x1b[31m.txt", "'" + pasta + "esc'$'\\033''[31m.txt'", true},
        {"lat\xe9.txt", "'" + pasta + "lat'$'\\351''.txt'", true},
        {"it's.txt", "\"" + pasta + "it's.txt\"", false},
        {"it's $5.txt", "'" + pasta + "it'\\''s $5.txt'", false},
        {"plain-é.txt", pasta + "plain-é.txt", false},
        {"Cartório Ω.txt", "'" + pasta + "Cartório Ω.txt'", false},
    };
    std::vector<std::string> argumentos{"verifica"};
    std::string esperado;
    for (const Nome &nome : nomes) {
        if (nome.soPosix && kWindows) continue;
        argumentos.push_back(Arquivo(nome.nome, kValida + "\n").string());
        esperado += nome.citado + ":1\t" + kValida + "\tVálido.\n";
    }
    EXPECT_EQ(Executa(argumentos).saida, esperado);
    if (kWindows) GTEST_SKIP() << "the rest names files no Windows name can spell";

    const Execucao faltando = Executa({"verifica", pasta + "nada\n\x1b[2J"});
    EXPECT_EQ(faltando.erros, "quilmera-cli: não foi possível ler '" + pasta +
                                  "nada'$'\\n\\033''[2J': arquivo ou pasta inexistente\n"
                                  "quilmera-cli: válidas: 0, não identificadas: 0, recusadas: 0, linhas vazias: 0\n");

    argumentos.insert(argumentos.begin() + 1, "--json");
    const Execucao json = Executa(argumentos);
    std::istringstream linhas(json.saida);
    std::string linha;
    std::getline(linhas, linha);
    EXPECT_EQ(linha.substr(0, linha.find(",\"numero\"")),
              "{\"linha\":1,\"arquivo\":\"" + pasta + "tab\\tx.txt\"");
    for (int i = 0; i < 3; ++i) std::getline(linhas, linha);
    const Execucao base64 = Shell("printf '%s' " + Aspas(pasta + "lat\xe9.txt") + " | base64 -w0");
    EXPECT_EQ(linha.substr(0, linha.find(",\"numero\"")), "{\"linha\":1,\"arquivo\":\"" + pasta +
                                                               "lat\xEF\xBF\xBD.txt\",\"arquivo_base64\":\"" +
                                                               base64.saida + "\"");
}

// The first failed write ends the run, also on endless input: a full disk
// with its reason and status 2; a reader gone with SIGPIPE ignored quietly,
// status 2. Each bounded by a time limit, which would give 124.
TEST_F(CliTest, TheFirstFailedWriteEndsAnEndlessRun) {
    const std::string linha = Aspas(kValida);
    // yes repeats the line without end, so nothing but the failed write can stop the program in
    // time. It runs last in the pipeline, and timeout passes its status on.
    const Execucao cheio = Shell("yes " + linha + " | timeout 30 \"$Q\" verifica > /dev/full");
    EXPECT_EQ(cheio.status, 2);
    // Compared whole: after a failed write no summary follows.
    EXPECT_EQ(cheio.erros, "quilmera-cli: não foi possível escrever a saída: não há espaço no dispositivo\n");

    const fs::path status = pasta_ / "status";
    // An ignored SIGPIPE is inherited by the programs started here, so the write fails with an
    // error instead of killing the program. head is last in the pipeline and would hide the
    // status, which is why it is saved to a file. The messages of yes are discarded, so an empty
    // standard error speaks for quilmera-cli alone.
    const Execucao semLeitor = Shell("trap '' PIPE; { yes " + linha + " 2>/dev/null | timeout 30 \"$Q\" verifica; echo $? > " +
                                     Aspas(status) + "; } | head -1");
    EXPECT_EQ(semLeitor.saida, "1\t" + kValida + "\tVálido.\n");
    EXPECT_EQ(Le(status), "2\n");
    EXPECT_EQ(semLeitor.erros, "");

    // Help and version texts are output too: losing them has to be reported in the same way.
    const Execucao ajuda = Shell("\"$Q\" --help > /dev/full");
    EXPECT_EQ(ajuda.status, 2);
    EXPECT_EQ(ajuda.erros, "quilmera-cli: não foi possível escrever a saída: não há espaço no dispositivo\n");
    // The shell starts the program with standard output closed, which gives another reason than a
    // full disk.
    const Execucao versao = Shell("\"$Q\" --version >&-");
    EXPECT_EQ(versao.status, 2);
    EXPECT_EQ(versao.erros,
              "quilmera-cli: não foi possível escrever a saída: descritor de arquivo fechado ou inválido\n");
    const Execucao gera = Shell("\"$Q\" gera --cns 123456 --acervo 1 --ano 2010 --tipo 1 --livro 1 --folha 1 --termo 1 > /dev/full");
    EXPECT_EQ(gera.status, 2);
}

// A command line with its expected status and messages. Of the output just the beginning is given,
// so a help text can grow without touching the table; the messages are compared whole.
struct CasoOpcoes {
    const char *nome;
    std::vector<std::string> argumentos;
    int status;
    std::string comecoDaSaida;
    std::string erros;
};

void PrintTo(const CasoOpcoes &caso, std::ostream *os) { *os << caso.nome; }

class OpcoesTest : public CliTest, public testing::WithParamInterface<CasoOpcoes> {};

TEST_P(OpcoesTest, FollowTheCommandLinesConventions) {
    const CasoOpcoes &caso = GetParam();
    // All cases get the same valid number on standard input, whether they read it or not. For gera
    // that line is one part instead of seven, which explains the status of 1 and the kind "partes"
    // in json_before_the_dash.
    const Execucao execucao = Executa(caso.argumentos, kValida + "\n");
    EXPECT_EQ(execucao.status, caso.status);
    EXPECT_EQ(execucao.saida.substr(0, caso.comecoDaSaida.size()), caso.comecoDaSaida);
    EXPECT_EQ(execucao.erros, caso.erros);
}

INSTANTIATE_TEST_SUITE_P(
    Formas, OpcoesTest,
    testing::Values(
        CasoOpcoes{"help", {"--help"}, 0, "Uso: quilmera-cli verifica", ""},
        CasoOpcoes{"verifica_help", {"verifica", "--help"}, 0, "Uso: quilmera-cli verifica [--json] [ARQUIVO...]\n\nverifica", ""},
        CasoOpcoes{"gera_help", {"gera", "--help"}, 0, "Uso: quilmera-cli gera [--json] --cns N", ""},
        CasoOpcoes{"digitos_help", {"digitos", "-h"}, 0, "Uso: quilmera-cli digitos [--json] TEXTO\n\ndigitos", ""},
        CasoOpcoes{"values_after_equals",
                   {"gera", "--cns=123456", "--acervo=1", "--ano=2010", "--tipo=1", "--livro=1", "--folha=1", "--termo=1"},
                   0, std::string(desenho::kNumeroDoExemplo) + "\n", ""},
        CasoOpcoes{"both_forms_mixed",
                   {"gera", "--cns", "123456", "--acervo=1", "--ano", "2010", "--tipo=1", "--livro=1", "--folha", "1",
                    "--termo=1"},
                   0, std::string(desenho::kNumeroDoExemplo) + "\n", ""},
        CasoOpcoes{"json_before_the_dash", {"gera", "--json", "-"}, 1,
                   "{\"linha\":1,\"resultado\":\"partes\"", ""},
        CasoOpcoes{"standard_input_by_dash", {"verifica", "-"}, 0, "1\t" + kValida, "quilmera-cli: válidas: 1, não identificadas: 0, recusadas: 0, linhas vazias: 0\n"},
        CasoOpcoes{"unknown_option", {"verifica", "--xml"}, 2, "",
                   "quilmera-cli: verifica: opção desconhecida '--xml'\nExperimente 'quilmera-cli verifica --help'.\n"},
        CasoOpcoes{"unknown_command", {"confere"}, 2, "",
                   "quilmera-cli: comando desconhecido 'confere'\nExperimente 'quilmera-cli --help'.\n"},
        CasoOpcoes{"missing_value", {"gera", "--cns"}, 2, "",
                   "quilmera-cli: gera: falta o valor de --cns\nExperimente 'quilmera-cli gera --help'.\n"},
        CasoOpcoes{"an_option_twice",
                   {"gera", "--cns", "123456", "--acervo=1", "--ano", "2010", "--tipo=1", "--livro=1", "--folha", "1",
                    "--termo=1", "--cns=654321"},
                   2, "", "quilmera-cli: gera: --cns dada duas vezes\nExperimente 'quilmera-cli gera --help'.\n"},
        CasoOpcoes{"parts_and_dash", {"gera", "--cns=1", "-"}, 2, "",
                   "quilmera-cli: gera: com '-', as partes vêm das linhas, não de opções\n"
                   "Experimente 'quilmera-cli gera --help'.\n"}),
    [](const testing::TestParamInfo<CasoOpcoes> &info) { return std::string(info.param.nome); });

// partes follows the order of the options in the test below. Giving fewer values leaves out the
// last options, and tipo plays no role in a case with status 2.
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
    // Runs over the values and not over the options: six values leave --termo out of the command.
    for (std::size_t i = 0; i < caso.partes.size(); ++i) {
        argumentos.push_back(opcoes[i]);
        argumentos.push_back(caso.partes[i]);
    }
    const Execucao execucao = Executa(argumentos);
    EXPECT_EQ(execucao.status, caso.status);
    // A usage error ends the case here: no answer to compare, and no second run with --json.
    if (caso.status == 2) {
        EXPECT_EQ(execucao.saida, "");
        return;
    }
    EXPECT_EQ(execucao.saida, caso.status == 0 ? caso.resposta + "\n" : "");
    EXPECT_EQ(execucao.erros, caso.status == 0 ? "" : "quilmera-cli: gera: " + caso.resposta + "\n");

    // The same parts once more as JSON. The status must not change, but a message now moves from
    // standard error into the object, under the key "texto" in place of "numero".
    argumentos.insert(argumentos.begin() + 1, "--json");
    const Execucao json = Executa(argumentos);
    EXPECT_EQ(json.status, caso.status);
    EXPECT_EQ(json.saida, "{\"resultado\":\"" + caso.tipo + "\",\"" + (caso.status == 0 ? "numero" : "texto") +
                              "\":\"" + caso.resposta + "\"}\n");
    EXPECT_EQ(json.erros, "");
}

// The first two cases differ just in leading zeros and give the same number, so short parts are
// filled up from the left. The message for letters quotes the whole field, where verifica names a
// single character. A year of three digits is refused and not filled up.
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
    // Seven lines: the first, second and sixth give the number, the third is empty, and the
    // fourth, fifth and seventh are refused. The sixth ends in a separator and still has seven
    // parts, while the eighth part of the seventh line is a real one. The empty line gets an empty
    // answer and no message, so output line n belongs to input line n.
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

    // In JSON the empty line gives no object at all, so a reader has to go by "linha", which jumps
    // from 1 to 3, and not by counting.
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
    // The message names the file even though it is the only one, where standard input has a name
    // in parentheses.
    EXPECT_EQ(execucao.erros, "quilmera-cli: " + partes.string() +
                                  ":2: Preencha o campo Identificação da serventia corretamente.\n");
    const Execucao nenhum = Executa({"gera", "-", (pasta_ / "nenhum.txt").string()});
    EXPECT_EQ(nenhum.status, 2);
    EXPECT_EQ(nenhum.erros,
              "quilmera-cli: não foi possível ler " + (pasta_ / "nenhum.txt").string() + ": arquivo ou pasta inexistente\n");
}

TEST_F(CliTest, DigitosOfTwentyNineAndThirtyCharacters) {
    // Both lengths are accepted and give different digits: the 29-character composition 79, the
    // full 30 characters 41.
    EXPECT_EQ(Executa({"digitos", desenho::kComposicaoDoExemplo}).saida, "79\n");
    EXPECT_EQ(Executa({"digitos", desenho::kMatriculaDoExemplo}).saida, "41\n");
    // Both ends of this 30-character text are wrong, and the one on the right is named.
    const Execucao falha = Executa({"digitos", "a2345678901234567890123456789x"});
    EXPECT_EQ(falha.saida, "");
    EXPECT_EQ(falha.erros, "quilmera-cli: digitos: 'x' is not a valid integer value.\n");
    EXPECT_EQ(falha.status, 1);
    // A wrong length counts as misuse of the command, with status 2, whereas a wrong character is
    // an answer, with status 1.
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
    // rfind from position 0 can match just at the start, so this tests the beginning of the text
    // without searching the rest.
    EXPECT_EQ(ajuda.saida.rfind("Uso: quilmera-cli verifica", 0), 0u);
    const Execucao versao = Executa({"--version"});
    // The version is joined to the text as adjacent string literals, so the macro has to expand to
    // a quoted string.
    EXPECT_EQ(versao.saida, "quilmera-cli " QUILMERA_VERSAO "\n");
}

// The line number counted up in place reads as the count's decimal text at
// every carry (…999 to …000, eight digits to nine) and at a sample of the
// other steps, as its text and as copied into an answer.
TEST(NumeroDeLinhaTest, ReadsAsTheCountAcrossEveryCarry) {
    quilmera::NumeroDeLinha numero;
    // Copia returns the length it wrote, and the string below is built from exactly that many
    // characters, so no terminator is needed.
    char copia[quilmera::NumeroDeLinha::kMaximo];
    for (unsigned long n = 1; n <= 123456789; ++n) {
        numero.Avanca();
        // Compares where the last three digits are 999, 000 or 001, that is just before, at and
        // just after a carry such as 1999, 2000, 2001, and at multiples of 7919. The other steps
        // are counted but not compared, which keeps a hundred million rounds affordable.
        if (n % 1000 > 1 && n % 1000 != 999 && n % 7919 != 0) continue;
        const std::string esperado = std::to_string(n);
        ASSERT_EQ(numero.Texto(), esperado);
        ASSERT_EQ(std::string(copia, numero.Copia(copia)), esperado);
    }
}

// The thread that reads ahead and the one that writes hand each block over
// through Ajudante: every job asked for is done once and waited for, and
// one dropped just after it was asked for is still done. A lost wake-up
// hangs; it fails here in seconds, not at the test's time limit.
TEST(AjudanteTest, HandsOverEveryJobWithoutALostWakeUp) {
    auto rodadas = std::async(std::launch::async, [] {
        std::string erro;
        for (int vez = 0; vez < 20 && erro.empty(); ++vez) {
            long feitos = 0;
            {
                quilmera::Ajudante ajudante([&feitos] { ++feitos; });
                for (long i = 1; i <= 1000; ++i) {
                    ajudante.Pede();
                    ajudante.Espera();
                    if (feitos != i) erro = "job " + std::to_string(i) + " seen done " + std::to_string(feitos) + " times";
                }
                ajudante.Pede();  // left to the destructor
            }
            if (erro.empty() && feitos != 1001) erro = "the job asked for last was not done";
        }
        return erro;
    });
    if (rodadas.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        std::fprintf(stderr, "AjudanteTest: a hand-over waited 10 s: a lost wake-up\n");
        std::_Exit(1);  // the stuck thread cannot be joined
    }
    EXPECT_EQ(rodadas.get(), "");
}

// Where two long outputs part: the first line that differs, both ways, or
// nothing when they are the same (a diff of megabytes would take too long).
std::string PrimeiraDiferenca(const std::string &obtida, const std::string &esperada) {
    std::istringstream a(obtida), b(esperada);
    std::string x, y;
    for (int linha = 1;; ++linha) {
        // Both texts are read in each round before anything is decided, so the two stay on the
        // same line.
        const bool temX = static_cast<bool>(std::getline(a, x)), temY = static_cast<bool>(std::getline(b, y));
        // getline hides whether the last line had its line break, so texts that agree line by line
        // are compared once more as a whole.
        if (!temX && !temY) return obtida == esperada ? "" : "the same lines, other line ends";
        if (temX != temY || x != y)
            return "line " + std::to_string(linha) + ": \"" + (temX ? x : "(none)") + "\", not \"" +
                   (temY ? y : "(none)") + "\"";
    }
}

// Thousands of the commonest lines (30 digits, a blank, two digits), which
// are answered in bulk straight from the input block, with other lines
// among them, across the blocks of a file and of a pipe, alone and as the
// second of two files: every answer, its line number and its file as the
// rules give them one line at a time.
TEST_F(CliTest, CommonLinesInBulkAnswerAsOneAtATime) {
    // The rules called directly serve as the reference. std::get would throw on another kind of
    // answer, which 30 digits and two check digits do not produce.
    const auto verifica = [](const std::string &matricula, const std::string &digito) {
        return std::get<quilmera::ResultadoVerificacao>(quilmera::VerificaMatricula(matricula, digito)).valida;
    };
    std::mt19937 gerador(181226);
    const auto algarismo = [&] { return static_cast<char>('0' + gerador() % 10); };
    std::string entrada, texto, json;
    int validas = 0, outras = 0;
    for (int i = 1; i <= 150000; ++i) {
        std::string matricula;
        for (int j = 0; j < 30; ++j) matricula += algarismo();
        // A braced list is evaluated from left to right, so the two draws come in a fixed order
        // and the seed gives the same input with any compiler.
        std::string digito = {algarismo(), algarismo()};
        // Half of them made valid.
        const bool fazValida = gerador() % 2;
        // Tries 00, 01 and so on up to 99 until the rules accept one. The drawn digits are tested
        // first and stay if they happen to be right.
        for (int d = 0; fazValida && d < 100 && !verifica(matricula, digito); ++d)
            digito = {static_cast<char>('0' + d / 10), static_cast<char>('0' + d % 10)};
        std::string linha = matricula + " " + digito, mostrada = linha, fim = "\n";
        // Now and then a line the bulk leaves to the general path.
        switch (gerador() % 400) {
        // Each of these five forms comes about once in 400 lines. Blanks at the ends and a CR do
        // not appear in the answer, so mostrada stays; another separator is shown as written, so
        // it changes along with linha.
        case 0: linha = "  " + linha; break;
        case 1: fim = "\r\n"; break;
        case 2: linha = mostrada = matricula + "-" + digito; break;
        case 3: linha += " \t"; break;
        case 4: linha = mostrada = matricula + "  " + digito; break;
        default: break;
        }
        // Counts the lines whose input differs from what is shown, about three in 400. The forms
        // with another separator are not among them.
        outras += linha != mostrada || fim != "\n";
        const bool valida = verifica(matricula, digito);
        validas += valida;
        entrada += linha + fim;
        const std::string numero = std::to_string(i);
        texto += numero + "\t" + mostrada + (valida ? "\tVálido.\n" : "\tNão identificado.\n");
        json += "{\"linha\":" + numero + ",\"numero\":\"" + mostrada +
                (valida ? "\",\"resultado\":\"valido\",\"texto\":\"Válido.\"}\n"
                        : "\",\"resultado\":\"nao_identificado\",\"texto\":\"Não identificado.\"}\n");
    }
    // 150,000 lines of at least 34 bytes make some 5.1 million, above the 4,194,304 asked for
    // here. These three checks guard the test itself: with less input or no mixture it would pass
    // without trying the bulk path.
    ASSERT_GT(entrada.size(), 4u << 20);  // several blocks
    ASSERT_GT(outras, 100);
    ASSERT_GT(validas, 50000);
    const fs::path arquivo = Arquivo("lote.txt", entrada), outro = Arquivo("um.txt", "123456015520101000010010000001 41\n");
    const std::string resumo = "quilmera-cli: válidas: " + std::to_string(validas) +
                               ", não identificadas: " + std::to_string(150000 - validas) +
                               ", recusadas: 0, linhas vazias: 0\n";

    const Execucao doArquivo = Executa({"verifica", arquivo.string()});
    EXPECT_EQ(PrimeiraDiferenca(doArquivo.saida, texto), "");
    EXPECT_EQ(doArquivo.erros, resumo);
    // A pipe hands over its data in pieces that do not end where lines do, unlike the large reads
    // of a file.
    const Execucao doCano = Shell("cat " + Aspas(arquivo.string()) + " | \"$Q\" verifica --json");
    EXPECT_EQ(PrimeiraDiferenca(doCano.saida, json), "");

    // The second of two files: each answer starts with its name.
    std::string comNome = outro.string() + ":1\t123456015520101000010010000001 41\tVálido.\n";
    // The numbering starts again at 1 in the second file, so the expected lines are those of the
    // first run with the name put in front.
    std::istringstream linhas(texto);
    for (std::string linha; std::getline(linhas, linha);) comNome += arquivo.string() + ":" + linha + "\n";
    EXPECT_EQ(PrimeiraDiferenca(Executa({"verifica", outro.string(), arquivo.string()}).saida, comNome), "");
}

// For random pairs of texts, mostly digits, verifica answers what the rules
// answer for the same two texts; the check digits gera prints are those
// digitos gives for the 29 digits it composed.
TEST_F(CliTest, AgreesWithTheRulesOnRandomInput) {
    std::mt19937 gerador(20261218);
    // Draws from 0 to n - 1; n must be positive.
    const auto sorteia = [&](int n) { return static_cast<int>(gerador() % static_cast<unsigned>(n)); };
    const std::string estranhos = "a -/+x\tZ";
    const auto texto = [&](int tamanho) {
        std::string t;
        // One character in 25 is drawn from the odd ones, so about 29 in 100 texts of 30
        // characters are digits throughout and the rest hold something to refuse.
        for (int i = 0; i < tamanho; ++i)
            t += sorteia(25) ? static_cast<char>('0' + sorteia(10)) : estranhos[sorteia(static_cast<int>(estranhos.size()))];
        return t;
    };
    std::string entrada;
    std::vector<std::pair<std::string, std::string>> pares;
    for (int i = 0; i < 2000; ++i) {
        // Five in six have the full 30 characters, the others any length from 0 to 30.
        std::string matricula = texto(sorteia(6) ? 30 : sorteia(31));
        // Now and then a check text far past the 4096 bytes shown.
        std::string digito = texto(sorteia(4) ? 2 : sorteia(20) ? sorteia(4) : 4000 + sorteia(200));
        // Blanks and tabs at the ends of the line are not part of it.
        while (!digito.empty() && (digito.back() == ' ' || digito.back() == '\t')) digito.pop_back();
        while (!matricula.empty() && (matricula.front() == ' ' || matricula.front() == '\t')) matricula.erase(0, 1);
        // Without a check text the end of the first text is the end of the line, so its blanks are
        // trimmed as well.
        while (digito.empty() && !matricula.empty() && (matricula.back() == ' ' || matricula.back() == '\t'))
            matricula.pop_back();
        // An empty line gets no answer. A short first text followed by a check text would be read
        // as one longer text, and the pair would no longer be what the program sees.
        if (matricula.empty() || (matricula.size() < 30 && !digito.empty())) continue;
        if (digito.size() > 0 && (digito.front() == ' ' || digito.front() == '\t' || digito.front() == '-' ||
                                  digito.front() == '/'))
            continue;  // it would be read as part of the separator
        // Separators of any length: the check text may start past the cut.
        const std::string separador[] = {"", " ", "-", "/", " - ", std::string(4000 + sorteia(200), ' '),
                                         std::string(sorteia(5000), ' ') + "/" + std::string(sorteia(5000), '\t')};
        // A separator is added after exactly 30 characters; anything behind a shorter text would
        // become part of it.
        entrada += matricula + (matricula.size() == 30 ? separador[sorteia(7)] : "") + digito + "\n";
        // Recorded together with the line, so the n-th pair belongs to the n-th answer.
        pares.emplace_back(matricula, digito);
    }
    const Execucao execucao = Executa({"verifica", "--json"}, entrada);
    std::istringstream linhas(execucao.saida);
    std::size_t i = 0;
    for (std::string linha; std::getline(linhas, linha); ++i) {
        ASSERT_LT(i, pares.size());
        const quilmera::Verificacao esperado = quilmera::VerificaMatricula(pares[i].first, pares[i].second);
        // Starts as a failure, which is what remains when the answer is neither of the two kinds
        // asked about next.
        std::string resultado = "falha";
        if (std::holds_alternative<quilmera::MatriculaCurta>(esperado)) resultado = "curto";
        if (const auto *r = std::get_if<quilmera::ResultadoVerificacao>(&esperado))
            resultado = r->valida ? "valido" : "nao_identificado";
        EXPECT_NE(linha.find("\"resultado\":\"" + resultado + "\""), std::string::npos)
            << "line " << i + 1 << ": " << pares[i].first << " | " << pares[i].second << " -> " << linha;
    }
    // Catches answers missing at the end, which the loop alone would not notice.
    EXPECT_EQ(i, pares.size());

    for (int amostra = 0; amostra < 30; ++amostra) {
        std::vector<std::string> argumentos{"gera"};
        const char *opcoes[] = {"--cns", "--acervo", "--ano", "--tipo", "--livro", "--folha", "--termo"};
        // The full width of each part, in the order of the options.
        const int larguras[] = {6, 2, 4, 1, 4, 3, 7};
        for (int p = 0; p < 7; ++p) {
            argumentos.push_back(opcoes[p]);
            // A non-zero value at full width for the year and the book type, any length for the others.
            std::string parte = texto(p == 2 || p == 3 ? larguras[p] : 1 + sorteia(larguras[p]));
            // Turns odd characters into digits, since this half of the test needs parts that gera
            // accepts.
            for (char &c : parte) if (c < '0' || c > '9') c = '7';
            // A part of nothing but zeros is given a 3 at its end, because gera answers some zero
            // parts with a message: 000 becomes 003.
            if (parte.find_first_not_of('0') == std::string::npos) parte.back() = '3';
            argumentos.push_back(parte);
        }
        const Execucao gerada = Executa(argumentos);
        ASSERT_EQ(gerada.status, 0) << gerada.saida;
        std::string composicao;
        // The first 34 characters hold the 29 digits and five blanks between the groups. The check
        // digits are the two characters from position 35.
        for (const char c : gerada.saida.substr(0, 34)) if (c != ' ') composicao += c;
        ASSERT_EQ(composicao.size(), 29u) << gerada.saida;
        EXPECT_EQ(Executa({"digitos", composicao}).saida, gerada.saida.substr(35, 2) + "\n") << gerada.saida;
    }
}

// gera -'s cells: a tab or ";" first is a separator before an empty first
// cell, never a blank to skip; a line of any length is judged whole, as the
// window would judge its parts, the message naming the whole text.
TEST_F(CliTest, GeraJudgesEveryCellOfALineOfAnyLength) {
    const std::string numero = desenho::kNumeroDoExemplo;
    const std::string longa(5000, 'x');
    const Execucao execucao = Executa(
        {"gera", "-"}, "\t123456\t01\t2010\t1\t1\t1\t1\n\t01\t2010\t1\t1\t1\t1\n;01;2010;1;1;1;1\n"
                       "123456;01;2010;1;1;1;" + std::string(5000, ' ') + "1\n" +
                       "123456;01;2010;1;1;1;" + longa + "\n" + std::string(5000, ' ') + "123456;01;2010;1;1;1;1\n");
    EXPECT_EQ(execucao.saida, "\n\n\n" + numero + "\n\n" + numero + "\n");
    EXPECT_EQ(execucao.erros,
              "quilmera-cli: (entrada padrão):1: a linha deve ter 7 partes separadas por ';' ou tabulação, na ordem "
              "da página, e tem 8\n"
              "quilmera-cli: (entrada padrão):2: Preencha o campo Identificação da serventia corretamente.\n"
              "quilmera-cli: (entrada padrão):3: Preencha o campo Identificação da serventia corretamente.\n"
              "quilmera-cli: (entrada padrão):5: '" + longa + "' is not a valid integer value.\n");
    EXPECT_EQ(execucao.status, 1);
}

// As cat refuses it: an input file that is the output file would have its
// answers read back and answered until the disk is full. Named, nothing of
// it read, status 2; the other files are still read.
TEST_F(CliTest, TheOutputFileIsNoInput) {
    // Wine gives a Windows program no identity of a file the Linux shell
    // opened for it (its handle answers no query), so there is nothing to
    // compare: under cmd's own redirection the same build refuses it.
    if (kWindows) GTEST_SKIP() << "wine's handle of a redirection made by the Linux shell tells no file";
    const fs::path outra = Arquivo("outra.txt", kValida + "\n");
    const std::string conteudo = kValida + "\n" + k30 + " 14\n";
    struct Caso {
        const char *nome;
        std::string comando;  // $F is the file both read and written
        std::string mostrado;
        std::string saida;  // what the file holds after
    };
    const Caso casos[] = {
        {"named_and_appended", "\"$Q\" verifica \"$F\" >> \"$F\"", "$F", conteudo},
        {"standard_input_appended", "\"$Q\" verifica < \"$F\" >> \"$F\"", "(entrada padrão)", conteudo},
        {"read_and_written", "\"$Q\" verifica \"$F\" 1<> \"$F\"", "$F", conteudo},
        {"gera_appended", "\"$Q\" gera - \"$F\" >> \"$F\"", "$F", conteudo},
        {"json_after_another_file", "\"$Q\" verifica --json " + Aspas(outra.string()) + " \"$F\" >> \"$F\"", "$F",
         conteudo + "{\"linha\":1,\"arquivo\":\"" + outra.string() +
             "\",\"numero\":\"" + kValida + "\",\"resultado\":\"valido\",\"texto\":\"Válido.\"}\n"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const fs::path arquivo = Arquivo("proprio.txt", conteudo);
        const Execucao execucao = Shell("F=" + Aspas(arquivo.string()) + "; " + caso.comando);
        EXPECT_EQ(execucao.status, 2);
        const std::string mostrado = caso.mostrado == "$F" ? arquivo.string() : caso.mostrado;
        EXPECT_NE(execucao.erros.find("quilmera-cli: não foi possível ler " + mostrado +
                                      ": o arquivo de entrada é o arquivo de saída\n"),
                  std::string::npos)
            << execucao.erros;
        EXPECT_EQ(Le(arquivo), caso.saida);
    }
    // Written anew (emptied first), it has nothing left to read: as cat, no refusal.
    const fs::path arquivo = Arquivo("proprio.txt", conteudo);
    const Execucao novo = Shell("F=" + Aspas(arquivo.string()) + "; \"$Q\" verifica \"$F\" > \"$F\"");
    EXPECT_EQ(novo.status, 0) << novo.erros;
    EXPECT_EQ(Le(arquivo), "");
}

// Started with standard output closed, no file it opens takes that
// descriptor's number: every command fails its first write as on a closed
// output, and no file it reads is named as the output file.
TEST_F(CliTest, AClosedStandardOutputIsNoFileItOpens) {
    if (kWindows) GTEST_SKIP() << "the Linux shell's closed descriptor reaches a Windows program as no handle";
    const std::string fechada = "quilmera-cli: não foi possível escrever a saída: descritor de arquivo fechado ou inválido\n";
    const fs::path a = Arquivo("a.txt", kValida + "\n"), b = Arquivo("b.txt", "123456;1;2010;1;1;1;1\n");
    struct Caso {
        const char *nome;
        std::string comando;
        std::string saida, erros;
    };
    const Caso casos[] = {
        {"verifica_output_closed", "\"$Q\" verifica " + Aspas(a) + " " + Aspas(a) + " >&-", "", fechada},
        {"json_output_closed", "\"$Q\" verifica --json " + Aspas(a) + " >&-", "", fechada},
        {"gera_output_closed", "\"$Q\" gera - " + Aspas(b) + " >&-", "", fechada},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const Execucao execucao = Shell(caso.comando, kValida + "\n");
        EXPECT_EQ(execucao.status, 2);
        EXPECT_EQ(execucao.saida, caso.saida);
        EXPECT_EQ(execucao.erros, caso.erros);
    }
}

// Under a limit on memory the answers are all there, the threads that read
// and write done without where none can start, or it says so, with status
// 2: never an abort.
TEST_F(CliTest, UnderAMemoryLimitItAnswersOrSaysSo) {
    if (kComSanitizador || kEmulada) GTEST_SKIP() << "a limit on the address space says nothing here";
    std::string linhas, esperado;
    for (int i = 1; i <= 100000; ++i) {
        linhas += kValida + "\n";
        esperado += std::to_string(i) + "\t" + kValida + "\tVálido.\n";
    }
    const fs::path arquivo = Arquivo("muitas.txt", linhas);
    int julgadas = 0;  // runs that started at all
    for (const int limite : {30000, 16000, 12000, 10000, 9000, 8000, 7000, 6000}) {
        SCOPED_TRACE(limite);
        for (const std::string &comando : {"\"$Q\" verifica " + Aspas(arquivo.string()),
                                           "\"$Q\" verifica < " + Aspas(arquivo.string()),
                                           "\"$Q\" gera - " + Aspas(Arquivo("partes.txt", "123456;1;2010;1;1;1;1\n").string())}) {
            const Execucao execucao = Shell("ulimit -v " + std::to_string(limite) + "; " + comando);
            if (execucao.erros.find("error while loading shared libraries") != std::string::npos) continue;  // never started
            ++julgadas;
            if (execucao.status == 2) {
                EXPECT_EQ(execucao.erros, "quilmera-cli: memória insuficiente\n") << comando;
                continue;
            }
            if (comando.find("gera") != std::string::npos) {
                EXPECT_EQ(execucao.saida, std::string(desenho::kNumeroDoExemplo) + "\n");
                EXPECT_EQ(execucao.status, 0) << execucao.erros;
                continue;
            }
            EXPECT_EQ(execucao.status, 0) << execucao.erros.substr(0, 300);
            EXPECT_EQ(PrimeiraDiferenca(execucao.saida, esperado), "") << comando;
        }
    }
    EXPECT_GT(julgadas, 12);
}

// Faults the system reports, made by a library preloaded into the real
// executable (a read that fails in the middle of a regular file, a close
// of standard output that fails).
class FalhaTest : public CliTest {
protected:
    void SetUp() override {
        if (kEmulada) GTEST_SKIP() << "the preloaded library is this machine's";
        CliTest::SetUp();
    }
    // The command with the fault asked for, $Q standing for the executable.
    Execucao ComFalha(const std::string &falha, const std::string &comando) const {
        // AddressSanitizer wants its own library first, which a preloaded one is not.
        return Shell("export " + falha + " LD_PRELOAD=" + Aspas(QUILMERA_FALHAS) +
                     " ASAN_OPTIONS=verify_asan_link_order=0; " + comando);
    }
};

// After a read that fails in the middle of a file the lines read whole are
// answered, the line the failure cut is not (neither answered nor
// counted), the file is named with the reason, and the status is 2: in a
// file read in one block and in one read ahead block by block, as text, as
// JSON, and by gera.
TEST_F(FalhaTest, AReadErrorMidFileLeavesTheCutLineUnanswered) {
    struct Caso {
        const char *nome;
        int linhas;  // of the file, each of kLinha bytes
        int inteiras;  // read before the failure
        std::vector<std::string> argumentos;
    };
    const std::string linha = k30 + " 41\n";
    const Caso casos[] = {
        {"one_block", 20, 7, {"verifica"}},
        {"blocks_read_ahead", 200000, 150000, {"verifica"}},
        {"json_read_ahead", 200000, 150000, {"verifica", "--json"}},
        {"gera", 20, 7, {"gera", "-"}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const bool gera = caso.argumentos[0] == "gera";
        const std::string cada = gera ? std::string("123456;01;2010;1;0001;001;0000001\n") : linha;
        std::string conteudo;
        for (int i = 0; i < caso.linhas; ++i) conteudo += cada;
        const fs::path arquivo = Arquivo("lido.txt", conteudo);
        std::string comando = "\"$Q\"";
        for (const std::string &argumento : caso.argumentos) comando += " " + argumento;
        const std::size_t ate = cada.size() * static_cast<std::size_t>(caso.inteiras) + 5;  // into the next line
        const Execucao execucao =
            ComFalha("QUILMERA_FALHA_LEITURA=" + std::to_string(ate), comando + " " + Aspas(arquivo.string()));
        EXPECT_EQ(execucao.status, 2);
        EXPECT_NE(execucao.erros.find("quilmera-cli: não foi possível ler " + arquivo.string() +
                                      ": erro de entrada e saída do dispositivo\n"),
                  std::string::npos)
            << execucao.erros;
        const auto respostas = std::count(execucao.saida.begin(), execucao.saida.end(), '\n');
        EXPECT_EQ(respostas, caso.inteiras);
        if (!gera && caso.argumentos.size() == 1) {
            EXPECT_NE(execucao.erros.find("válidas: " + std::to_string(caso.inteiras) +
                                          ", não identificadas: 0, recusadas: 0"),
                      std::string::npos)
                << execucao.erros;
        }
    }
}

// A file system may report a failed write only when the file is closed:
// said, status 2, for each command.
TEST_F(FalhaTest, AFailedCloseOfStandardOutputIsAWriteError) {
    for (const std::string &comando :
         {std::string("\"$Q\" verifica"), std::string("\"$Q\" verifica --json"), std::string("\"$Q\" gera -"),
          std::string("\"$Q\" gera --cns 123456 --acervo 1 --ano 2010 --tipo 1 --livro 1 --folha 1 --termo 1"),
          std::string("\"$Q\" digitos ") + desenho::kComposicaoDoExemplo, std::string("\"$Q\" --version")}) {
        SCOPED_TRACE(comando);
        const Execucao execucao = ComFalha("QUILMERA_FALHA_FECHO=1", comando);
        EXPECT_EQ(execucao.status, 2);
        EXPECT_NE(execucao.erros.find("quilmera-cli: não foi possível escrever a saída: erro de entrada e saída do "
                                      "dispositivo\n"),
                  std::string::npos)
            << execucao.erros;
    }
}

// Where no thread can be started, a file is read and written a block at a
// time, with every answer the same as with the threads.
TEST_F(FalhaTest, WithoutThreadsEveryAnswerIsTheSame) {
    std::string linhas, texto, json;
    for (int i = 1; i <= 100000; ++i) {
        const bool valida = i % 3 != 0;
        linhas += k30 + (valida ? " 41\n" : " 14\n");
        texto += std::to_string(i) + "\t" + k30 + (valida ? " 41\tVálido.\n" : " 14\tNão identificado.\n");
    }
    const fs::path arquivo = Arquivo("muitas.txt", linhas);
    ASSERT_GT(linhas.size(), 3u << 20);  // blocks read ahead and written beside the work, where threads can be had
    const Execucao execucao = ComFalha("QUILMERA_FALHA_FIO=1", "\"$Q\" verifica " + Aspas(arquivo.string()));
    EXPECT_EQ(execucao.status, 1) << execucao.erros;
    EXPECT_EQ(PrimeiraDiferenca(execucao.saida, texto), "");
    EXPECT_EQ(execucao.erros, "quilmera-cli: válidas: 66667, não identificadas: 33333, recusadas: 0, linhas vazias: 0\n");
}

// A standard output that does not wait (O_NONBLOCK) and is full: a write
// that would wait, said as a write.
TEST_F(CliTest, AFullOutputThatDoesNotWaitIsAWriteError) {
    if (kWindows) GTEST_SKIP() << "no descriptor there is set not to wait";
    std::string linhas;
    for (int i = 0; i < 20000; ++i) linhas += kValida + "\n";
    const fs::path arquivo = Arquivo("muitas.txt", linhas), erros = pasta_ / "erros-nb";
    int cano[2];
    ASSERT_EQ(::pipe(cano), 0);
    ASSERT_EQ(::fcntl(cano[1], F_SETFL, O_NONBLOCK), 0);
    const pid_t filho = ::fork();
    if (filho == 0) {
        ::dup2(cano[1], 1);
        const int e = ::open(erros.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(e, 2);
        ::closefrom(3);
        ::execl(QUILMERA_CLI, QUILMERA_CLI, "verifica", arquivo.c_str(), static_cast<char *>(nullptr));
        ::_exit(127);
    }
    ::close(cano[1]);
    int bruto = 0;
    ::waitpid(filho, &bruto, 0);  // nobody reads: the pipe fills
    ::close(cano[0]);
    EXPECT_EQ(WIFEXITED(bruto) ? WEXITSTATUS(bruto) : -1, 2);
    EXPECT_EQ(Le(erros), "quilmera-cli: não foi possível escrever a saída: a operação esperaria, e o descritor não "
                         "espera\n");
}

// Of a line cut for showing, the start of a character the cut splits is
// dropped; a stray byte just before the cut is no such start, and is shown.
TEST_F(CliTest, TheCutKeepsAStrayByteAndDropsASplitCharacter) {
    struct Caso {
        const char *nome;
        std::string antes;    // the bytes up to the cut, 4096 in all with the number
        std::string mostrado;  // how they end the shown text
    };
    const std::string numero = k30 + " 41 ";
    const Caso casos[] = {
        {"stray_byte_last", std::string(4096 - numero.size() - 1, 'x') + "\xFF", "x\xEF\xBF\xBD"},
        {"stray_continuation_last", std::string(4096 - numero.size() - 1, 'x') + "\x80", "x\xEF\xBF\xBD"},
        {"accent_split", std::string(4096 - numero.size() - 1, 'x') + "\xC3", "x"},
        {"accent_whole", std::string(4096 - numero.size() - 2, 'x') + "é", "xé"},
        {"euro_split", std::string(4096 - numero.size() - 2, 'x') + "\xE2\x82", "x"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        ASSERT_EQ(numero.size() + caso.antes.size(), 4096u);
        const std::string linha = numero + caso.antes + "\xA9" + "yyyy";
        const Execucao execucao = Executa({"verifica"}, linha + "\n");
        const std::string fim = caso.mostrado + "…\tNão identificado.\n";
        ASSERT_GT(execucao.saida.size(), fim.size());
        EXPECT_EQ(execucao.saida.substr(execucao.saida.size() - fim.size()), fim);
    }
}

// gera --json names the line before the file, as verifica --json does.
TEST_F(CliTest, JsonNamesTheLineThenTheFile) {
    const fs::path a = Arquivo("a.txt", "123456;1;2010;1;1;1;1\n"), b = Arquivo("b.txt", kValida + "\n");
    const Execucao gera = Executa({"gera", "--json", "-", a.string(), a.string()});
    EXPECT_EQ(gera.saida.substr(0, gera.saida.find(",\"resultado\"")),
              "{\"linha\":1,\"arquivo\":\"" + a.string() + "\"");
    const Execucao verifica = Executa({"verifica", "--json", b.string(), b.string()});
    EXPECT_EQ(verifica.saida.substr(0, verifica.saida.find(",\"numero\"")),
              "{\"linha\":1,\"arquivo\":\"" + b.string() + "\"");
    // Standard error has only trouble: the objects tell the counts.
    EXPECT_EQ(verifica.erros, "");
    EXPECT_EQ(verifica.status, 0);
}

// A line end read in two parts from a pipe (the CR at the end of one read,
// the LF at the start of the next) is one line end; UTF-16 that ends or
// breaks in a lone surrogate or an odd byte reads it as U+FFFD.
TEST_F(CliTest, LineEndsAndCharactersSplitAcrossReads) {
    if (kWindows) GTEST_SKIP() << "the pipe is wine's";
    Vivo cli({"verifica"}, false);
    cli.Escreve(k30 + " 41\r");
    EXPECT_NE(cli.LeAte("Válido.", std::chrono::seconds(10)).find("1\t" + k30 + " 41\tVálido."), std::string::npos);
    cli.Escreve("\n" + k30 + " 14\n");
    const std::string segunda = cli.LeAte("Não identificado.", std::chrono::seconds(10));
    EXPECT_NE(segunda.find("\n2\t" + k30 + " 14\tNão identificado.\n"), std::string::npos) << segunda;
    cli.FechaEntrada();
    EXPECT_EQ(cli.Espera(), 1);
}

TEST_F(CliTest, Utf16ThatEndsOrBreaksMidCharacterReadsAsReplacement) {
    const auto utf16le = [](const std::u16string &texto) {
        std::string bytes = "\xFF\xFE";
        for (const char16_t unidade : texto) bytes += {static_cast<char>(unidade & 0xFF), static_cast<char>(unidade >> 8)};
        return bytes;
    };
    const std::u16string valida(kValida.begin(), kValida.end());
    struct Caso {
        const char *nome;
        std::string bytes;
        std::string segunda;  // the second line as shown
    };
    const Caso casos[] = {
        {"lone_high_surrogate_at_the_end", utf16le(valida + u"\n" + u"\xD800"), "\xEF\xBF\xBD"},
        {"lone_low_surrogate", utf16le(valida + u"\n" + u"\xDC00" + u"x\n"), "\xEF\xBF\xBDx"},
        {"high_surrogate_then_a_letter", utf16le(valida + u"\n" + u"\xD800" + u"x\n"), "\xEF\xBF\xBDx"},
        {"a_pair", utf16le(valida + u"\n" + u"\xD83D\xDE00" + u"\n"), "\xF0\x9F\x98\x80"},
        {"odd_byte_at_the_end", utf16le(valida + u"\n") + "x", "\xEF\xBF\xBD"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const std::string esperado =
            "1\t" + kValida + "\tVálido.\n2\t" + caso.segunda + "\tPreencha a matrícula corretamente\n";
        EXPECT_EQ(Executa({"verifica", Arquivo("u16.txt", caso.bytes)}).saida, esperado);
        EXPECT_EQ(Executa({"verifica"}, caso.bytes).saida, esperado);
    }
}

}  // namespace
