// SPDX-License-Identifier: MIT
// What a screen reader gets from the window: a name for every control that
// takes the focus, the result texts and the boxes' texts. (The offscreen
// platform has no accessibility bridge, so the change events the window
// sends for a screen reader to speak cannot be seen here.)
#include "janela.h"

#include <QAccessible>
#include <QLabel>

namespace {

// The accessible name of every focusable control in the tree below `raiz`.
void Nomes(QAccessibleInterface *raiz, QMap<QString, QString> &nomes) {
    for (int i = 0; i < raiz->childCount(); ++i) {
        QAccessibleInterface *filho = raiz->child(i);
        if (!filho) continue;
        auto *controle = qobject_cast<QWidget *>(filho->object());
        if (controle && controle->isVisible() && (controle->focusPolicy() & Qt::TabFocus) == Qt::TabFocus)
            nomes[controle->objectName()] = filho->text(QAccessible::Name);
        Nomes(filho, nomes);
    }
}

// Every text the tree below `raiz` offers.
void Textos(QAccessibleInterface *raiz, QStringList &textos) {
    textos << raiz->text(QAccessible::Name);
    for (int i = 0; i < raiz->childCount(); ++i)
        if (QAccessibleInterface *filho = raiz->child(i)) Textos(filho, textos);
}

}  // namespace

class AcessibilidadeJanelaTest : public TesteDaJanela {
    Q_OBJECT

private:
    QMap<QString, QString> NomesDaJanela() {
        QMap<QString, QString> nomes;
        Nomes(QAccessible::queryAccessibleInterface(t->janela.get()), nomes);
        return nomes;
    }
    QString Nome(const char *controle) {
        return QAccessible::queryAccessibleInterface(t->Controle(controle))->text(QAccessible::Name);
    }

private slots:
    void init() { Abre(); }

    void everyFocusableControlOfBothPagesHasAName() {
        const QMap<QString, QString> validar = {
            {"BitBtn3", "Sair"},
            {"EvMatricula", "Matrícula"},
            {"EvDigitoVerificador", "Dígitos verificadores"},
            {"BitBtn4", "Verificar"},
            {"BitBtn2", "Gerar número de matrícula"},
        };
        QCOMPARE(NomesDaJanela(), validar);

        Clica(t->Botao("BitBtn2"));
        const QMap<QString, QString> principal = {
            {"Memo1", "Glossário"},
            {"Button1", "Gerar número de matrícula"},
            {"Button2", "Copiar para área de transferência"},
            {"Button3", "Limpar dados"},
            {"Button5", "Sair"},
            {"BitBtn1", "Validar número de matrícula"},
            {"Ecns", "Identificação da Serventia (CNS)"},
            {"Eacervo", "Acervo"},
            {"EAtribuicao", "Atribuição"},
            {"EanoRegistro", "Ano do registro"},
            {"EtipoLivro", "Tipo do livro"},
            {"EnumeroLivro", "Número do livro"},
            {"EnumeroFolha", "Número da folha"},
            {"EnumeroTermo", "Número do termo"},
        };
        QCOMPARE(NomesDaJanela(), principal);
    }

    void theWindowIsAFrameWithItsTitle() {
        QAccessibleInterface *janela = QAccessible::queryAccessibleInterface(t->janela.get());
        QCOMPARE(janela->role(), QAccessible::Window);
        QCOMPARE(janela->text(QAccessible::Name), QString("Quilmera"));
    }

    void resultsAndBoxesAreReadable() {
        t->Campo("EvMatricula")->setText("123456015520101000010010000001");
        t->Campo("EvDigitoVerificador")->setText("41");
        Clica(t->Botao("BitBtn4"));
        QCOMPARE(Nome("Panel6"), QString("Válido."));

        Clica(t->Botao("BitBtn2"));
        t->Preenche(kPartesDoExemplo);
        Clica(t->Botao("Button1"));
        QCOMPARE(Nome("Label9"), kNumeroDoExemplo);

        QStringList lidos;
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(QApplication::activeModalWidget());
            Textos(QAccessible::queryAccessibleInterface(QApplication::activeModalWidget()), lidos);
        });
        const QList<CaixaLida> caixas = leitor.Durante([&] { Clica(t->Botao("Button2")); });
        QCOMPARE(caixas.size(), 1);
        QVERIFY2(lidos.contains(caixas[0].texto), qPrintable(lidos.join(" | ")));
    }
};

QTEST_MAIN(AcessibilidadeJanelaTest)
#include "acessibilidade_janela_test.moc"
