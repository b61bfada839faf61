// SPDX-License-Identifier: MIT
#include "fluxo.h"

#include "erros.h"
#include "sistema.h"
#include "utf8.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>


namespace quilmera {

namespace {

constexpr std::size_t kBloco = Saida::kBloco;
// The kernel copies into a buffer that starts a page fastest.
constexpr std::size_t kPagina = 4096;
// Past the block: the sentinel line end and the over-read of the search.
constexpr std::size_t kFolgaDaEntrada = 64;

// JSON's two-character escapes of control characters, or 0.
char EscapeCurto(char c) {
    switch (c) {
    case '\b': return 'b';
    case '\f': return 'f';
    case '\n': return 'n';
    case '\r': return 'r';
    case '\t': return 't';
    default: return 0;
    }
}

// Printable ASCII with no quote and no backslash: a JSON string as it is.
bool SemEscapeJson(std::string_view texto) {
    if (texto.size() < 8) {
        for (const char c : texto)
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F || c == '"' || c == '\\')
                return false;
        return true;
    }
    std::uint64_t fora = 0;
    const auto olha = [&fora](std::uint64_t x) {
        const std::uint64_t nv = oito::NaoImprimiveis(x);
        // Only where every byte is ASCII do the comparisons below hold.
        fora |= nv | (nv ? 0 : oito::Iguais(x, '"') | oito::Iguais(x, '\\'));
    };
    for (std::size_t i = 0; i + 8 <= texto.size(); i += 8) olha(oito::Le(texto.data() + i));
    olha(oito::Le(texto.data() + texto.size() - 8));
    return fora == 0;
}

void Libera(void *p) { LiberaAlinhada(p); }

bool Continuacao(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::size_t InicioVisivel(std::string_view texto) {
    const auto *bytes = reinterpret_cast<const unsigned char *>(texto.data());
    std::size_t i = 0;
    while (i < texto.size()) {
        if (i + 8 <= texto.size() && oito::NaoImprimiveis(oito::Le(texto.data() + i)) == 0) {
            i += 8;
            continue;
        }
        const unsigned char byte = bytes[i];
        if (byte >= 0x20 && byte < 0x7F) {
            ++i;
            continue;
        }
        // Letters with accents, Greek, Cyrillic (U+00C0 to U+033F), and the
        // Latin-1 signs but the soft hyphen: two bytes that draw themselves,
        // but for a combining mark (U+0300 to U+033F) with nothing before it.
        if (i + 1 < texto.size() && Continuacao(bytes[i + 1]) &&
            ((byte >= 0xC3 && byte <= 0xCC && (byte != 0xCC || i > 0)) ||
             (byte == 0xC2 && bytes[i + 1] >= 0xA1 && bytes[i + 1] != 0xAD))) {
            i += 2;
            continue;
        }
        break;
    }
    // What comes next may be a combining mark, which Legivel keeps only on
    // the character before it: that character goes to Legivel with it.
    if (i > 0 && i < texto.size()) i -= Continuacao(bytes[i - 1]) ? 2 : 1;
    return i;
}

// ---- A thread of its own ----

Ajudante::Ajudante(std::function<void()> trabalho) : trabalho_(std::move(trabalho)), fio_(&Ajudante::Laco, this) {}

Ajudante::~Ajudante() {
    {
        const std::lock_guard<std::mutex> trava(trava_);
        fim_ = true;
    }
    mudou_.notify_all();
    fio_.join();
}

void Ajudante::Pede() {
    {
        const std::lock_guard<std::mutex> trava(trava_);
        pedido_ = true;
    }
    mudou_.notify_all();
}

void Ajudante::Espera() {
    std::unique_lock<std::mutex> trava(trava_);
    mudou_.wait(trava, [this] { return !pedido_; });
}

void Ajudante::Laco() {
    for (;;) {
        {
            std::unique_lock<std::mutex> trava(trava_);
            mudou_.wait(trava, [this] { return pedido_ || fim_; });
            if (!pedido_) return;
        }
        trabalho_();
        {
            const std::lock_guard<std::mutex> trava(trava_);
            pedido_ = false;
        }
        mudou_.notify_all();
    }
}

// ---- Output ----

Saida::Saida() : bloco_(new char[kBloco + kFolga]), porLinha_(Terminal(kDescritorDaSaida)) {}

void Saida::EscreveLongo(std::string_view texto) {
    while (!texto.empty()) {
        if (usados_ == kBloco) Esvazia();
        const std::size_t cabem = std::min(texto.size(), kBloco - usados_);
        std::memcpy(bloco_.get() + usados_, texto.data(), cabem);
        usados_ += cabem;
        texto.remove_prefix(cabem);
    }
}

void Saida::EscreveTudo(const char *bytes, std::size_t tamanho) {
    std::size_t escritos = 0;
    while (escritos < tamanho) {
        const long n = EscreveNoDescritor(kDescritorDaSaida, bytes + escritos, tamanho - escritos);
        if (n >= 0) {
            escritos += static_cast<std::size_t>(n);
            continue;
        }
        if (errno == EINTR) continue;
        // The reader is gone (SIGPIPE ignored): nothing to tell it.
        if (errno != EPIPE) Erro("não foi possível escrever a saída: " + TextoDoErro(errno));
        TerminaJa(2);
    }
}

void Saida::Esvazia() {
    if (usados_ == 0) return;
    if (porLinha_) {
        EscreveTudo(bloco_.get(), usados_);
        usados_ = 0;
        return;
    }
    if (!escritor_) {
        outro_.reset(new char[kBloco + kFolga]);
        escritor_ = std::make_unique<Ajudante>([this] { EscreveTudo(outro_.get(), aEscrever_); });
    }
    escritor_->Espera();
    std::swap(bloco_, outro_);
    aEscrever_ = usados_;
    escritor_->Pede();
    usados_ = 0;
}

void Saida::Termina() {
    if (escritor_) {
        Esvazia();
        escritor_->Espera();
    } else {
        // A short output, or a terminal's: no writer was needed.
        EscreveTudo(bloco_.get(), usados_);
        usados_ = 0;
    }
    // A file system may report a failed write only when the file is closed.
    if (FechaDescritor(kDescritorDaSaida) != 0 && errno != EBADF && errno != EINTR) {
        Erro("não foi possível escrever a saída: " + TextoDoErro(errno));
        TerminaJa(2);
    }
}

// ---- Input ----

Entrada::Entrada(int descritor, Saida *antesDeEsperar)
    : descritor_(descritor), antesDeEsperar_(antesDeEsperar),
      bloco_(static_cast<char *>(ReservaAlinhada(kPagina, kBloco + kPagina)), Libera), seguinte_(nullptr, Libera),
      longa_(new char[kMaiorLinhaGuardada + kResumo + kFolgaDaEntrada]) {
    if (!bloco_) throw std::bad_alloc();
    podeEsperar_ = !ArquivoComum(descritor_);
    bloco_[0] = '\n';
}

void Entrada::PedeOSeguinte() {
    if (!leitor_) {
        seguinte_.reset(static_cast<char *>(ReservaAlinhada(kPagina, kBloco + kPagina)));
        if (!seguinte_) throw std::bad_alloc();
        leitor_ = std::make_unique<Ajudante>([this] {
            long lidos;
            do lidos = LeDoDescritor(descritor_, seguinte_.get(), kBloco);
            while (lidos < 0 && errno == EINTR);
            lidosAdiante_ = lidos;
            erroAdiante_ = lidos < 0 ? errno : 0;
        });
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
    if (podeEsperar_ && antesDeEsperar_ && antesDeEsperar_->Pendente()) {
        if (LeituraEsperaria(descritor_)) antesDeEsperar_->Esvazia();
    }
    for (;;) {
        const long lidos = LeDoDescritor(descritor_, destino, tamanho);
        if (lidos >= 0) return static_cast<std::size_t>(lidos);
        if (errno == EINTR) continue;
        erro_ = errno;
        return 0;
    }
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
        if (alta_ >= 0) {
            if (unidade >= 0xDC00 && unidade <= 0xDFFF) {
                poe(0x10000 + ((static_cast<char32_t>(alta_) - 0xD800) << 10) + (unidade - 0xDC00));
                alta_ = -1;
                continue;
            }
            poe(0xFFFD);
            alta_ = -1;
        }
        if (unidade >= 0xD800 && unidade <= 0xDBFF) alta_ = unidade;
        else if (unidade >= 0xDC00 && unidade <= 0xDFFF) poe(0xFFFD);
        else poe(static_cast<char32_t>(unidade));
    }
    if (fim) {
        if (alta_ >= 0) poe(0xFFFD);
        if (impar_ >= 0) poe(0xFFFD);
        alta_ = impar_ = -1;
    }
    fim_ = static_cast<std::size_t>(saida - bloco_.get());
}

bool Entrada::Enche() {
    inicio_ = fim_ = 0;
    while (!acabou_ && fim_ == 0) {
        if (codificacao_ == Codificacao::utf16le || codificacao_ == Codificacao::utf16be) {
            // At most three bytes of UTF-8 for each two of UTF-16.
            if (!bruto_) bruto_.reset(new unsigned char[kBloco / 2]);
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
        if (fim_ >= 3 && byte(0) == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF) {
            inicio_ = 3;
        } else if (fim_ >= 2 && ((byte(0) == 0xFF && byte(1) == 0xFE) || (byte(0) == 0xFE && byte(1) == 0xFF))) {
            codificacao_ = byte(0) == 0xFF ? Codificacao::utf16le : Codificacao::utf16be;
            // The rest of what was read, decoded into the block.
            const std::size_t resto = fim_ - 2;
            bruto_.reset(new unsigned char[kBloco / 2]);
            std::memcpy(bruto_.get(), bloco_.get() + 2, resto);
            fim_ = 0;
            Decodifica(bruto_.get(), resto, false);
        } else if (!podeEsperar_ && fim_ == limite) {
            PedeOSeguinte();  // a file that may go on
        }
        if (inicio_ == fim_) fim_ = inicio_ = 0;
    }
    bloco_[fim_] = '\n';  // the sentinel
    return fim_ > inicio_;
}

void Entrada::Acumula(const char *de, const char *ate) {
    if (longaTamanho_ < kMaiorLinhaGuardada) {
        const std::size_t cabem = std::min(static_cast<std::size_t>(ate - de), kMaiorLinhaGuardada - longaTamanho_);
        std::memcpy(longa_.get() + longaTamanho_, de, cabem);
        longaTamanho_ += cabem;
        de += cabem;
    }
    // Past kMaiorLinhaGuardada: a run of blanks as one blank, and after kResumo
    // bytes only whether anything but blanks follows.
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
    longaTamanho_ = resumoTamanho_ = 0;
    resumoBranco_ = cortada_ = false;
    bool leu = false;
    bool noComeco = true;  // still among the blanks that start the line
    for (;;) {
        if (inicio_ >= fim_ && !Enche()) {
            if (!leu) return false;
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
        if (terminou && longaTamanho_ == 0 && static_cast<std::size_t>(q - p) <= kMaiorLinhaGuardada) {
            // The whole line lies in the block: no copy.
            linha.texto = linha.completa = std::string_view(p, static_cast<std::size_t>(q - p));
            linha.cortada = false;
            return true;
        }
        Acumula(p, q);
        if (terminou) break;
    }
    linha.texto = std::string_view(longa_.get(), longaTamanho_);
    linha.completa = resumoTamanho_ ? std::string_view(longa_.get(), kMaiorLinhaGuardada + resumoTamanho_) : linha.texto;
    linha.cortada = cortada_;
    return true;
}

// ---- JSON ----

void EscreveJson(Saida &saida, std::string_view texto) {
    if (SemEscapeJson(texto)) {
        char *p = saida.Reserva(texto.size() + 2);
        *p++ = '"';
        std::memcpy(p, texto.data(), texto.size());
        p += texto.size();
        *p++ = '"';
        saida.Usa(p);
        return;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    saida.Escreve('"');
    std::size_t limpo = 0;  // start of the run of bytes that need no escape
    for (std::size_t i = 0; i < texto.size();) {
        const auto byte = static_cast<unsigned char>(texto[i]);
        // Two bytes of a character from U+0080 to U+07FF: as they are.
        if (byte >= 0xC2 && byte <= 0xDF && i + 1 < texto.size() && Continuacao(static_cast<unsigned char>(texto[i + 1]))) {
            i += 2;
            continue;
        }
        const std::size_t tamanho = TamanhoDoCaractere(texto, i);
        const bool invalido = tamanho == 1 && byte >= 0x80;
        if (byte >= 0x20 && byte != '"' && byte != '\\' && !invalido) {
            i += tamanho;
            continue;
        }
        saida.Escreve(texto.substr(limpo, i - limpo));
        if (invalido) {
            saida.Escreve("\xEF\xBF\xBD");
        } else if (byte == '"' || byte == '\\') {
            const char escape[] = {'\\', static_cast<char>(byte)};
            saida.Escreve(std::string_view(escape, 2));
        } else if (const char curto = EscapeCurto(static_cast<char>(byte))) {
            const char escape[] = {'\\', curto};
            saida.Escreve(std::string_view(escape, 2));
        } else {
            const char escape[] = {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 15]};
            saida.Escreve(std::string_view(escape, 6));
        }
        i += tamanho;
        limpo = i;
    }
    saida.Escreve(texto.substr(limpo));
    saida.Escreve('"');
}

}  // namespace quilmera
