// SPDX-License-Identifier: MIT
// The application title that every box carries, and the full stop the error
// box adds, as pure functions of their texts.
#include "caixas.h"

#include <QTest>

class TituloAplicacaoTest : public QObject {
    Q_OBJECT

private slots:
    void titleComesFromTheFileName_data() {
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("plain") << "/usr/bin/Quilmera" << "Quilmera";
        QTest::newRow("Windows name") << "C:/Cartorio/QUILMERA.EXE" << "Quilmera";
        QTest::newRow("lower case kept first") << "/opt/quilmera" << "quilmera";
        QTest::newRow("cut at first dot") << "/opt/Quilmera.v2.bin" << "Quilmera";
        QTest::newRow("dot in folder") << "/opt/v1.2/QuilMera" << "Quilmera";
        QTest::newRow("accented") << "/opt/ÁGUA" << "Água";
        QTest::newRow("starts with dot") << "/opt/.quilmera" << "";
    }
    void titleComesFromTheFileName() {
        QFETCH(QString, caminho);
        QFETCH(QString, titulo);
        QCOMPARE(TituloAplicacao(caminho), titulo);
    }

    void errorTextGetsAFullStopAfterCharactersSortingAfterIt_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mostrado");
        QTest::newRow("letter") << "'x' is not a valid integer value" << "'x' is not a valid integer value.";
        QTest::newRow("full stop") << "Pronto." << "Pronto.";
        QTest::newRow("comma") << "a," << "a,";
        QTest::newRow("slash") << "a/" << "a/.";
        QTest::newRow("empty") << "" << "";
    }
    void errorTextGetsAFullStopAfterCharactersSortingAfterIt() {
        QFETCH(QString, texto);
        QFETCH(QString, mostrado);
        QCOMPARE(TextoDeErro(texto), mostrado);
    }
};

QTEST_MAIN(TituloAplicacaoTest)
#include "caixas_test.moc"
