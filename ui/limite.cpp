// SPDX-License-Identifier: MIT
#include "limite.h"

#include <QLineEdit>

#include <algorithm>

namespace {

// Characters (code points) of a text; a lone surrogate counts as one.
qsizetype Caracteres(QStringView texto) {
    qsizetype caracteres = 0;
    for (qsizetype i = 0; i < texto.size(); ++i, ++caracteres)
        if (texto[i].isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate()) ++i;
    return caracteres;
}

bool QuebraDeLinha(QChar c) { return c == u'\n' || c == u'\r' || c == QChar(0x2028) || c == QChar(0x2029); }

// What of an insertion a one-line field keeps: the text before its first line
// break, without halves of characters, and at most `cabem` characters.
QString Inserivel(QStringView inserido, qsizetype cabem) {
    QString guardado;
    for (qsizetype i = 0; i < inserido.size() && cabem > 0 && !QuebraDeLinha(inserido[i]); ++i) {
        const QChar c = inserido[i];
        if (c.isHighSurrogate() && i + 1 < inserido.size() && inserido[i + 1].isLowSurrogate()) {
            guardado += c;
            guardado += inserido[++i];
        } else if (!c.isSurrogate()) {
            guardado += c;
        } else {
            continue;  // half a character is none
        }
        --cabem;
    }
    return guardado;
}

}  // namespace

LimiteDeComprimento::LimiteDeComprimento(QLineEdit *campo, int limite) : QValidator(campo), limite_(limite) {
    anterior_ = campo->text();
    connect(campo, &QLineEdit::textChanged, this, [this](const QString &texto) { anterior_ = texto; });
    campo->setValidator(this);
}

QValidator::State LimiteDeComprimento::validate(QString &texto, int &posicao) const {
    // The edit replaced what lay between a prefix and a suffix of the old
    // text. The field leaves its cursor after what it inserted, so the text
    // after the cursor is the suffix; only an edit elsewhere (an undo) falls
    // back to the longest common one.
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
    const QString guardado = Inserivel(inserido, std::max<qsizetype>(0, limite_ - ficam));
    if (guardado != inserido) {
        texto = texto.left(prefixo) + guardado + texto.right(sufixo);
        posicao = static_cast<int>(prefixo + guardado.size());
    }
    return Acceptable;
}

void LimiteDeComprimento::PoeTexto(QLineEdit *campo, const QString &texto) {
    if (auto *limite = campo->findChild<LimiteDeComprimento *>(QString(), Qt::FindDirectChildrenOnly))
        limite->anterior_ = texto;
    campo->setText(texto);
}
