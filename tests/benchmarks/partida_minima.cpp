// SPDX-License-Identifier: MIT
// The yardsticks: a Qt Widgets program that only shows an empty main window
// of Quilmera's size, and (built with COM_ROTULO) the same window with one
// line of text, which is what starting the fonts costs any program that
// shows words. Both carry the same first-frame probe as Quilmera's entry.
#include "primeiro_quadro.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    QWidget janela;
    janela.setWindowTitle(QStringLiteral("Quilmera"));
    janela.move(172, 118);
    janela.resize(632, 441);
#ifdef COM_ROTULO
    QLabel rotulo(QStringLiteral("Quilmera"), &janela);
    rotulo.move(10, 10);
#endif
    new PrimeiroQuadro(&janela);
    janela.show();
    return application.exec();
}
