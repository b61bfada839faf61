// SPDX-License-Identifier: MIT
#include "comandos.h"

#include "conversao.h"
#include "digitos.h"
#include "erros.h"
#include "fluxo.h"
#include "geracao.h"
#include "nomes.h"
#include "partes.h"
#include "sistema.h"
#include "textos.h"
#include "utf8.h"
#include "verificacao.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <functional>

namespace quilmera {

namespace {

// A file of the command line, or standard input.
struct Origem {
    std::string_view nome;  // as given: "-" for standard input
    bool padrao;
    // As messages and the text output show it.
    std::string Mostrado() const { return padrao ? std::string(kEntradaPadrao) : Citado(nome); }
};

// Reads each file given (standard input for none or "-") with `le`: a file
// that cannot be opened or read is named on standard error and the others
// are still read. True when every one was read whole.
bool LeCada(const std::vector<std::string> &arquivos, Saida &saida,
            const std::function<void(Entrada &, const Origem &)> &le) {
    static const std::vector<std::string> kSoAEntrada{"-"};
    bool todos = true;
    for (const std::string &nome : arquivos.empty() ? kSoAEntrada : arquivos) {
        const Origem origem{nome, nome == "-"};
        const int descritor = origem.padrao ? kDescritorDaEntrada : AbreParaLer(nome);
        if (descritor < 0) {
            Erro("não foi possível ler " + origem.Mostrado() + ": " + TextoDoErro(errno));
            todos = false;
            continue;
        }
        {
            Entrada entrada(descritor, &saida);
            le(entrada, origem);
            if (entrada.erro()) {
                Erro("não foi possível ler " + origem.Mostrado() + ": " + TextoDoErro(entrada.erro()));
                todos = false;
            }
        }
        if (!origem.padrao) FechaDescritor(descritor);
    }
    return todos;
}

// The text as shown: whole, or cut (at a character's start) with "…".
struct Mostrado {
    std::string_view texto;
    bool cortado;
};

Mostrado Mostra(const Entrada::Linha &linha, std::string_view inteira) {
    if (!linha.cortada) return {inteira, false};
    std::string_view texto = linha.texto;
    // Cut before a character the cut would split.
    std::size_t ultimo = texto.size() - 1;
    while (ultimo > 0 && texto.size() - ultimo < 4 && (static_cast<unsigned char>(texto[ultimo]) & 0xC0) == 0x80)
        --ultimo;
    const auto primeiro = static_cast<unsigned char>(texto[ultimo]);
    const std::size_t esperado = primeiro >= 0xF0 ? 4 : primeiro >= 0xE0 ? 3 : primeiro >= 0xC0 ? 2 : 1;
    if (ultimo + esperado > texto.size()) texto = texto.substr(0, ultimo);
    return {texto, true};
}

constexpr std::string_view kReticencias = "\xE2\x80\xA6";

// ---- verifica ----

// A line of the verification's input: the number's first 30 characters, as
// typed into EvMatricula, and what follows a separator (blanks, "-" or "/"),
// as typed into EvDigitoVerificador.
struct Numero {
    std::string_view matricula;
    std::string_view digito;
};

// What follows the separator of what follows the 30 characters.
std::string_view DepoisDoSeparador(std::string_view resto) {
    resto = SemBrancosNaFrente(resto);
    if (!resto.empty() && (resto.front() == '-' || resto.front() == '/')) resto = SemBrancosNaFrente(resto.substr(1));
    return resto;
}

Numero Separa(std::string_view linha) {
    const std::string_view matricula = PrimeirosCaracteres(linha, kDigitosVerificados);
    return {matricula, DepoisDoSeparador(linha.substr(matricula.size()))};
}

enum class Veredito { valido, naoIdentificado, curto, falha };

struct Contagem {
    unsigned long long validos = 0, naoIdentificados = 0, recusados = 0, vazias = 0;
};

// A constant text with room after it, so that it is copied in one fixed-size
// move, without a call.
template <std::size_t copia>
struct TextoFixo {
    static constexpr std::size_t kCopia = copia;
    char bytes[kCopia] = {};
    std::size_t tamanho = 0;
    constexpr explicit TextoFixo(std::string_view texto) : tamanho(texto.size()) {
        for (std::size_t i = 0; i < texto.size() && i < kCopia; ++i) bytes[i] = texto[i];
    }
    char *Copia(char *p) const {
        std::memcpy(p, bytes, kCopia);
        return p + tamanho;
    }
};

// The longest line answered with fixed-size copies.
constexpr std::size_t kLinhaRapida = 64;

// The verdicts of the fast case as they end a text line and a JSON one.
constexpr std::string_view kFimJsonValido = "\",\"resultado\":\"valido\",\"texto\":\"Válido.\"}\n";
constexpr std::string_view kFimJsonNaoIdentificado =
    "\",\"resultado\":\"nao_identificado\",\"texto\":\"Não identificado.\"}\n";
static_assert(kFimJsonNaoIdentificado.size() < 64);
constexpr TextoFixo<32> kFimTexto[2] = {TextoFixo<32>("\tNão identificado.\n"), TextoFixo<32>("\tVálido.\n")};
constexpr TextoFixo<64> kFimJson[2] = {TextoFixo<64>(kFimJsonNaoIdentificado), TextoFixo<64>(kFimJsonValido)};
// What comes before the number and before the line in a JSON answer.
constexpr TextoFixo<16> kLinhaJson("{\"linha\":"), kNumeroJson(",\"numero\":\"");

// Copies a line of at most kLinhaRapida bytes that lies in an input block
// (with room after it): the commonest length exactly, any other as the
// longest; what lies past the line is overwritten after.
char *CopiaLinha(char *p, std::string_view linha) {
    if (linha.size() == kDigitosVerificados + 3) std::memcpy(p, linha.data(), kDigitosVerificados + 3);
    else std::memcpy(p, linha.data(), kLinhaRapida);
    return p + linha.size();
}

class Verificador {
public:
    Verificador(Saida &saida, Formato formato, bool variosArquivos)
        : saida_(saida), json_(formato == Formato::json), variosArquivos_(variosArquivos) {}

    void Le(Entrada &entrada, const Origem &origem) {
        if (variosArquivos_) prefixo_ = json_ ? "," + NomeJson(origem.padrao ? kEntradaPadrao : origem.nome)
                                              : origem.Mostrado() + ":";
        Entrada::Linha linha;
        NumeroDeLinha numero;
        const bool emLotes = !saida_.PorLinha();
        for (;;) {
            if (emLotes) {
                if (json_) RespondeComuns<true>(entrada, numero);
                else RespondeComuns<false>(entrada, numero);
            }
            if (!entrada.Proxima(linha)) break;
            numero.Avanca();
            std::string_view inteira = linha.completa;
            while (!inteira.empty() && Branco(inteira.back())) inteira.remove_suffix(1);
            if (inteira.empty()) {
                ++contagem.vazias;
                continue;
            }
            if (!linha.cortada && RespondeRapido(numero, inteira)) continue;
            Responde(numero, Mostra(linha, inteira), inteira);
        }
    }

    Contagem contagem;

private:
    static bool Digito(char c) { return static_cast<unsigned char>(c - '0') < 10; }

    // The commonest line of all, taken straight from the input block: 30
    // ASCII digits, a blank, two digits and an LF.
    static constexpr std::size_t kLinhaComum = kDigitosVerificados + 4;
    // Whether the four bytes at p (with readable bytes after them, as in an
    // input block) are a blank, two digits and an LF: one word's test.
    static bool FimComum(const char *p) {
        const std::uint64_t x = oito::Le(p);
        return (x & 0xFF0000FFu) == 0x0A000020u && oito::NaoDigitos(((x >> 8) & 0xFFFFu) - 0x3030u) == 0;
    }

    // The room an answer of the fast paths takes, with the bytes its
    // fixed-size copies write past it, for a line of which `copiados` bytes
    // are copied.
    std::size_t EspacoDaResposta(bool json, std::size_t copiados) const {
        return prefixo_.size() + NumeroDeLinha::kMaximo + copiados +
               (json ? kLinhaJson.kCopia + kNumeroJson.kCopia + kFimJson[0].kCopia : 1 + kFimTexto[0].kCopia);
    }

    // Answers the common lines that start the input block, up to the first
    // other one, which is left to Entrada::Proxima. The output's room is
    // looked at once for as many lines as it holds, the counts kept in locals.
    template <bool json>
    void RespondeComuns(Entrada &entrada, NumeroDeLinha &numero) {
        const std::size_t maiorResposta = EspacoDaResposta(json, kLinhaComum);
        // A copy of the number that no store of the output may touch, so it stays in registers.
        NumeroDeLinha este = numero;
        for (bool outra = false; !outra;) {
            const std::string_view pendentes = entrada.Pendentes();
            if (pendentes.size() < kLinhaComum) break;
            char *q = saida_.Reserva(maiorResposta);
            const std::size_t cabem = std::min(pendentes.size() / kLinhaComum, saida_.Livre() / maiorResposta);
            const char *p = pendentes.data();
            std::size_t linhas = 0, validas = 0;
            for (; linhas < cabem; ++linhas, p += kLinhaComum) {
                if (!FimComum(p + kDigitosVerificados)) break;
                const auto rapida = VerificacaoRapida(std::string_view(p, kDigitosVerificados),
                                                      std::string_view(p + kDigitosVerificados + 1, 2));
                if (!rapida) break;
                este.Avanca();
                const std::string_view linha(p, kLinhaComum - 1);
                q = json ? EscreveJsonRapido(q, este, linha, rapida->valida)
                         : EscreveTextoRapido(q, este, linha, rapida->valida);
                validas += rapida->valida;
            }
            outra = linhas < cabem;
            saida_.Usa(q);
            entrada.Passa(linhas * kLinhaComum);
            contagem.validos += validas;
            contagem.naoIdentificados += linhas - validas;
        }
        numero = este;
    }
    void Conta(bool valida) {
        contagem.validos += valida;
        contagem.naoIdentificados += !valida;
    }

    // The common line: 30 ASCII digits first (which the rules' fast path
    // recognises, so they are the 30 characters), and at most 64 printable
    // bytes in all, answered with fixed-size copies. False, with nothing
    // written, for any other line.
    bool RespondeRapido(const NumeroDeLinha &numero, std::string_view linha) {
        if (linha.size() < kDigitosVerificados || linha.size() > kLinhaRapida) return false;
        const std::string_view resto = linha.substr(kDigitosVerificados);
        // Mostly one blank and the two check digits.
        const bool umBranco = resto.size() == 3 && resto[0] == ' ' && Digito(resto[1]);
        const std::string_view digito = umBranco ? resto.substr(1) : DepoisDoSeparador(resto);
        const auto rapida = VerificacaoRapida(linha.substr(0, kDigitosVerificados), digito);
        if (!rapida || !(resto.size() - 1 < 7 ? PoucosAsciiImprimiveis(resto) : SoAsciiImprimivel(resto))) return false;
        if (json_ && resto.find_first_of("\"\\") != std::string_view::npos) return false;
        const bool valida = rapida->valida;
        Conta(valida);
        if (json_) RespondeJsonRapido(numero, linha, valida);
        else RespondeTextoRapido(numero, linha, valida);
        return true;
    }

    void Responde(const NumeroDeLinha &numero, const Mostrado &mostrado, std::string_view inteira) {
        const Numero campos = Separa(inteira);
        const Verificacao resultado = VerificaMatricula(campos.matricula, campos.digito);
        Veredito veredito = Veredito::falha;
        std::string texto;
        if (const auto *curta = std::get_if<MatriculaCurta>(&resultado)) {
            veredito = Veredito::curto;
            texto = curta->mensagem;
        } else if (const auto *verificada = std::get_if<ResultadoVerificacao>(&resultado)) {
            veredito = verificada->valida ? Veredito::valido : Veredito::naoIdentificado;
            texto = verificada->legenda;
        } else {
            texto = TextoDaFalha(std::get<FalhaConversao>(resultado));
        }
        switch (veredito) {
        case Veredito::valido: ++contagem.validos; break;
        case Veredito::naoIdentificado: ++contagem.naoIdentificados; break;
        default: ++contagem.recusados; break;
        }
        if (json_) RespondeJson(numero, mostrado, veredito, texto);
        else RespondeTexto(numero, mostrado, texto);
        saida_.FimDaResposta();
    }

    // A line of 64 printable ASCII bytes at most with one of the two
    // verdicts: fixed-size copies.
    void RespondeTextoRapido(const NumeroDeLinha &numero, std::string_view texto, bool valida) {
        char *p = saida_.Reserva(EspacoDaResposta(false, kLinhaRapida));
        saida_.Usa(EscreveTextoRapido(p, numero, texto, valida));
        saida_.FimDaResposta();
    }

    // The same, with no quote or backslash to escape.
    void RespondeJsonRapido(const NumeroDeLinha &numero, std::string_view texto, bool valida) {
        char *p = saida_.Reserva(EspacoDaResposta(true, kLinhaRapida));
        saida_.Usa(EscreveJsonRapido(p, numero, texto, valida));
        saida_.FimDaResposta();
    }

    // The answers of those two at p, with room for them; where they end.
    char *EscreveTextoRapido(char *p, const NumeroDeLinha &numero, std::string_view texto, bool valida) const {
        if (variosArquivos_) {
            std::memcpy(p, prefixo_.data(), prefixo_.size());
            p += prefixo_.size();
        }
        p = numero.Copia(p);
        *p++ = '\t';
        return kFimTexto[valida].Copia(CopiaLinha(p, texto));
    }
    char *EscreveJsonRapido(char *p, const NumeroDeLinha &numero, std::string_view texto, bool valida) const {
        p = numero.Copia(kLinhaJson.Copia(p));
        if (variosArquivos_) {
            std::memcpy(p, prefixo_.data(), prefixo_.size());
            p += prefixo_.size();
        }
        p = kNumeroJson.Copia(p);
        return kFimJson[valida].Copia(CopiaLinha(p, texto));
    }

    void RespondeTexto(const NumeroDeLinha &numero, const Mostrado &mostrado, std::string_view texto) {
        saida_.Escreve(prefixo_);
        saida_.Escreve(numero.Texto());
        saida_.Escreve('\t');
        const std::size_t visivel = InicioVisivel(mostrado.texto);
        saida_.Escreve(mostrado.texto.substr(0, visivel));
        if (visivel < mostrado.texto.size()) saida_.Escreve(Legivel(mostrado.texto.substr(visivel)));
        if (mostrado.cortado) saida_.Escreve(kReticencias);  // the line went on
        saida_.Escreve('\t');
        saida_.Escreve(texto);
        saida_.Escreve('\n');
    }

    void RespondeJson(const NumeroDeLinha &numero, const Mostrado &mostrado, Veredito veredito,
                      std::string_view texto) {
        static constexpr std::string_view kNomes[] = {"valido", "nao_identificado", "curto", "falha"};
        saida_.Escreve("{\"linha\":");
        saida_.Escreve(numero.Texto());
        saida_.Escreve(prefixo_);
        saida_.Escreve(",\"numero\":");
        EscreveJson(saida_, mostrado.texto);
        if (mostrado.cortado) saida_.Escreve(",\"cortado\":true");
        saida_.Escreve(",\"resultado\":\"");
        saida_.Escreve(kNomes[static_cast<int>(veredito)]);
        saida_.Escreve("\",\"texto\":");
        EscreveJson(saida_, texto);
        saida_.Escreve("}\n");
    }

    Saida &saida_;
    bool json_;
    bool variosArquivos_;
    std::string prefixo_;  // the file's name before each line, with several files
};

}  // namespace

int Verifica(const std::vector<std::string> &arquivos, Formato formato) {
    Saida saida;
    Verificador verificador(saida, formato, arquivos.size() > 1);
    const bool lidos = LeCada(arquivos, saida, [&](Entrada &entrada, const Origem &origem) {
        verificador.Le(entrada, origem);
    });
    saida.Termina();
    const Contagem &c = verificador.contagem;
    std::fprintf(stderr, "quilmera-cli: válidas: %llu, não identificadas: %llu, recusadas: %llu, linhas vazias: %llu\n",
                 c.validos, c.naoIdentificados, c.recusados, c.vazias);
    return !lidos ? kErro : c.naoIdentificados + c.recusados > 0 ? kNaoValido : kTudoValido;
}

namespace {

// ---- gera and digitos ----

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
        saida.Escreve('{');
        saida.Escreve(membrosAntes);
        saida.Escreve(membrosAntes.empty() ? "\"resultado\":\"" : ",\"resultado\":\"");
        saida.Escreve(tipo);
        saida.Escreve("\",\"");
        saida.Escreve(resultado ? chave : "texto");
        saida.Escreve("\":");
        EscreveJson(saida, texto);
        saida.Escreve("}\n");
    } else if (resultado) {
        saida.Escreve(texto);
        saida.Escreve('\n');
    } else {
        if (vazia) saida.Escreve('\n');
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
    const bool varios = arquivos.size() > 1;
    const bool lidos = LeCada(arquivos, saida, [&](Entrada &entrada, const Origem &origem) {
        const std::string mostrado = origem.Mostrado();
        const std::string nomeJson = varios ? NomeJson(origem.padrao ? kEntradaPadrao : origem.nome) + "," : "";
        Entrada::Linha linha;
        NumeroDeLinha numero;
        while (entrada.Proxima(linha)) {
            numero.Avanca();
            const std::string membros = nomeJson + "\"linha\":" + std::string(numero.Texto());
            const std::string onde = mostrado + ":" + std::string(numero.Texto()) + ": ";
            // One output line for each input line, so that they pair up; an
            // empty line stays empty (and JSON, numbered, skips it).
            if (SemBrancos(linha.completa).empty()) {
                if (formato == Formato::texto) saida.Escreve('\n');
                continue;
            }
            const PartesDaLinha lidas = SeparaPartes(linha.texto);
            if (linha.cortada || lidas.quantas != kNumeroEditaveis) {
                todas = false;
                const std::string quantas = linha.cortada ? "mais de " + std::to_string(Entrada::kMaiorLinhaGuardada) + " bytes"
                                                          : std::to_string(lidas.quantas);
                Responde(saida, formato, membros, onde, "partes", "",
                         "a linha deve ter " + std::to_string(kNumeroEditaveis) +
                             " partes separadas por ';' ou tabulação, na ordem da página, e tem " + quantas,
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
