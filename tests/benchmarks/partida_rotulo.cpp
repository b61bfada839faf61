// A second yardstick: the minimal window with one line of text in it, which
// is what initialising the fonts costs any program that shows words.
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
    QLabel rotulo(QStringLiteral("Quilmera"), &janela);
    rotulo.move(10, 10);
    new PrimeiroQuadro(&janela);
    janela.show();
    return application.exec();
}
