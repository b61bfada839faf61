// SPDX-License-Identifier: MIT
// quilmera-cli: the window's verification, generation and check digits for
// many numbers at once, from files and pipes, through the same rules.
#include "comandos.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char *kAjuda =
    "Uso: quilmera-cli verifica [--json] [ARQUIVO...]\n"
    "     quilmera-cli gera --cns N --acervo N --ano N --tipo N --livro N --folha N --termo N\n"
    "     quilmera-cli gera -\n"
    "     quilmera-cli digitos TEXTO\n"
    "     quilmera-cli --help | --version\n"
    "\n"
    "verifica  confere os dígitos verificadores de uma matrícula por linha: os 30\n"
    "          primeiros dígitos e os 2 verificadores, juntos (32 caracteres) ou\n"
    "          separados por brancos, '-' ou '/'. Lê os arquivos, ou a entrada padrão\n"
    "          quando não há nenhum ou com '-'. Escreve LINHA, NÚMERO e RESULTADO\n"
    "          separados por tabulação (com --json, um objeto JSON por linha) e, na\n"
    "          saída de erros, quantas foram válidas, não identificadas e recusadas.\n"
    "gera      compõe a matrícula das sete partes, completadas como a janela faz ao\n"
    "          sair de cada campo; com '-', um conjunto de partes por linha,\n"
    "          separadas por ';' ou tabulação, na ordem da página.\n"
    "digitos   escreve os dois dígitos verificadores de um texto de 29 ou 30 dígitos.\n"
    "\n"
    "Status de saída: 0 tudo válido, 1 alguma linha não válida ou recusada,\n"
    "2 erro de uso, de leitura ou de escrita.\n";

int Uso(const std::string &mensagem) {
    std::fprintf(stderr, "quilmera-cli: %s\nExperimente 'quilmera-cli --help'.\n", mensagem.c_str());
    return kErro;
}

int ComandoGera(const std::vector<std::string> &argumentos) {
    if (argumentos.size() == 1 && argumentos[0] == "-") return GeraDaEntrada();
    // The seven editable parts, in the order of the page.
    static constexpr const char *kOpcoes[] = {"--cns", "--acervo", "--ano", "--tipo", "--livro", "--folha", "--termo"};
    constexpr std::size_t kQuantas = sizeof kOpcoes / sizeof kOpcoes[0];
    std::vector<std::string> partes(kQuantas);
    std::vector<bool> dadas(kQuantas, false);
    for (std::size_t i = 0; i < argumentos.size(); ++i) {
        std::size_t qual = kQuantas;
        for (std::size_t j = 0; j < kQuantas; ++j)
            if (argumentos[i] == kOpcoes[j]) qual = j;
        if (qual == kQuantas) return Uso("gera: opção desconhecida '" + argumentos[i] + "'");
        if (i + 1 == argumentos.size()) return Uso("gera: falta o valor de " + argumentos[i]);
        if (dadas[qual]) return Uso("gera: " + argumentos[i] + " dada duas vezes");
        partes[qual] = argumentos[++i];
        dadas[qual] = true;
    }
    for (std::size_t j = 0; j < kQuantas; ++j)
        if (!dadas[j]) return Uso(std::string("gera: falta ") + kOpcoes[j]);
    return Gera(partes);
}

}  // namespace

int main(int argc, char *argv[]) {
    std::vector<std::string> argumentos(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (argumentos.empty()) return Uso("falta o comando");
    const std::string comando = argumentos.front();
    argumentos.erase(argumentos.begin());
    if (comando == "--help" || comando == "-h") {
        std::fputs(kAjuda, stdout);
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
        if (argumentos.size() != 1) return Uso("digitos: dê um texto de 29 ou 30 dígitos");
        return Digitos(argumentos[0]);
    }
    return Uso("comando desconhecido '" + comando + "'");
}
