#include "limite.h"

#include <QLineEdit>

#include <algorithm>

LimiteDeComprimento::LimiteDeComprimento(QLineEdit *campo, int limite) : QValidator(campo), limite_(limite) {
    anterior_ = campo->text();
    connect(campo, &QLineEdit::textChanged, this, [this](const QString &texto) { anterior_ = texto; });
    campo->setValidator(this);
}

QValidator::State LimiteDeComprimento::validate(QString &texto, int &posicao) const {
    const qsizetype permitido = std::max<qsizetype>(limite_, anterior_.size());
    if (texto.size() <= permitido) return Acceptable;
    // The characters that do not fit are the last ones the edit put before
    // the cursor.
    const qsizetype excesso = texto.size() - permitido;
    const qsizetype inicio = std::max<qsizetype>(0, posicao - excesso);
    texto.remove(inicio, posicao - inicio);
    posicao = static_cast<int>(inicio);
    return texto.size() <= permitido ? Acceptable : Invalid;
}

void LimiteDeComprimento::PoeTexto(QLineEdit *campo, const QString &texto) {
    if (auto *limite = campo->findChild<LimiteDeComprimento *>(QString(), Qt::FindDirectChildrenOnly))
        limite->anterior_ = texto;
    campo->setText(texto);
}
