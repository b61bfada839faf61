// SPDX-License-Identifier: MIT
// quilmera-cli: the window's verification, generation and check digits for
// many numbers at once, from files and pipes, through the same rules.
#include "comandos.h"
#include "erros.h"
#include "saida.h"
#include "partes.h"
#include "sistema.h"
#include "verificacao.h"

#include <algorithm>
#include <cerrno>
#include <new>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace quilmera;

namespace {

// gera's option for each part a user types, in the order of the page.
struct OpcaoDaParte {
    // Read only by the compile-time check below. While the program runs, a part is known by its
    // index in kOpcoes.
    Parte parte;
    std::string_view nome;
};
// The order is a rule: ComandoGera stores the value of option i in partes[i], so --cns fills index
// 0 and --termo index 6.
constexpr OpcaoDaParte kOpcoes[] = {
    {Parte::cns, "--cns"},     {Parte::acervo, "--acervo"}, {Parte::anoRegistro, "--ano"},
    {Parte::tipoLivro, "--tipo"}, {Parte::numeroLivro, "--livro"}, {Parte::numeroFolha, "--folha"},
    {Parte::numeroTermo, "--termo"},
};

// Walks the part table and kOpcoes side by side, skipping the parts a user does not type. The size
// is tested before the index, so an extra editable part gives false instead of a read past the
// array; the last return catches an option left over.
constexpr bool UmaOpcaoPorParteEditavel() {
    std::size_t opcao = 0;
    for (const DefinicaoParte &definicao : kPartes) {
        if (!Editavel(definicao)) continue;
        if (opcao == std::size(kOpcoes) || kOpcoes[opcao].parte != definicao.parte) return false;
        ++opcao;
    }
    return opcao == std::size(kOpcoes);
}
// Breaks the build when the part table and the options drift apart, since a mere swap of two rows
// would otherwise put values in the wrong parts without a message.
static_assert(std::size(kOpcoes) == kNumeroEditaveis && UmaOpcaoPorParteEditavel(),
              "an option for each part a user types, in the order of the part table");

std::string UsoDeGera() {
    std::string opcoes;
    // The inner += gives back the string, so each turn adds a blank and then the option: " --cns N
    // --acervo N" and so on.
    for (const OpcaoDaParte &opcao : kOpcoes) (opcoes += ' ') += std::string(opcao.nome) + " N";
    return "     quilmera-cli gera [--json]" + opcoes + "\n"
           "     quilmera-cli gera [--json] - [ARQUIVO...]\n";
}

// The five blanks line up with the text after "Uso: ". Where a usage line follows "Uso:" directly,
// substr(4) drops four of them and keeps one.
const std::string kUsoDeVerifica = "     quilmera-cli verifica [--json] [ARQUIVO...]\n";
const std::string kUsoDeDigitos = "     quilmera-cli digitos [--json] TEXTO\n";

std::string AjudaDeVerifica() {
    return "verifica  confere os dígitos verificadores de uma matrícula por linha: os " +
           std::to_string(kDigitosVerificados) + "\n"
           "          primeiros dígitos e os 2 verificadores, juntos (" + std::to_string(kDigitosVerificados + 2) +
           " caracteres) ou\n"
           "          separados por brancos, '-' ou '/'. Lê os arquivos, ou a entrada padrão\n"
           "          quando não há nenhum ou com '-' (UTF-8 ou UTF-16 com marca; fins de\n"
           "          linha LF, CRLF ou CR). Escreve LINHA, NÚMERO e RESULTADO separados\n"
           "          por tabulação (com --json, um objeto JSON por linha) e, sem --json,\n"
           "          na saída de erros, quantas foram válidas, não identificadas e\n"
           "          recusadas.\n";
}

std::string AjudaDeGera() {
    const std::string editaveis = std::to_string(kNumeroEditaveis);
    return "gera      compõe a matrícula das " + editaveis + " partes digitadas (a atribuição é fixa),\n"
           "          completadas como a janela faz ao sair de cada campo (--cns=N ou\n"
           "          --cns N). Com '-', um conjunto de " + editaveis + " partes por linha, dos arquivos ou\n"
           "          da entrada padrão, separadas por ';' ou tabulação, na ordem da página.\n"
           "          Uma mensagem vai para a saída de erros, e uma linha vazia fica no\n"
           "          lugar do número; com --json, um objeto JSON por resposta.\n";
}

std::string AjudaDeDigitos() {
    // Both lengths come from the constants that Digitos checks against, so the help cannot
    // disagree with the command.
    return "digitos   escreve os dois dígitos verificadores de um texto de " + std::to_string(kDigitosComposicao) +
           " ou " + std::to_string(kDigitosVerificados) + "\n"
           "          dígitos; com --json, um objeto JSON.\n";
}

// Starts with a line end, which leaves an empty line between a command's description and the
// status list.
const std::string kStatus = "\n"
                            "Status de saída: 0 tudo válido, 1 alguma linha não válida ou recusada,\n"
                            "2 erro de uso, de leitura ou de escrita.\n";

std::string Ajuda() {
    return "Uso:" + kUsoDeVerifica.substr(4) + UsoDeGera() + kUsoDeDigitos +
           "     quilmera-cli [COMANDO] --help | --version\n\n" + AjudaDeVerifica() + AjudaDeGera() +
           AjudaDeDigitos() + kStatus;
}

// Help or the version on standard output: a failed write says why.
int Mostra(const std::string &texto) {
    Saida saida;
    saida.Escreve(texto);
    // Escreve only fills a block in memory, so without this call the text could be lost. A failed
    // write ends the program here with status 2, and the 0 below is reached only after the text is
    // written.
    saida.Termina();
    return 0;
}

// A usage error, of `comando` when one is named, with where to find help.
int Uso(const std::string &mensagem, std::string_view comando = {}) {
    // With "gera" the message starts "quilmera-cli: gera: " and points to 'quilmera-cli gera
    // --help'; with no command both strings are empty and it points to the general help.
    const std::string de = comando.empty() ? "" : std::string(comando) + ": ";
    const std::string ajuda = comando.empty() ? "" : std::string(comando) + " ";
    std::fprintf(stderr, "quilmera-cli: %s%s\nExperimente 'quilmera-cli %s--help'.\n", de.c_str(), mensagem.c_str(),
                 ajuda.c_str());
    // Always the error status, so that a caller can report and leave in one statement.
    return kErro;
}

// A command's arguments: its options (--name VALUE or --name=VALUE, --json,
// --help) and the rest in order; "--" ends the options.
struct Argumentos {
    bool json = false;
    bool ajuda = false;
    // In the order given, repeats included: Le does not look for duplicates, ComandoGera does.
    std::vector<std::pair<std::string, std::string>> valores;
    std::vector<std::string> demais;
};

// Reads `lista` for `comando`; `comValor` names the options that take a
// value. Nothing, after a usage message, when it is wrong.
std::optional<Argumentos> Le(const std::vector<std::string> &lista, std::string_view comando,
                             const std::vector<std::string_view> &comValor) {
    Argumentos lidos;
    bool opcoes = true;
    for (std::size_t i = 0; i < lista.size(); ++i) {
        const std::string &argumento = lista[i];
        // A lone "-" is shorter than two characters and so lands in demais, where gera looks for
        // it. The size test also keeps an empty argument from being indexed.
        if (!opcoes || argumento.size() < 2 || argumento[0] != '-' ) {
            lidos.demais.push_back(argumento);
            continue;
        }
        if (argumento == "--") {
            // Only the first "--" is dropped; a second one is kept in demais like any other text.
            opcoes = false;
            continue;
        }
        // Without a '=' this is npos, and substr then takes the whole argument. Only the first '='
        // splits: --cns=1=2 gives the value "1=2".
        const std::size_t igual = argumento.find('=');
        const std::string nome = argumento.substr(0, igual);
        const bool temValor = std::find(comValor.begin(), comValor.end(), nome) != comValor.end();
        // A flag takes no value, so --json=1 fails this test and is reported below as an unknown
        // option.
        if (!temValor && igual == std::string::npos && (nome == "--json" || nome == "--help" || nome == "-h")) {
            (nome == "--json" ? lidos.json : lidos.ajuda) = true;
            continue;
        }
        if (!temValor) {
            Uso("opção desconhecida '" + argumento + "'", comando);
            return std::nullopt;
        }
        if (igual != std::string::npos) {
            lidos.valores.emplace_back(nome, argumento.substr(igual + 1));
        } else if (i + 1 < lista.size()) {
            // The next argument is the value whatever it looks like: --cns --json gives --cns the
            // value "--json". The increment keeps the loop from reading it again.
            lidos.valores.emplace_back(nome, lista[++i]);
        } else {
            Uso("falta o valor de " + nome, comando);
            return std::nullopt;
        }
    }
    return lidos;
}

Formato FormatoDe(const Argumentos &lidos) { return lidos.json ? Formato::json : Formato::texto; }

int ComandoVerifica(const std::vector<std::string> &lista) {
    const auto lidos = Le(lista, "verifica", {});
    if (!lidos) return kErro;
    // Help wins over the remaining arguments, but only once Le has accepted them all: an unknown
    // option beside --help is still a usage error.
    if (lidos->ajuda) return Mostra("Uso:" + kUsoDeVerifica.substr(4) + "\n" + AjudaDeVerifica() + kStatus);
    return Verifica(lidos->demais, FormatoDe(*lidos));
}

int ComandoGera(const std::vector<std::string> &lista) {
    std::vector<std::string_view> nomes;
    for (const OpcaoDaParte &opcao : kOpcoes) nomes.push_back(opcao.nome);
    const auto lidos = Le(lista, "gera", nomes);
    if (!lidos) return kErro;
    if (lidos->ajuda) return Mostra("Uso:" + UsoDeGera().substr(4) + "\n" + AjudaDeGera() + kStatus);
    // Only the first argument that is not an option counts, so --json may stand before or after
    // the "-".
    if (!lidos->demais.empty() && lidos->demais.front() == "-") {
        if (!lidos->valores.empty()) return Uso("com '-', as partes vêm das linhas, não de opções", "gera");
        // The "-" itself is left out; when nothing follows it the list of files is empty.
        return GeraDasLinhas({lidos->demais.begin() + 1, lidos->demais.end()}, FormatoDe(*lidos));
    }
    if (!lidos->demais.empty()) return Uso("argumento a mais '" + lidos->demais.front() + "'", "gera");
    PartesEditaveis partes;
    bool dadas[std::size(kOpcoes)] = {};
    for (const auto &[nome, valor] : lidos->valores) {
        // The search always finds the name, because Le puts in valores only names taken from
        // nomes; qual is therefore a valid index.
        const std::size_t qual = static_cast<std::size_t>(std::find(nomes.begin(), nomes.end(), nome) - nomes.begin());
        if (dadas[qual]) return Uso(nome + " dada duas vezes", "gera");
        partes[qual] = valor;
        dadas[qual] = true;
    }
    // Names the first missing option in page order. An empty value, as in --cns=, counts as given.
    for (std::size_t j = 0; j < std::size(kOpcoes); ++j)
        if (!dadas[j]) return Uso("falta " + std::string(kOpcoes[j].nome), "gera");
    return Gera(partes, FormatoDe(*lidos));
}

int ComandoDigitos(const std::vector<std::string> &lista) {
    const auto lidos = Le(lista, "digitos", {});
    if (!lidos) return kErro;
    if (lidos->ajuda) return Mostra("Uso:" + kUsoDeDigitos.substr(4) + "\n" + AjudaDeDigitos() + kStatus);
    // A text with blanks must reach the program as one argument, and one that starts with '-' must
    // come after "--".
    if (lidos->demais.size() != 1)
        return Uso("dê um texto de " + std::to_string(kDigitosComposicao) + " ou " +
                       std::to_string(kDigitosVerificados) + " dígitos", "digitos");
    return Digitos(lidos->demais.front(), FormatoDe(*lidos));
}

int Executa(std::vector<std::string> argumentos) {
    if (argumentos.empty()) return Uso("falta o comando");
    // A copy, because the erase below moves the other arguments down over the first element.
    const std::string comando = argumentos.front();
    argumentos.erase(argumentos.begin());
    // Looked for only in first place; after a command's name, --help is handled by that command.
    if (comando == "--help" || comando == "-h") return Mostra(Ajuda());
    if (comando == "--version") return Mostra("quilmera-cli " QUILMERA_VERSAO "\n");
    if (comando == "verifica") return ComandoVerifica(argumentos);
    if (comando == "gera") return ComandoGera(argumentos);
    if (comando == "digitos") return ComandoDigitos(argumentos);
    return Uso("comando desconhecido '" + comando + "'");
}

}  // namespace

int main(int argc, char *argv[]) {
    // Declared outside the try, so it still exists while the catch block writes its message.
    const ConsoleDoPrograma console;
    try {
        return Executa(ArgumentosUtf8(argc, argv));
    } catch (const std::bad_alloc &) {
        // Under a limit on memory: said, with the status of any trouble.
        Erro(TextoDoErro(ENOMEM));
        return kErro;
    }
}
