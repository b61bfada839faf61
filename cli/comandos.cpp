// SPDX-License-Identifier: MIT
#include "comandos.h"

#include "conversao.h"
#include "digitos.h"
#include "fluxo.h"
#include "geracao.h"
#include "partes.h"
#include "textos.h"
#include "utf8.h"
#include "verificacao.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace quilmera {

namespace {

void Erro(const std::string &mensagem) { std::fprintf(stderr, "quilmera-cli: %s\n", mensagem.c_str()); }

// Reports a write that failed (a full disk) and gives the exit status.
int FimDaSaida(Saida &saida, int status) {
    if (const int erro = saida.Termina()) {
        Erro(std::string("não foi possível escrever a saída: ") + std::strerror(erro));
        return kErro;
    }
    return status;
}

// A line of the verification's input: the number's first 30 characters, as
// typed into EvMatricula, and what follows a separator (blanks, "-" or "/"),
// as typed into EvDigitoVerificador.
struct Numero {
    std::string_view matricula;
    std::string_view digito;
};

Numero Separa(std::string_view linha) {
    const std::string_view matricula = PrimeirosCaracteres(linha, kDigitosVerificados);
    std::string_view resto = SemBrancosNaFrente(linha.substr(matricula.size()));
    if (!resto.empty() && (resto.front() == '-' || resto.front() == '/'))
        resto = SemBrancosNaFrente(resto.substr(1));
    return {matricula, resto};
}

enum class Veredito { valido, naoIdentificado, curto, falha };

struct Contagem {
    unsigned long long validos = 0, naoIdentificados = 0, recusados = 0, vazias = 0;
};

class Verificador {
public:
    Verificador(Saida &saida, bool json, bool variosArquivos)
        : saida_(saida), json_(json), variosArquivos_(variosArquivos) {}

    void Le(Entrada &entrada, std::string_view nome) {
        Entrada::Linha linha;
        NumeroDeLinha numero;
        while (entrada.Proxima(linha)) {
            numero.Avanca();
            std::string_view texto = linha.texto;
            // Past a cut only blanks: the line ends within what was kept.
            texto = linha.restoNaoBranco ? SemBrancosNaFrente(texto) : SemBrancos(texto);
            if (texto.empty()) {
                ++contagem.vazias;
                continue;
            }
            Responde(nome, numero, texto, linha.restoNaoBranco);
        }
    }

    Contagem contagem;

private:
    void Responde(std::string_view nome, const NumeroDeLinha &numero, std::string_view texto, bool cortada) {
        const Numero campos = Separa(texto);
        const Verificacao resultado = VerificaMatricula(campos.matricula, campos.digito);
        Veredito veredito = Veredito::falha;
        std::string_view mensagem;
        const FalhaConversao *falha = std::get_if<FalhaConversao>(&resultado);
        if (const auto *curta = std::get_if<MatriculaCurta>(&resultado)) {
            veredito = Veredito::curto;
            mensagem = curta->mensagem;
        } else if (const auto *verificada = std::get_if<ResultadoVerificacao>(&resultado)) {
            veredito = verificada->valida ? Veredito::valido : Veredito::naoIdentificado;
            mensagem = verificada->legenda;
        }
        switch (veredito) {
        case Veredito::valido: ++contagem.validos; break;
        case Veredito::naoIdentificado: ++contagem.naoIdentificados; break;
        default: ++contagem.recusados; break;
        }
        if (json_) RespondeJson(nome, numero, texto, veredito, mensagem, falha);
        else RespondeTexto(nome, numero, texto, cortada, mensagem, falha);
    }

    void EscreveLinha(std::string_view nome, const NumeroDeLinha &numero) {
        if (variosArquivos_) {
            saida_.Escreve(nome);
            saida_.Escreve(':');
        }
        saida_.Escreve(numero.Texto());
    }

    void RespondeTexto(std::string_view nome, const NumeroDeLinha &numero, std::string_view texto, bool cortada,
                      std::string_view mensagem, const FalhaConversao *falha) {
        EscreveLinha(nome, numero);
        saida_.Escreve('\t');
        if (SoAsciiImprimivel(texto)) saida_.Escreve(texto);
        else saida_.Escreve(Legivel(texto));
        if (cortada) saida_.Escreve("\xE2\x80\xA6");  // "…": the line went on
        saida_.Escreve('\t');
        if (falha) saida_.Escreve(TextoDaFalha(*falha));
        else saida_.Escreve(mensagem);
        saida_.Escreve('\n');
    }

    void RespondeJson(std::string_view nome, const NumeroDeLinha &numero, std::string_view texto, Veredito veredito,
                     std::string_view mensagem, const FalhaConversao *falha) {
        static constexpr std::string_view kNomes[] = {"valido", "nao_identificado", "curto", "falha"};
        saida_.Escreve("{\"linha\":");
        saida_.Escreve(numero.Texto());
        if (variosArquivos_) {
            saida_.Escreve(",\"arquivo\":");
            EscreveJson(saida_, nome);
        }
        saida_.Escreve(",\"numero\":");
        EscreveJson(saida_, texto);
        saida_.Escreve(",\"resultado\":\"");
        saida_.Escreve(kNomes[static_cast<int>(veredito)]);
        saida_.Escreve("\",\"texto\":");
        EscreveJson(saida_, falha ? ComPontoFinal(falha->texto()) : std::string(mensagem));
        saida_.Escreve("}\n");
    }

    Saida &saida_;
    bool json_;
    bool variosArquivos_;
};

}  // namespace

int Verifica(const std::vector<std::string> &arquivos, bool json) {
    Saida saida;
    const std::vector<std::string> nomes = arquivos.empty() ? std::vector<std::string>{"-"} : arquivos;
    Verificador verificador(saida, json, nomes.size() > 1);
    bool erroDeLeitura = false;
    for (const std::string &nome : nomes) {
        const bool padrao = nome == "-";
        const int descritor = padrao ? STDIN_FILENO : ::open(nome.c_str(), O_RDONLY | O_CLOEXEC);
        if (descritor < 0) {
            Erro("não foi possível ler '" + nome + "': " + std::strerror(errno));
            erroDeLeitura = true;
            continue;
        }
        Entrada entrada(descritor);
        verificador.Le(entrada, padrao ? std::string_view("(entrada padrão)") : std::string_view(nome));
        if (entrada.erro()) {
            Erro("não foi possível ler '" + nome + "': " + std::strerror(entrada.erro()));
            erroDeLeitura = true;
        }
        if (!padrao) ::close(descritor);
    }
    const Contagem &c = verificador.contagem;
    const int status = FimDaSaida(saida, erroDeLeitura                           ? kErro
                                         : c.naoIdentificados + c.recusados > 0 ? kNaoValido
                                                                                : kTudoValido);
    std::fprintf(stderr, "quilmera-cli: válidas: %llu, não identificadas: %llu, recusadas: %llu, linhas vazias: %llu\n",
                 c.validos, c.naoIdentificados, c.recusados, c.vazias);
    return status;
}

namespace {

// The editable parts normalised as leaving their fields does, then the
// generation: the display text, or the message the window would show.
struct Composta {
    bool gerada = false;
    std::string texto;
};

Composta Compoe(const PartesEditaveis &editaveis) {
    std::array<std::string, kNumeroPartes> textos;
    std::size_t proxima = 0;
    for (const DefinicaoParte &definicao : kPartes) {
        std::string &texto = textos[static_cast<std::size_t>(definicao.parte)];
        if (!Editavel(definicao)) {
            texto = definicao.fixo;
            continue;
        }
        texto = editaveis[proxima++];  // one text for each editable row, by its type
        const Normalizacao normalizada = NormalizaParte(definicao.parte, texto);
        if (const auto *novo = std::get_if<NovoTexto>(&normalizada)) texto = novo->texto;
        if (const auto *aviso = std::get_if<AvisoParte>(&normalizada)) return {false, std::string(aviso->mensagem)};
        if (const auto *falha = std::get_if<FalhaConversao>(&normalizada))
            return {false, TextoDaFalha(*falha)};
    }
    TextosDasPartes partes;
    for (std::size_t i = 0; i < kNumeroPartes; ++i) partes[i] = textos[i];
    const Geracao geracao = GeraMatricula(partes);
    if (const auto *gerada = std::get_if<MatriculaGerada>(&geracao)) return {true, gerada->exibicao};
    if (const auto *recusa = std::get_if<GeracaoRecusada>(&geracao)) return {false, std::string(recusa->texto)};
    return {false, TextoDaFalha(std::get<FalhaConversao>(geracao))};
}

}  // namespace

int Gera(const PartesEditaveis &partes) {
    const Composta composta = Compoe(partes);
    Saida saida;
    saida.Escreve(composta.texto);
    saida.Escreve('\n');
    return FimDaSaida(saida, composta.gerada ? kTudoValido : kNaoValido);
}

namespace {

const std::string kLinhaSemAsPartes = "a linha deve ter " + std::to_string(kNumeroEditaveis) +
                                      " partes separadas por ';' ou tabulação, na ordem da página\n";

}  // namespace

int GeraDaEntrada() {
    Saida saida;
    Entrada entrada(STDIN_FILENO);
    Entrada::Linha linha;
    bool todas = true;
    while (entrada.Proxima(linha)) {
        // One output line for each input line, so that they pair up; an
        // empty line stays empty.
        if (SemBrancos(linha.texto).empty()) {
            saida.Escreve('\n');
            continue;
        }
        PartesEditaveis partes;
        std::size_t quantas = 0;
        std::string_view resto = linha.texto;
        for (;;) {
            const std::size_t fim = resto.find_first_of(";\t");
            if (quantas < partes.size()) partes[quantas] = resto.substr(0, fim);
            ++quantas;
            if (fim == std::string_view::npos) break;
            resto.remove_prefix(fim + 1);
        }
        if (quantas != partes.size() || linha.cortada) {
            saida.Escreve(kLinhaSemAsPartes);
            todas = false;
            continue;
        }
        const Composta composta = Compoe(partes);
        todas &= composta.gerada;
        saida.Escreve(composta.texto);
        saida.Escreve('\n');
    }
    if (entrada.erro()) {
        Erro(std::string("não foi possível ler a entrada padrão: ") + std::strerror(entrada.erro()));
        return FimDaSaida(saida, kErro);
    }
    return FimDaSaida(saida, todas ? kTudoValido : kNaoValido);
}

int Digitos(const std::string &texto) {
    const std::size_t caracteres = ContaCaracteres(texto);
    if (caracteres != kDigitosComposicao && caracteres != kDigitosVerificados) {
        Erro("digitos: o texto deve ter " + std::to_string(kDigitosComposicao) + " ou " +
             std::to_string(kDigitosVerificados) + " caracteres, e tem " + std::to_string(caracteres));
        return kErro;
    }
    Saida saida;
    const auto digitos = CalculaDigitos(texto, caracteres);
    if (const auto *falha = std::get_if<FalhaConversao>(&digitos)) {
        saida.Escreve(TextoDaFalha(*falha));
        saida.Escreve('\n');
        return FimDaSaida(saida, kNaoValido);
    }
    saida.Escreve(std::get<std::string>(digitos));
    saida.Escreve('\n');
    return FimDaSaida(saida, kTudoValido);
}

}  // namespace quilmera
