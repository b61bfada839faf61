// SPDX-License-Identifier: MIT
#include "caixas.h"

#include "conversao.h"
#include "ponte.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

QString TituloAplicacao(const QString &caminhoExecutavel) {
    QString nome = QFileInfo(caminhoExecutavel).fileName();
    nome.truncate(nome.indexOf(u'.') < 0 ? nome.size() : nome.indexOf(u'.'));
    return nome.left(1) + nome.mid(1).toLower();
}

namespace {

bool DaDireitaParaAEsquerda(const QString &texto) {
    for (const QChar c : texto) {
        switch (c.direction()) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirAN: return true;
        default: break;
        }
    }
    return false;
}

void Caixa(QWidget *pai, const QString &titulo, const QString &texto, QMessageBox::Icon icone) {
    QMessageBox caixa(icone, titulo, texto, QMessageBox::Ok, pai);
    // The application's font, the window's fields' too, not the one the
    // platform's theme names for boxes: Windows' message font, which Qt's
    // FreeType engine may not find, drew the box in a serif.
    caixa.setFont(QApplication::font());
    caixa.setTextFormat(Qt::PlainText);
    caixa.setDefaultButton(QMessageBox::Ok);
    caixa.setEscapeButton(QMessageBox::Ok);
    caixa.exec();
}

}  // namespace

QString TextoDeErro(const quilmera::FalhaConversao &falha) {
    // The readable text carries no bidirectional control of its own, so the
    // isolate around it holds.
    if (!DaDireitaParaAEsquerda(DeUtf8(quilmera::Legivel(falha.recusado)))) return DeUtf8(quilmera::TextoDaFalha(falha));
    return QChar(0x200E) + DeUtf8(quilmera::TextoDaFalha(falha, "\u2068", "\u2069"));
}

void CaixaComTitulo(QWidget *pai, const QString &titulo, const QString &texto) {
    Caixa(pai, titulo, texto, QMessageBox::NoIcon);
}

void CaixaDeErro(QWidget *pai, const QString &titulo, const quilmera::FalhaConversao &falha) {
    Caixa(pai, titulo, TextoDeErro(falha), QMessageBox::Critical);
}
