// SPDX-License-Identifier: MIT
#include "limite.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <utility>

namespace {

// Characters (code points) of a text; a lone surrogate counts as one.
qsizetype Caracteres(QStringView texto) {
    qsizetype caracteres = 0;
    for (qsizetype i = 0; i < texto.size(); ++i, ++caracteres)
        if (texto[i].isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate()) ++i;
    return caracteres;
}

bool QuebraDeLinha(QChar c) { return c == u'\n' || c == u'\r' || c == QChar(0x2028) || c == QChar(0x2029); }

// What of an insertion after `antes` a one-line field keeps: the text before
// its first line break, without halves of characters, cut where a
// user-perceived character ends, of at most `cabem` characters.
QString Inserivel(QStringView antes, QStringView inserido, qsizetype cabem) {
    QString linha;
    for (qsizetype i = 0; i < inserido.size() && !QuebraDeLinha(inserido[i]); ++i) {
        const QChar c = inserido[i];
        if (c.isHighSurrogate() && i + 1 < inserido.size() && inserido[i + 1].isLowSurrogate()) {
            linha += c;
            linha += inserido[++i];
        } else if (!c.isSurrogate()) {
            linha += c;
        }  // half a character is none
    }
    // The boundaries are those of the text the edit makes, so that a mark
    // typed after a letter counts as part of it.
    const QString contexto = antes.toString() + linha;
    QTextBoundaryFinder limites(QTextBoundaryFinder::Grapheme, contexto);
    limites.setPosition(antes.size());
    qsizetype fim = antes.size(), caracteres = 0;
    for (qsizetype proximo = limites.toNextBoundary(); proximo >= 0; proximo = limites.toNextBoundary()) {
        caracteres += Caracteres(QStringView(contexto).mid(fim, proximo - fim));
        if (caracteres > cabem) break;
        fim = proximo;
    }
    return linha.left(fim - antes.size());
}

}  // namespace

LimiteDeComprimento::LimiteDeComprimento(QLineEdit *campo, int limite)
    : QValidator(campo), campo_(campo), limite_(limite), anterior_(campo->text()) {
    connect(campo, &QLineEdit::textChanged, this, [this](const QString &texto) { anterior_ = texto; });
    campo->setValidator(this);
    campo->installEventFilter(this);
}

QValidator::State LimiteDeComprimento::validate(QString &texto, int &posicao) const {
    // Only an edit the user just made is the newest step of the field's
    // history: a text the program set has none, an undo leaves a step to
    // redo, and both give back a text the field held before. A redo of the
    // last step repeats an edit that was let in, and is let in again.
    if (inteiro_ || !campo_->isUndoAvailable() || campo_->isRedoAvailable()) return Acceptable;
    // The edit replaced what lay between a prefix and a suffix of the old
    // text. The field leaves its cursor after what it inserted, so the text
    // after the cursor is the suffix; only an edit elsewhere falls back to
    // the longest common one.
    const qsizetype menor = std::min(texto.size(), anterior_.size());
    qsizetype sufixo = texto.size() - posicao;
    if (sufixo < 0 || sufixo > anterior_.size() || QStringView(texto).right(sufixo) != QStringView(anterior_).right(sufixo)) {
        sufixo = 0;
        while (sufixo < menor && texto[texto.size() - 1 - sufixo] == anterior_[anterior_.size() - 1 - sufixo]) ++sufixo;
    }
    qsizetype prefixo = 0;
    const qsizetype maiorPrefixo = std::min(menor, anterior_.size() - sufixo);
    while (prefixo < maiorPrefixo && texto[prefixo] == anterior_[prefixo]) ++prefixo;
    sufixo = std::min(sufixo, texto.size() - prefixo);
    // Never split a character between what stays and what is new.
    if (prefixo > 0 && texto[prefixo - 1].isHighSurrogate()) --prefixo;
    if (sufixo > 0 && texto[texto.size() - sufixo].isLowSurrogate()) --sufixo;

    const QStringView inserido = QStringView(texto).mid(prefixo, texto.size() - prefixo - sufixo);
    if (inserido.isEmpty()) return Acceptable;
    const qsizetype ficam =
        Caracteres(QStringView(anterior_).left(prefixo)) + Caracteres(QStringView(anterior_).right(sufixo));
    QString guardado =
        Inserivel(QStringView(anterior_).left(prefixo), inserido, std::max<qsizetype>(0, limite_ - ficam));
    if (guardado == inserido) return Acceptable;
    pendente_ = Corte{prefixo, anterior_.size() - sufixo, std::move(guardado)};
    return Invalid;
}

void LimiteDeComprimento::AplicaOQueCabe() {
    if (!pendente_) return;
    const Corte corte = *std::exchange(pendente_, std::nullopt);
    if (corte.inicio == corte.fim && corte.guardado.isEmpty()) return;  // nothing of it fits
    // What fits is a step of its own, before and after, as a paste is.
    SeparaPasso();
    campo_->setSelection(static_cast<int>(corte.inicio), static_cast<int>(corte.fim - corte.inicio));
    campo_->insert(corte.guardado);
    SeparaPasso();
}

void LimiteDeComprimento::SeparaPasso() {
    // Qt's field ends an undo step where its cursor moves: to the other end
    // and back.
    const int cursor = campo_->cursorPosition();
    if (cursor != campo_->text().size()) campo_->end(false);
    else campo_->home(false);
    campo_->setCursorPosition(cursor);
}

bool LimiteDeComprimento::eventFilter(QObject *objeto, QEvent *evento) {
    if (objeto != campo_) return false;
    switch (evento->type()) {
    // Events that edit: typing and paste keys, an input method's commit, a
    // drop, the middle button's paste of the selection. The field handles
    // each here, as it would once this filter let it pass, so that what
    // fits of a refused edit follows it at once.
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::Drop:
    case QEvent::MouseButtonRelease: {
        pendente_.reset();
        const QPointer<LimiteDeComprimento> vivo(this);
        campo_->event(evento);
        if (vivo) AplicaOQueCabe();
        return true;
    }
    case QEvent::ContextMenu: {
        // The field's own menu, as QLineEdit shows it, with what fits of a
        // refused paste applied after each of its commands.
        if (campo_->contextMenuPolicy() != Qt::DefaultContextMenu) return false;
        pendente_.reset();
        QMenu *menu = campo_->createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        for (QAction *acao : menu->findChildren<QAction *>())
            connect(acao, &QAction::triggered, this, &LimiteDeComprimento::AplicaOQueCabe);
        menu->popup(static_cast<QContextMenuEvent *>(evento)->globalPos());
        evento->accept();
        return true;
    }
    default: return false;
    }
}

void LimiteDeComprimento::TrocaTexto(QLineEdit *campo, const QString &texto) {
    auto *limite = campo->findChild<LimiteDeComprimento *>(QString(), Qt::FindDirectChildrenOnly);
    if (limite) limite->inteiro_ = true;
    campo->selectAll();
    campo->insert(texto);
    if (limite) limite->inteiro_ = false;
}
