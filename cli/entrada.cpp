// SPDX-License-Identifier: MIT
#include "entrada.h"

#include "sistema.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <utility>

namespace quilmera {

namespace {

constexpr std::size_t kBloco = Saida::kBloco;
// The kernel copies into a buffer that starts a page fastest.
constexpr std::size_t kPagina = 4096;
// Past the block and the long line's copy: the sentinel line end, the
// over-read of the search and the fast paths' fixed-size reads.
constexpr std::size_t kFolgaDaEntrada = TextoAcolchoado::kLegiveis;
static_assert(kPagina >= kFolgaDaEntrada + 16, "past the block's sentinel, room for a 16-byte load and the fast reads");

}  // namespace

Entrada::Entrada(int descritor, Saida *antesDeEsperar, FormaDasLinhas forma)
    : descritor_(descritor), antesDeEsperar_(antesDeEsperar), inteiras_(forma == FormaDasLinhas::inteiras),
      bloco_(static_cast<char *>(ReservaAlinhada(kPagina, kBloco + kPagina)), LiberaAlinhada),
      seguinte_(nullptr, LiberaAlinhada),
      longa_(new char[kMaiorLinhaGuardada + kResumo + kFolgaDaEntrada]) {
    if (!bloco_) throw std::bad_alloc();
    podeEsperar_ = !ArquivoComum(descritor_);
    bloco_[0] = '\n';
}

void Entrada::PedeOSeguinte() {
    if (!leitor_) {
        seguinte_.reset(static_cast<char *>(ReservaAlinhada(kPagina, kBloco + kPagina)));
        if (!seguinte_) return;  // each block read in turn
        try {
            leitor_ = std::make_unique<Ajudante>([this] {
                long lidos;
                do lidos = LeDoDescritor(descritor_, seguinte_.get(), kBloco);
                while (lidos < 0 && errno == EINTR);
                lidosAdiante_ = lidos;
                erroAdiante_ = lidos < 0 ? errno : 0;
            });
        } catch (const std::exception &) {
            seguinte_.reset();  // no thread to be had: the same
            return;
        }
    }
    leitor_->Pede();
}

void Entrada::TomaOSeguinte() {
    leitor_->Espera();
    if (lidosAdiante_ < 0) erro_ = erroAdiante_;
    std::swap(bloco_, seguinte_);
    fim_ = lidosAdiante_ > 0 ? static_cast<std::size_t>(lidosAdiante_) : 0;
    acabou_ = fim_ == 0;
    if (!acabou_) PedeOSeguinte();
}

std::size_t Entrada::Le(char *destino, std::size_t tamanho) {
    // What is ready goes out before the input keeps us waiting: a slow
    // producer's reader, or a person typing, sees each answer at once. A
    // regular file never waits, so it pays for no check.
    if (podeEsperar_ && antesDeEsperar_ && antesDeEsperar_->Pendente() && LeituraEsperaria(descritor_))
        antesDeEsperar_->Esvazia();
    long lidos;
    do lidos = LeDoDescritor(descritor_, destino, tamanho);
    while (lidos < 0 && errno == EINTR);
    if (lidos < 0) erro_ = errno;
    return lidos < 0 ? 0 : static_cast<std::size_t>(lidos);
}

void Entrada::Decodifica(const unsigned char *bytes, std::size_t tamanho, bool fim) {
    std::string utf8;  // reused through the block below: no allocation a character
    char *saida = bloco_.get() + fim_;
    const auto poe = [&](char32_t ponto) {
        utf8.clear();
        AcrescentaUtf8(utf8, ponto);
        std::memcpy(saida, utf8.data(), utf8.size());
        saida += utf8.size();
    };
    const bool pequeno = codificacao_ == Codificacao::utf16le;
    for (std::size_t i = 0; i < tamanho; ++i) {
        if (impar_ < 0) {
            impar_ = bytes[i];
            continue;
        }
        const int unidade = pequeno ? impar_ | bytes[i] << 8 : impar_ << 8 | bytes[i];
        impar_ = -1;
        utf16_.Unidade(static_cast<char16_t>(unidade), poe);
    }
    if (fim) {
        utf16_.Fim(poe);
        if (impar_ >= 0) poe(DecodificadorUtf16::kSubstituto);  // half a code unit
        impar_ = -1;
    }
    fim_ = static_cast<std::size_t>(saida - bloco_.get());
}

bool Entrada::Enche() {
    inicio_ = fim_ = 0;
    while (!acabou_ && fim_ == 0) {
        if (codificacao_ == Codificacao::utf16le || codificacao_ == Codificacao::utf16be) {
            // At most three bytes of UTF-8 for each two of UTF-16.
            const std::size_t lidos = Le(reinterpret_cast<char *>(bruto_.get()), kBloco / 2);
            acabou_ = lidos == 0;
            Decodifica(bruto_.get(), lidos, acabou_);
            continue;
        }
        if (leitor_) {
            TomaOSeguinte();
            continue;
        }
        // The first read takes half a block, so that, should the input be
        // UTF-16, its UTF-8 fits the block.
        const bool primeira = codificacao_ == Codificacao::desconhecida;
        const std::size_t limite = primeira ? kBloco / 2 : kBloco;
        fim_ = Le(bloco_.get(), limite);
        acabou_ = fim_ == 0;
        if (!primeira || acabou_) continue;
        // The input's first bytes: a byte-order mark, read whole even from a
        // pipe that hands it over a byte at a time.
        const auto byte = [this](std::size_t i) { return static_cast<unsigned char>(bloco_[i]); };
        const std::size_t marca = byte(0) == 0xEF ? 3 : byte(0) == 0xFF || byte(0) == 0xFE ? 2 : 0;
        while (fim_ < marca && (fim_ < 2 || byte(1) == 0xBB)) {
            const std::size_t mais = Le(bloco_.get() + fim_, limite - fim_);
            if (mais == 0) break;
            fim_ += mais;
        }
        codificacao_ = Codificacao::utf8;
        if (fim_ >= 2 && ((byte(0) == 0xFF && byte(1) == 0xFE) || (byte(0) == 0xFE && byte(1) == 0xFF))) {
            codificacao_ = byte(0) == 0xFF ? Codificacao::utf16le : Codificacao::utf16be;
            // The rest of what was read, decoded into the block.
            const std::size_t resto = fim_ - 2;
            bruto_.reset(new unsigned char[kBloco / 2]);
            std::memcpy(bruto_.get(), bloco_.get() + 2, resto);
            fim_ = 0;
            Decodifica(bruto_.get(), resto, false);
        } else {
            if (fim_ >= 3 && byte(0) == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF) inicio_ = 3;
            if (!podeEsperar_ && fim_ == limite) PedeOSeguinte();  // a file that may go on
        }
        if (inicio_ == fim_) fim_ = inicio_ = 0;
    }
    bloco_[fim_] = '\n';  // the sentinel
    return fim_ > inicio_;
}

void Entrada::Acumula(const char *de, const char *ate) {
    if (inteiras_) {
        inteira_.append(de, ate);
        return;
    }
    if (longaTamanho_ < kMaiorLinhaGuardada) {
        const std::size_t cabem = std::min(static_cast<std::size_t>(ate - de), kMaiorLinhaGuardada - longaTamanho_);
        std::memcpy(longa_.get() + longaTamanho_, de, cabem);
        longaTamanho_ += cabem;
        de += cabem;
    }
    char *resumo = longa_.get() + kMaiorLinhaGuardada;
    for (; de < ate; ++de) {
        const bool branco = Branco(*de);
        if (!branco) cortada_ = true;
        if (branco && resumoBranco_) continue;
        if (resumoTamanho_ < kResumo) resumo[resumoTamanho_++] = *de;
        else if (cortada_) break;
        resumoBranco_ = branco;
    }
}

bool Entrada::ProximaGeral(Linha &linha) {
    inteira_.clear();
    longaTamanho_ = resumoTamanho_ = 0;
    resumoBranco_ = cortada_ = false;
    bool leu = false;
    bool noComeco = !inteiras_;  // still among the blanks that start the line
    for (;;) {
        if (inicio_ >= fim_ && !Enche()) {
            // A line the failed read cut is not the line that was written.
            if (!leu || erro_) return false;
            break;
        }
        if (depoisDeCR_) {
            depoisDeCR_ = false;
            if (bloco_[inicio_] == '\n') {
                ++inicio_;
                continue;
            }
        }
        leu = true;
        const char *p = bloco_.get() + inicio_;
        const char *const fimDoBloco = bloco_.get() + fim_;
        if (noComeco) {
            while (Branco(*p)) ++p;  // the sentinel stops it
            if (p == fimDoBloco) {
                inicio_ = fim_;
                continue;
            }
            noComeco = false;
        }
        const char *q = FimDeLinha(p);
        const bool terminou = q < fimDoBloco;
        inicio_ = static_cast<std::size_t>(q - bloco_.get()) + (terminou ? 1 : 0);
        if (terminou && *q == '\r') {
            if (q + 1 < fimDoBloco) inicio_ += q[1] == '\n';
            else depoisDeCR_ = true;
        }
        if (terminou && longaTamanho_ == 0 && inteira_.empty() && Guardada(p, q)) {
            // The whole line lies in the block: no copy.
            linha.texto = linha.completa = TextoAcolchoado(std::string_view(p, static_cast<std::size_t>(q - p)));
            linha.cortada = false;
            return true;
        }
        Acumula(p, q);
        if (terminou) break;
    }
    const std::size_t tamanho = inteiras_ ? inteira_.size() : longaTamanho_;
    if (inteiras_) inteira_.append(kFolgaDaEntrada, '\0');  // the room of every line
    linha.texto = TextoAcolchoado(std::string_view(inteiras_ ? inteira_.data() : longa_.get(), tamanho));
    const std::size_t resumida = kMaiorLinhaGuardada + resumoTamanho_;
    linha.completa = resumoTamanho_ ? TextoAcolchoado(std::string_view(longa_.get(), resumida)) : linha.texto;
    linha.cortada = cortada_;
    return true;
}

}  // namespace quilmera
