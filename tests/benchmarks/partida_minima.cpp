// The yardstick: a Qt Widgets program that only shows an empty main window
// of Quilmera's size, with the same first-frame probe.
#include "primeiro_quadro.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    QWidget janela;
    janela.setWindowTitle(QStringLiteral("Quilmera"));
    janela.move(172, 118);
    janela.resize(632, 441);
    new PrimeiroQuadro(&janela);
    janela.show();
    return application.exec();
}
