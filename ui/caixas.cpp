// SPDX-License-Identifier: MIT
#include "caixas.h"

#include "conversao.h"
#include "ponte.h"

#include <QFileInfo>
#include <QMessageBox>

QString TituloAplicacao(const QString &caminhoExecutavel) {
    QString nome = QFileInfo(caminhoExecutavel).fileName();
    nome.truncate(nome.indexOf(u'.') < 0 ? nome.size() : nome.indexOf(u'.'));
    return nome.left(1) + nome.mid(1).toLower();
}

QString TextoDeErro(const QString &texto) { return Texto(quilmera::ComPontoFinal(Regra(texto))); }

namespace {

void Caixa(QWidget *pai, const QString &titulo, const QString &texto, QMessageBox::Icon icone) {
    QMessageBox caixa(icone, titulo, texto, QMessageBox::Ok, pai);
    caixa.setTextFormat(Qt::PlainText);
    caixa.setDefaultButton(QMessageBox::Ok);
    caixa.setEscapeButton(QMessageBox::Ok);
    caixa.exec();
}

}  // namespace

void CaixaComTitulo(QWidget *pai, const QString &titulo, const QString &texto) {
    Caixa(pai, titulo, texto, QMessageBox::NoIcon);
}

void CaixaDeErro(QWidget *pai, const QString &titulo, const QString &texto) {
    Caixa(pai, titulo, TextoDeErro(texto), QMessageBox::Critical);
}
