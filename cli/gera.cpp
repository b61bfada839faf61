// SPDX-License-Identifier: MIT
// gera and digitos: the generation page's number, from options or a set of
// parts a line, and the check digits of a text.
#include "arquivos.h"
#include "comandos.h"
#include "digitos.h"
#include "erros.h"
#include "numero_de_linha.h"
#include "saida.h"
#include "utf8.h"
#include "verificacao.h"

namespace quilmera {

namespace {

// The editable parts normalised as leaving their fields does, then the
// generation: the display text, or the message the window would show and
// its kind.
struct Composta {
    std::string_view tipo;  // "gerada", "aviso", "recusada" or "falha"
    std::string texto;
    bool gerada() const { return tipo == "gerada"; }
};

Composta Compoe(const PartesEditaveis &editaveis) {
    const Composicao composicao = CompoeMatricula(editaveis);
    if (const auto *gerada = std::get_if<MatriculaGerada>(&composicao)) return {"gerada", gerada->exibicao};
    if (const auto *aviso = std::get_if<AvisoParte>(&composicao)) return {"aviso", std::string(aviso->mensagem)};
    if (const auto *recusa = std::get_if<GeracaoRecusada>(&composicao)) return {"recusada", std::string(recusa->texto)};
    return {"falha", TextoDaFalha(std::get<FalhaConversao>(composicao))};
}

// One answer of gera or digitos. As text: the result on its line of
// standard output, or the message on standard error after `onde` and an
// empty line in the result's place (when `vazia`). As JSON: one object.
void Responde(Saida &saida, Formato formato, std::string_view membrosAntes, std::string_view onde,
              std::string_view tipo, std::string_view chave, std::string_view texto, bool resultado,
              bool vazia) {
    if (formato == Formato::json) {
        saida.Escreve("{");
        saida.Escreve(membrosAntes);
        saida.Escreve(membrosAntes.empty() ? "\"resultado\":\"" : ",\"resultado\":\"");
        saida.Escreve(tipo);
        saida.Escreve("\",\"");
        saida.Escreve(resultado ? chave : "texto");
        saida.Escreve("\":\"");
        EscapaJson(texto, [&saida](std::string_view pedaco) { saida.Escreve(pedaco); });
        saida.Escreve("\"}\n");
    } else if (resultado) {
        saida.Escreve(texto);
        saida.Escreve("\n");
    } else {
        if (vazia) saida.Escreve("\n");
        // The answers before it first, so that a terminal shows them in order.
        saida.Esvazia();
        Erro(std::string(onde) + std::string(texto));
    }
    saida.FimDaResposta();
}

// gera -'s line: the editable parts between ";" or tabs, blanks around each
// not counted, and one separator at the end allowed, as spreadsheets write.
struct PartesDaLinha {
    PartesEditaveis partes;
    std::size_t quantas = 0;
};

PartesDaLinha SeparaPartes(std::string_view linha) {
    PartesDaLinha lidas;
    for (;;) {
        const std::size_t fim = linha.find_first_of(";\t");
        const std::string_view parte = SemBrancos(linha.substr(0, fim));
        if (fim == std::string_view::npos && parte.empty() && lidas.quantas == lidas.partes.size()) break;
        if (lidas.quantas < lidas.partes.size()) lidas.partes[lidas.quantas] = parte;
        ++lidas.quantas;
        if (fim == std::string_view::npos) break;
        linha.remove_prefix(fim + 1);
    }
    return lidas;
}

}  // namespace

int Gera(const PartesEditaveis &partes, Formato formato) {
    const Composta composta = Compoe(partes);
    Saida saida;
    Responde(saida, formato, {}, "gera: ", composta.tipo, "numero", composta.texto, composta.gerada(), false);
    saida.Termina();
    return composta.gerada() ? kTudoValido : kNaoValido;
}

int GeraDasLinhas(const std::vector<std::string> &arquivos, Formato formato) {
    Saida saida;
    bool todas = true;
    const bool lidos = LeCada(arquivos, saida, FormaDasLinhas::inteiras, [&](Entrada &entrada, const Origem &origem) {
        const std::string mostrado = origem.Mostrado();
        const std::string nomeJson = arquivos.size() > 1 ? "," + origem.Json() : "";
        Entrada::Linha linha;
        NumeroDeLinha numero;
        while (entrada.Proxima(linha)) {
            numero.Avanca();
            const std::string membros = "\"linha\":" + std::string(numero.Texto()) + nomeJson;
            const std::string onde = mostrado + ":" + std::string(numero.Texto()) + ": ";
            // One output line for each input line, so that they pair up; an
            // empty line stays empty (and JSON, numbered, skips it).
            if (SemBrancos(linha.completa.texto()).empty()) {
                if (formato == Formato::texto) saida.Escreve("\n");
                continue;
            }
            const PartesDaLinha lidas = SeparaPartes(linha.texto.texto());
            if (lidas.quantas != kNumeroEditaveis) {
                todas = false;
                Responde(saida, formato, membros, onde, "partes", "",
                         "a linha deve ter " + std::to_string(kNumeroEditaveis) +
                             " partes separadas por ';' ou tabulação, na ordem da página, e tem " +
                             std::to_string(lidas.quantas),
                         false, true);
                continue;
            }
            const Composta composta = Compoe(lidas.partes);
            todas &= composta.gerada();
            Responde(saida, formato, membros, onde, composta.tipo, "numero", composta.texto, composta.gerada(), true);
        }
    });
    saida.Termina();
    return !lidos ? kErro : todas ? kTudoValido : kNaoValido;
}

int Digitos(const std::string &texto, Formato formato) {
    const std::size_t caracteres = ContaCaracteres(texto);
    if (caracteres != kDigitosComposicao && caracteres != kDigitosVerificados) {
        Erro("digitos: o texto deve ter " + std::to_string(kDigitosComposicao) + " ou " +
             std::to_string(kDigitosVerificados) + " caracteres, e tem " + std::to_string(caracteres));
        return kErro;
    }
    Saida saida;
    const auto digitos = CalculaDigitos(texto, caracteres);
    const auto *falha = std::get_if<FalhaConversao>(&digitos);
    Responde(saida, formato, {}, "digitos: ", falha ? "falha" : "calculados", "digitos",
             falha ? TextoDaFalha(*falha) : std::get<std::string>(digitos), !falha, false);
    saida.Termina();
    return falha ? kNaoValido : kTudoValido;
}

}  // namespace quilmera
