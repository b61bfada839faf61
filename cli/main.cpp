// SPDX-License-Identifier: MIT
// quilmera-cli: the window's verification, generation and check digits for
// many numbers at once, from files and pipes, through the same rules.
#include "comandos.h"
#include "partes.h"
#include "verificacao.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

using namespace quilmera;

namespace {

// gera's option for each part a user types, in the order of the page.
struct OpcaoDaParte {
    Parte parte;
    std::string_view nome;
};
constexpr OpcaoDaParte kOpcoes[] = {
    {Parte::cns, "--cns"},     {Parte::acervo, "--acervo"}, {Parte::anoRegistro, "--ano"},
    {Parte::tipoLivro, "--tipo"}, {Parte::numeroLivro, "--livro"}, {Parte::numeroFolha, "--folha"},
    {Parte::numeroTermo, "--termo"},
};

constexpr bool UmaOpcaoPorParteEditavel() {
    std::size_t opcao = 0;
    for (const DefinicaoParte &definicao : kPartes) {
        if (!Editavel(definicao)) continue;
        if (opcao == std::size(kOpcoes) || kOpcoes[opcao].parte != definicao.parte) return false;
        ++opcao;
    }
    return opcao == std::size(kOpcoes);
}
static_assert(std::size(kOpcoes) == kNumeroEditaveis && UmaOpcaoPorParteEditavel(),
              "an option for each part a user types, in the order of the part table");

std::string Ajuda() {
    std::string opcoes;
    for (const OpcaoDaParte &opcao : kOpcoes) (opcoes += ' ') += std::string(opcao.nome) + " N";
    const std::string editaveis = std::to_string(kNumeroEditaveis);
    return "Uso: quilmera-cli verifica [--json] [ARQUIVO...]\n"
           "     quilmera-cli gera" + opcoes + "\n"
           "     quilmera-cli gera -\n"
           "     quilmera-cli digitos TEXTO\n"
           "     quilmera-cli --help | --version\n"
           "\n"
           "verifica  confere os dígitos verificadores de uma matrícula por linha: os " +
           std::to_string(kDigitosVerificados) + "\n"
           "          primeiros dígitos e os 2 verificadores, juntos (" + std::to_string(kDigitosVerificados + 2) +
           " caracteres) ou\n"
           "          separados por brancos, '-' ou '/'. Lê os arquivos, ou a entrada padrão\n"
           "          quando não há nenhum ou com '-'. Escreve LINHA, NÚMERO e RESULTADO\n"
           "          separados por tabulação (com --json, um objeto JSON por linha) e, na\n"
           "          saída de erros, quantas foram válidas, não identificadas e recusadas.\n"
           "gera      compõe a matrícula das " + editaveis + " partes digitadas (a atribuição é fixa),\n"
           "          completadas como a janela faz ao sair de cada campo; com '-', um\n"
           "          conjunto de " + editaveis + " partes por linha, separadas por ';' ou tabulação, na\n"
           "          ordem da página.\n"
           "digitos   escreve os dois dígitos verificadores de um texto de " + std::to_string(kDigitosComposicao) +
           " ou " + std::to_string(kDigitosVerificados) + " dígitos.\n"
           "\n"
           "Status de saída: 0 tudo válido, 1 alguma linha não válida ou recusada,\n"
           "2 erro de uso, de leitura ou de escrita.\n";
}

int Uso(const std::string &mensagem) {
    std::fprintf(stderr, "quilmera-cli: %s\nExperimente 'quilmera-cli --help'.\n", mensagem.c_str());
    return kErro;
}

int ComandoGera(const std::vector<std::string> &argumentos) {
    if (argumentos.size() == 1 && argumentos[0] == "-") return GeraDaEntrada();
    PartesEditaveis partes;
    bool dadas[std::size(kOpcoes)] = {};
    for (std::size_t i = 0; i < argumentos.size(); ++i) {
        std::size_t qual = std::size(kOpcoes);
        for (std::size_t j = 0; j < std::size(kOpcoes); ++j)
            if (argumentos[i] == kOpcoes[j].nome) qual = j;
        if (qual == std::size(kOpcoes)) return Uso("gera: opção desconhecida '" + argumentos[i] + "'");
        if (i + 1 == argumentos.size()) return Uso("gera: falta o valor de " + argumentos[i]);
        if (dadas[qual]) return Uso("gera: " + argumentos[i] + " dada duas vezes");
        partes[qual] = argumentos[++i];
        dadas[qual] = true;
    }
    for (std::size_t j = 0; j < std::size(kOpcoes); ++j)
        if (!dadas[j]) return Uso("gera: falta " + std::string(kOpcoes[j].nome));
    return Gera(partes);
}

}  // namespace

int main(int argc, char *argv[]) {
    std::vector<std::string> argumentos(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (argumentos.empty()) return Uso("falta o comando");
    const std::string comando = argumentos.front();
    argumentos.erase(argumentos.begin());
    if (comando == "--help" || comando == "-h") {
        std::fputs(Ajuda().c_str(), stdout);
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : kErro;
    }
    if (comando == "--version") {
        std::printf("quilmera-cli %s\n", QUILMERA_VERSAO);
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : kErro;
    }
    if (comando == "verifica") {
        bool json = false;
        std::vector<std::string> arquivos;
        bool opcoes = true;
        for (const std::string &argumento : argumentos) {
            if (opcoes && argumento == "--json") json = true;
            else if (opcoes && argumento == "--") opcoes = false;
            else if (opcoes && argumento.size() > 1 && argumento[0] == '-')
                return Uso("verifica: opção desconhecida '" + argumento + "'");
            else arquivos.push_back(argumento);
        }
        return Verifica(arquivos, json);
    }
    if (comando == "gera") return ComandoGera(argumentos);
    if (comando == "digitos") {
        if (argumentos.size() != 1)
            return Uso("digitos: dê um texto de " + std::to_string(kDigitosComposicao) + " ou " +
                       std::to_string(kDigitosVerificados) + " dígitos");
        return Digitos(argumentos[0]);
    }
    return Uso("comando desconhecido '" + comando + "'");
}
