// SPDX-License-Identifier: MIT
// verifica: one answer a line, as the window's verification page gives it.
//
// One writer, Escreve, lays out every answer line. The rules decide each
// verdict; the fast paths (the commonest lines in bulk straight from the
// input block, and any short printable line) only recognise that a line is
// a common one, whose shown text needs no change and whose verdict's end is
// a constant, built at compile time from the rules' own texts.
#include "arquivos.h"
#include "comandos.h"
#include "entrada.h"
#include "numero_de_linha.h"
#include "saida.h"
#include "textos.h"
#include "utf8.h"
#include "verificacao.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace quilmera {

namespace {

// A line of the verification's input is the number's first 30 characters,
// as typed into EvMatricula, and what follows a separator (blanks, "-" or
// "/"), as typed into EvDigitoVerificador: this, of what follows the 30.
std::string_view DepoisDoSeparador(std::string_view resto) {
    resto = SemBrancosNaFrente(resto);
    if (!resto.empty() && (resto.front() == '-' || resto.front() == '/')) resto = SemBrancosNaFrente(resto.substr(1));
    return resto;
}

enum class Veredito { valido, naoIdentificado, curto, falha };

struct Contagem {
    unsigned long long porVeredito[4] = {}, vazias = 0;  // by Veredito
};

// The one layout of an answer line's end, after the shown number: its
// verdict as text or as JSON, handed to `poe` in pieces, at compile time for
// the constant ends and at run time for the rest.
template <typename Poe>
constexpr void FimDaResposta(bool json, bool cortado, Veredito veredito, std::string_view texto, Poe &&poe) {
    constexpr std::string_view kNomes[] = {"valido", "nao_identificado", "curto", "falha"};
    if (!json) {
        if (cortado) poe("\xE2\x80\xA6");  // "…": the line went on
        poe("\t");
        poe(texto);
        poe("\n");
        return;
    }
    poe("\"");
    if (cortado) poe(",\"cortado\":true");
    poe(",\"resultado\":\"");
    poe(kNomes[static_cast<int>(veredito)]);
    poe("\",\"texto\":\"");
    EscapaJson(texto, poe);
    poe("\"}\n");
}

// The end of an answer of a common line, whose verdict is one of two.
template <typename Poe>
constexpr void FimDoVeredito(bool json, bool valida, Poe &&poe) {
    FimDaResposta(json, false, valida ? Veredito::valido : Veredito::naoIdentificado,
                  valida ? textos::kValido : textos::kNaoIdentificado, poe);
}

// A constant piece of an answer with room after it, copied in one
// fixed-size move, without a call. Built at compile time: a text longer
// than its room stops the build.
template <std::size_t copia>
struct TextoFixo {
    char bytes[copia] = {};
    std::size_t tamanho = 0;
    constexpr void Poe(std::string_view pedaco) {
        for (const char c : pedaco) bytes[tamanho++] = c;
    }
    constexpr explicit TextoFixo(std::string_view texto) { Poe(texto); }
    constexpr TextoFixo(bool json, bool valida) {
        FimDoVeredito(json, valida, [this](std::string_view pedaco) { Poe(pedaco); });
    }
};

// The room of the ends of a common line's answer: the longer one's, in whole
// 16-byte moves, so that a verdict's text of any length fits.
constexpr std::size_t SalaDosVereditos(bool json) {
    std::size_t maior = 0;
    for (const bool valida : {false, true}) {
        std::size_t tamanho = 0;
        FimDoVeredito(json, valida, [&tamanho](std::string_view pedaco) { tamanho += pedaco.size(); });
        maior = tamanho > maior ? tamanho : maior;
    }
    return (maior + 15) / 16 * 16;
}

// The pieces of an answer, copied: a constant in one fixed-size move;
// what was made at run time as long as it is; a line from the input, of at
// most kLinhaRapida bytes, the commonest length exactly and any other as the
// longest, reading into its room (what lies past the line is overwritten
// after).
template <std::size_t copia>
char *Copia(char *p, const TextoFixo<copia> &fixo) {
    std::memcpy(p, fixo.bytes, copia);
    return p + fixo.tamanho;
}
char *Copia(char *p, std::string_view texto) {
    if (!texto.empty()) std::memcpy(p, texto.data(), texto.size());  // an empty view may have no address
    return p + texto.size();
}
constexpr std::size_t kLinhaRapida = 64;
constexpr std::size_t kLinhaComum = kDigitosVerificados + 4;  // 30 digits, a blank, two digits, an LF
static_assert(kLinhaRapida <= TextoAcolchoado::kLegiveis, "a line's room holds the fixed-size copy");
char *Copia(char *p, TextoAcolchoado linha) {
    if (linha.size() == kLinhaComum - 1) std::memcpy(p, linha.data(), kLinhaComum - 1);
    else std::memcpy(p, linha.data(), kLinhaRapida);
    return p + linha.size();
}
// The room each copy takes.
template <std::size_t copia>
constexpr std::size_t Espaco(const TextoFixo<copia> &) { return copia; }
constexpr std::size_t Espaco(std::string_view texto) { return texto.size(); }
constexpr std::size_t Espaco(TextoAcolchoado) { return kLinhaRapida; }

// The ends of a common line's answer, as JSON or text, by valid or not.
template <bool json, typename Fim = TextoFixo<SalaDosVereditos(json)>>
constexpr Fim kFins[2] = {Fim(json, false), Fim(json, true)};
// What comes before the line number and before the shown number in a JSON answer.
constexpr TextoFixo<16> kLinhaJson("{\"linha\":"), kNumeroJson(",\"numero\":\"");

// SoAsciiImprimivel, for 1 to 7 bytes in one word that reads into their
// room, the bytes past the text made blanks.
static_assert(8 <= TextoAcolchoado::kLegiveis, "a line's room holds a word");
bool Imprimivel(TextoAcolchoado texto) {
    if (texto.size() - 1 >= 7) return SoAsciiImprimivel(texto.texto());  // none or eight and more
    std::uint64_t x = oito::Le(texto.data());
    const std::uint64_t dentro = ~std::uint64_t{0} >> (8 * (8 - texto.size()));  // size 1 to 7
    x = (x & dentro) | (oito::EmCadaByte(' ') & ~dentro);
    return oito::NaoImprimiveis(x) == 0;
}

class Verificador {
public:
    Verificador(Saida &saida, Formato formato, bool variosArquivos)
        : saida_(saida), json_(formato == Formato::json), variosArquivos_(variosArquivos) {}

    void Le(Entrada &entrada, const Origem &origem) {
        if (variosArquivos_) prefixo_ = json_ ? "," + origem.Json() : origem.Mostrado() + ":";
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
            std::size_t tamanho = linha.completa.size();
            while (tamanho > 0 && Branco(linha.completa.texto()[tamanho - 1])) --tamanho;
            const TextoAcolchoado inteira = linha.completa.Parte(0, tamanho);
            if (tamanho == 0) {
                ++contagem.vazias;
                continue;
            }
            if (!linha.cortada && RespondeRapido(numero, inteira)) continue;
            Responde(numero, linha, inteira.texto());
        }
    }

    Contagem contagem;

private:
    // Whether the four bytes that start `quatro` are a blank, two digits
    // and an LF: one word's test, reading into the room after them.
    static bool FimComum(TextoAcolchoado quatro) {
        const std::uint64_t x = oito::Le(quatro.data());
        return (x & 0xFF0000FFu) == 0x0A000020u && oito::NaoDigitos(((x >> 8) & 0xFFFFu) - 0x3030u) == 0;
    }

    // The room an answer takes, with what its fixed-size copies write past it.
    template <typename Visto, typename Fim>
    std::size_t EspacoDaResposta(bool json, const Visto &mostrado, const Fim &fim) const {
        return prefixo_.size() + NumeroDeLinha::kMaximo + Espaco(mostrado) + Espaco(fim) +
               (json ? Espaco(kLinhaJson) + Espaco(kNumeroJson) : 1);
    }

    // The one writer of an answer line, at p, which has room for it: the
    // file's name (with several), the line number, the shown number
    // (`mostrado`: made readable or escaped, or a common line from the
    // input) and the end. Where it ends.
    template <bool json, typename Visto, typename Fim>
    char *Escreve(char *p, const NumeroDeLinha &numero, const Visto &mostrado, const Fim &fim) const {
        if (json) p = numero.Copia(Copia(p, kLinhaJson));
        if (variosArquivos_) {
            std::memcpy(p, prefixo_.data(), prefixo_.size());
            p += prefixo_.size();
        }
        if (json) {
            p = Copia(p, kNumeroJson);
        } else {
            p = numero.Copia(p);
            *p++ = '\t';
        }
        return Copia(Copia(p, mostrado), fim);
    }

    void Conta(Veredito veredito, unsigned long long quantas = 1) {
        contagem.porVeredito[static_cast<int>(veredito)] += quantas;
    }

    // Answers the common lines that start the input block, up to the first
    // other one, which is left to Entrada::Proxima. The output's room is
    // looked at once for as many lines as it holds, the counts kept in locals.
    template <bool json>
    void RespondeComuns(Entrada &entrada, NumeroDeLinha &numero) {
        const std::size_t maiorResposta = EspacoDaResposta(json, TextoAcolchoado(), kFins<json>[0]);
        // A copy of the number that no store of the output may touch, so it stays in registers.
        NumeroDeLinha este = numero;
        for (bool outra = false; !outra;) {
            const TextoAcolchoado pendentes = entrada.Pendentes();
            if (pendentes.size() < kLinhaComum) break;
            char *q = saida_.Reserva(maiorResposta);
            const std::size_t cabem = std::min(pendentes.size() / kLinhaComum, saida_.Livre() / maiorResposta);
            std::size_t linhas = 0, validas = 0;
            TextoAcolchoado linha = pendentes.Parte(0, kLinhaComum - 1);
            for (; linhas < cabem; ++linhas, linha = linha.Seguinte(kLinhaComum)) {
                if (!FimComum(linha.Parte(kDigitosVerificados, 3))) break;
                const auto rapida = VerificacaoRapida(std::string_view(linha.data(), kDigitosVerificados),
                                                      std::string_view(linha.data() + kDigitosVerificados + 1, 2));
                if (!rapida) break;
                este.Avanca();
                q = Escreve<json>(q, este, linha, kFins<json>[rapida->valida]);
                validas += rapida->valida;
            }
            outra = linhas < cabem;
            saida_.Usa(q);
            entrada.Passa(linhas * kLinhaComum);
            Conta(Veredito::valido, validas);
            Conta(Veredito::naoIdentificado, linhas - validas);
        }
        numero = este;
    }

    // A common line: 30 ASCII digits first (which the rules' fast path
    // recognises, so they are the 30 characters), and at most kLinhaRapida
    // printable bytes in all (no quote or backslash for JSON), shown as
    // they are. False, with nothing written, for any other line.
    bool RespondeRapido(const NumeroDeLinha &numero, TextoAcolchoado acolchoada) {
        const std::string_view linha = acolchoada.texto();
        if (linha.size() < kDigitosVerificados || linha.size() > kLinhaRapida) return false;
        const std::string_view resto = linha.substr(kDigitosVerificados);
        // Mostly one blank and the two check digits.
        const bool umBranco = resto.size() == 3 && resto[0] == ' ' && static_cast<unsigned char>(resto[1] - '0') < 10;
        const std::string_view digito = umBranco ? resto.substr(1) : DepoisDoSeparador(resto);
        const auto rapida = VerificacaoRapida(linha.substr(0, kDigitosVerificados), digito);
        if (!rapida || !Imprimivel(acolchoada.Parte(kDigitosVerificados, resto.size()))) return false;
        if (json_ && resto.find_first_of("\"\\") != std::string_view::npos) return false;
        const bool valida = rapida->valida;
        Conta(valida ? Veredito::valido : Veredito::naoIdentificado);
        if (json_) Responde(numero, acolchoada, kFins<true>[valida]);
        else Responde(numero, acolchoada, kFins<false>[valida]);
        return true;
    }

    // Any other line: the rules' verdict, the shown number made readable
    // (text) or escaped (JSON), and cut (at a character's start) with "…"
    // when the line went on.
    void Responde(const NumeroDeLinha &numero, const Entrada::Linha &linha, std::string_view inteira) {
        const std::string_view matricula = PrimeirosCaracteres(inteira, kDigitosVerificados);
        const Verificacao resultado = VerificaMatricula(matricula, DepoisDoSeparador(inteira.substr(matricula.size())));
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
        Conta(veredito);
        const std::string_view mostrado = linha.cortada ? SemCaractereCortado(linha.texto.texto()) : inteira;
        const std::string_view visto = json_ ? EscapadoJson(mostrado, mostrado_) : Legivel(mostrado, mostrado_);
        fim_.clear();
        FimDaResposta(json_, linha.cortada, veredito, texto, [this](std::string_view pedaco) { fim_ += pedaco; });
        Responde(numero, visto, std::string_view(fim_));
    }

    // One answer by Escreve, as text or JSON.
    template <typename Visto, typename Fim>
    void Responde(const NumeroDeLinha &numero, const Visto &mostrado, const Fim &fim) {
        char *p = saida_.Reserva(EspacoDaResposta(json_, mostrado, fim));
        saida_.Usa(json_ ? Escreve<true>(p, numero, mostrado, fim) : Escreve<false>(p, numero, mostrado, fim));
        saida_.FimDaResposta();
    }

    Saida &saida_;
    bool json_;
    bool variosArquivos_;
    std::string prefixo_;  // the file's name before each line, with several files
    std::string mostrado_, fim_;  // the general path's, kept for their room
};

}  // namespace

int Verifica(const std::vector<std::string> &arquivos, Formato formato) {
    Saida saida;
    Verificador verificador(saida, formato, arquivos.size() > 1);
    const bool lidos = LeCada(arquivos, saida, FormaDasLinhas::resumidas, [&](Entrada &entrada, const Origem &origem) {
        verificador.Le(entrada, origem);
    });
    saida.Termina();
    const auto c = [&verificador](Veredito veredito) {
        return verificador.contagem.porVeredito[static_cast<int>(veredito)];
    };
    const unsigned long long recusadas = c(Veredito::curto) + c(Veredito::falha);
    // With JSON, standard error has only the trouble; the objects tell the rest.
    if (formato == Formato::texto)
        std::fprintf(stderr, "quilmera-cli: válidas: %llu, não identificadas: %llu, recusadas: %llu, linhas vazias: %llu\n",
                     c(Veredito::valido), c(Veredito::naoIdentificado), recusadas, verificador.contagem.vazias);
    return !lidos ? kErro : c(Veredito::naoIdentificado) + recusadas > 0 ? kNaoValido : kTudoValido;
}

}  // namespace quilmera
