// SPDX-License-Identifier: MIT
#include "tela.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

void MantemNaTela(QWidget *janela) {
    const QScreen *tela = QGuiApplication::screenAt(janela->pos());
    if (!tela) tela = janela->screen();
    const QRect area = tela->availableGeometry();
    const QRect moldura = janela->frameGeometry();
    const int x = std::max(area.left(), std::min(moldura.left(), area.right() + 1 - moldura.width()));
    const int y = std::max(area.top(), std::min(moldura.top(), area.bottom() + 1 - moldura.height()));
    if (x != moldura.left() || y != moldura.top()) janela->move(x, y);
}
