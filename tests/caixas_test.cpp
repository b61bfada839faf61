// SPDX-License-Identifier: MIT
// The application title that every box carries, as a pure function of the
// executable's path.
#include "caixas.h"

#include <QTest>

// Runs TituloAplicacao over a table of paths: the title is the file name up to its first dot, its
// first letter kept as it is and the others lowered.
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
        // The dot belongs to a folder, so it must not cut anything.
        QTest::newRow("dot in folder") << "/opt/v1.2/QuilMera" << "Quilmera";
        QTest::newRow("accented") << "/opt/ÁGUA" << "Água";
        // Nothing stands before the first dot, so the title is empty.
        QTest::newRow("starts with dot") << "/opt/.quilmera" << "";
    }
    void titleComesFromTheFileName() {
        QFETCH(QString, caminho);
        QFETCH(QString, titulo);
        QCOMPARE(TituloAplicacao(caminho), titulo);
    }
};

QTEST_MAIN(TituloAplicacaoTest)
#include "caixas_test.moc"
