// SPDX-License-Identifier: MIT
// The C library and the rules agree on random input: the same kind and the
// same text for every function, on texts mostly of digits with the odd
// letter, blank, control character, accented letter or stray byte, from
// several threads at once (the library keeps no state).
#include "quilmera.h"

#include "composicao.h"
#include "digitos.h"
#include "partes.h"
#include "utf8.h"
#include "verificacao.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace quilmera {
namespace {

struct Resposta {
    quilmera_tipo tipo;
    std::string texto;
    std::string titulo;
    friend bool operator==(const Resposta &, const Resposta &) = default;
};

void PrintTo(const Resposta &r, std::ostream *os) {
    *os << "kind " << r.tipo << " \"" << r.texto << "\" caption \"" << r.titulo << "\"";
}

Resposta Le(quilmera_resposta *r) {
    EXPECT_NE(r, nullptr);
    if (r == nullptr) return {QUILMERA_ARGUMENTO_INVALIDO, "null answer", ""};
    Resposta lida{quilmera_tipo_da_resposta(r), std::string(quilmera_texto(r), quilmera_tamanho_do_texto(r)),
                  quilmera_titulo(r)};
    quilmera_libera(r);
    return lida;
}

// What the rules say, in the library's terms.
Resposta DasRegras(const Verificacao &v) {
    if (const auto *curta = std::get_if<MatriculaCurta>(&v)) return {QUILMERA_CURTA, std::string(curta->mensagem), ""};
    if (const auto *r = std::get_if<ResultadoVerificacao>(&v))
        return {r->valida ? QUILMERA_VALIDO : QUILMERA_NAO_IDENTIFICADO, std::string(r->legenda), ""};
    return {QUILMERA_FALHA_CONVERSAO, TextoDaFalha(std::get<FalhaConversao>(v)), ""};
}

Resposta DasRegras(const Normalizacao &n) {
    if (const auto *novo = std::get_if<NovoTexto>(&n)) return {QUILMERA_NOVO_TEXTO, novo->texto, ""};
    if (const auto *aviso = std::get_if<AvisoParte>(&n))
        return {QUILMERA_MENSAGEM_DA_PARTE, std::string(aviso->mensagem), ""};
    if (const auto *falha = std::get_if<FalhaConversao>(&n)) return {QUILMERA_FALHA_CONVERSAO, TextoDaFalha(*falha), ""};
    return {QUILMERA_NADA_A_FAZER, "", ""};
}

Resposta DasRegras(const Composicao &c) {
    if (const auto *gerada = std::get_if<MatriculaGerada>(&c)) return {QUILMERA_GERADA, gerada->exibicao, ""};
    if (const auto *aviso = std::get_if<AvisoParte>(&c))
        return {QUILMERA_MENSAGEM_DA_PARTE, std::string(aviso->mensagem), ""};
    if (const auto *recusa = std::get_if<GeracaoRecusada>(&c))
        return {QUILMERA_PARTE_CURTA, std::string(recusa->texto), std::string(recusa->titulo)};
    return {QUILMERA_FALHA_CONVERSAO, TextoDaFalha(std::get<FalhaConversao>(c)), ""};
}

// A text of `tamanho` pieces, nearly all digits, so that the rare other
// piece lands anywhere, the common 30-digit entry of the fast path included.
class Textos {
public:
    explicit Textos(unsigned semente) : aleatorio_(semente) {}

    std::string Texto(std::size_t tamanho) {
        static constexpr std::array<std::string_view, 10> kOutros{"a", " ", "\t", "-", "+", "é", "\xFF", "\xC3",
                                                                   std::string_view("\0", 1), "$"};
        std::string texto;
        for (std::size_t i = 0; i < tamanho; ++i) {
            if (Sorteia(40) == 0) texto += kOutros[Sorteia(kOutros.size())];
            else texto += static_cast<char>('0' + Sorteia(10));
        }
        return texto;
    }

    // Around the lengths the rules tell apart: 29, 30, the parts' widths.
    std::size_t Tamanho(std::size_t perto) { return perto + Sorteia(5) - std::min<std::size_t>(perto, 2); }

    std::size_t Sorteia(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(aleatorio_); }

private:
    std::mt19937 aleatorio_;
};

// One thread's share of random inputs: the first disagreement found, or nothing.
void Confere(unsigned semente, int vezes) {
    Textos textos(semente);
    for (int i = 0; i < vezes; ++i) {
        const std::string texto = textos.Texto(textos.Tamanho(textos.Sorteia(2) ? 29 : 30));
        const std::size_t caracteres = ContaCaracteres(texto);
        if (caracteres == kDigitosComposicao || caracteres == kDigitosVerificados) {
            const auto digitos = CalculaDigitos(texto, caracteres);
            const Resposta esperada = std::holds_alternative<FalhaConversao>(digitos)
                                          ? Resposta{QUILMERA_FALHA_CONVERSAO,
                                                     TextoDaFalha(std::get<FalhaConversao>(digitos)), ""}
                                          : Resposta{QUILMERA_DIGITOS, std::get<std::string>(digitos), ""};
            ASSERT_EQ(Le(quilmera_digitos(texto.data(), texto.size())), esperada) << "digitos of " << texto;
        } else {
            ASSERT_EQ(Le(quilmera_digitos(texto.data(), texto.size())).tipo, QUILMERA_COMPRIMENTO) << texto;
        }

        // The check digits are right half of the time, so both verdicts come often.
        std::string digito = textos.Texto(textos.Sorteia(4));
        if (textos.Sorteia(2) == 0) {
            const auto certos = CalculaDigitos(texto, kDigitosVerificados);
            if (const auto *d = std::get_if<std::string>(&certos)) digito = *d;
        }
        ASSERT_EQ(Le(quilmera_verifica(texto.data(), texto.size(), digito.data(), digito.size())),
                  DasRegras(VerificaMatricula(texto, digito)))
            << "verifica of " << texto << " and " << digito;

        for (const DefinicaoParte &definicao : kPartes) {
            const std::string parte = textos.Texto(textos.Tamanho(definicao.largura));
            ASSERT_EQ(Le(quilmera_normaliza(static_cast<quilmera_parte>(definicao.parte), parte.data(), parte.size())),
                      DasRegras(NormalizaParte(definicao.parte, parte)))
                << "normaliza of " << parte;
        }

        std::array<std::string, kNumeroEditaveis> partes;
        PartesEditaveis vistas;
        std::array<const char *, kNumeroEditaveis> dados;
        std::array<std::size_t, kNumeroEditaveis> tamanhos;
        std::size_t j = 0;
        for (const DefinicaoParte &definicao : kPartes) {
            if (!Editavel(definicao)) continue;
            partes[j] = textos.Texto(textos.Tamanho(definicao.largura));
            vistas[j] = partes[j];
            dados[j] = partes[j].data();
            tamanhos[j] = partes[j].size();
            ++j;
        }
        ASSERT_EQ(Le(quilmera_gera(dados.data(), tamanhos.data())), DasRegras(CompoeMatricula(vistas)));
    }
}

TEST(LibraryAgreesWithTheRules, OnRandomInputFromSeveralThreads) {
    std::vector<std::thread> fios;
    for (unsigned semente = 1; semente <= 4; ++semente) fios.emplace_back(Confere, semente, 20000);
    for (auto &fio : fios) fio.join();
}

}  // namespace
}  // namespace quilmera
