// SPDX-License-Identifier: MIT
// Editing the fields as a desktop user does: keys with the texts the X11
// platform really gives them, and pastes and typing at each field's limit
// with whole characters, line breaks, tabs and right-to-left text.
#include "janela.h"
#include "limite.h"

#include <QClipboard>
#include <QMenu>

namespace {

// Keys as X11 delivers them, read once under Xvfb with xdotool from the
// events a QLineEdit received: Delete carries DEL (U+007F) with or without
// Shift and Ctrl, Ctrl+H and Ctrl+Backspace carry a backspace (U+0008), the
// moving keys carry no text. QTest alone would send Delete with none.
struct TeclaReal {
    Qt::Key tecla;
    Qt::KeyboardModifiers modificadores;
    QString texto;
};

const QString kDel = QString(QChar(0x7F));
const QString kRetrocesso = QString(QChar(0x08));
const QString kEmoji = QString::fromUtf8("\xF0\x9F\x98\x80");

void Envia(QWidget *destino, const TeclaReal &tecla) {
    QTest::sendKeyEvent(QTest::Press, destino, tecla.tecla, tecla.texto, tecla.modificadores);
    QTest::sendKeyEvent(QTest::Release, destino, tecla.tecla, tecla.texto, tecla.modificadores);
}

}  // namespace

Q_DECLARE_METATYPE(TeclaReal)

class EdicaoJanelaTest : public TesteDaJanela {
    Q_OBJECT

private:
    // Shows the field's page and gives the field the focus.
    QLineEdit *Foca(const QString &nome) {
        QLineEdit *campo = t->Campo(qPrintable(nome));
        if (!campo->isVisible()) Clica(t->Botao("BitBtn2"));
        campo->setFocus(Qt::TabFocusReason);
        return campo;
    }
    QList<CaixaLida> Verifica() { return leitor.Durante([&] { Clica(t->Botao("BitBtn4")); }); }
    QList<CaixaLida> SaiDoCampo() { return leitor.Durante([&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }); }

private slots:
    void init() { Abre(); }

    void keysDoWhatTheyDoOnTheDesktop_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<TeclaReal>("tecla");
        QTest::addColumn<QString>("depois");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("copiado");
        const auto nada = Qt::NoModifier;
        const TeclaReal del{Qt::Key_Delete, nada, kDel};
        const TeclaReal shiftDel{Qt::Key_Delete, Qt::ShiftModifier, kDel};
        const TeclaReal ctrlDel{Qt::Key_Delete, Qt::ControlModifier, kDel};
        const TeclaReal ctrlH{Qt::Key_H, Qt::ControlModifier, kRetrocesso};
        const TeclaReal ctrlRetrocesso{Qt::Key_Backspace, Qt::ControlModifier, kRetrocesso};
        const TeclaReal retrocesso{Qt::Key_Backspace, nada, kRetrocesso};
        const TeclaReal home{Qt::Key_Home, nada, {}}, end{Qt::Key_End, nada, {}};
        const TeclaReal esquerda{Qt::Key_Left, nada, {}}, direita{Qt::Key_Right, nada, {}};
        const TeclaReal letra{Qt::Key_A, nada, "a"}, digito{Qt::Key_5, nada, "5"};
        // Each field holds "12 34" less what its limit keeps out, as below,
        // with the cursor after "12" and "2" selected for Shift+Delete only.
        struct Campo {
            const char *nome;
            QString texto;
            bool filtra;  // a part field: only digits and backspace are typed
        };
        const Campo campos[] = {{"Ecns", "1234", true}, {"EanoRegistro", "1234", true}, {"EvMatricula", "1234", false}};
        for (const Campo &c : campos) {
            const auto linha = [&](const char *nome) -> QTestData & { return QTest::addRow("%s %s", c.nome, nome) << QString(c.nome); };
            linha("Delete") << del << "124" << 2 << QString();
            linha("Shift+Delete cuts") << shiftDel << "134" << 1 << "2";
            linha("Ctrl+Delete") << ctrlDel << "12" << 2 << QString();
            linha("Ctrl+H") << ctrlH << "134" << 1 << QString();
            linha("Backspace") << retrocesso << "134" << 1 << QString();
            // On Windows Ctrl+Backspace types DEL, which a part field discards.
            linha("Ctrl+Backspace") << ctrlRetrocesso << (c.filtra ? "1234" : "34") << (c.filtra ? 2 : 0) << QString();
            linha("Home") << home << c.texto << 0 << QString();
            linha("End") << end << c.texto << 4 << QString();
            linha("Left") << esquerda << c.texto << 1 << QString();
            linha("Right") << direita << c.texto << 3 << QString();
            linha("letter") << letra << (c.filtra ? "1234" : "12a34") << (c.filtra ? 2 : 3) << QString();
            // The year is full at four: a fifth digit does not go in.
            const bool cheio = QString(c.nome) == "EanoRegistro";
            linha("digit") << digito << (cheio ? "1234" : "12534") << (cheio ? 2 : 3) << QString();
        }
    }
    void keysDoWhatTheyDoOnTheDesktop() {
        QFETCH(QString, campo);
        QFETCH(TeclaReal, tecla);
        QFETCH(QString, depois);
        QFETCH(int, cursor);
        QFETCH(QString, copiado);
        QLineEdit *destino = Foca(campo);
        destino->setText("1234");
        QGuiApplication::clipboard()->setText("antes");
        if (tecla.tecla == Qt::Key_Delete && tecla.modificadores == Qt::ShiftModifier) destino->setSelection(1, 1);
        else destino->setCursorPosition(2);
        Envia(destino, tecla);
        QCOMPARE(destino->text(), depois);
        QCOMPARE(destino->cursorPosition(), cursor);
        QCOMPARE(QGuiApplication::clipboard()->text(), copiado.isEmpty() ? QString("antes") : copiado);
    }

    void editsKeepWholeCharactersOnOneLineWithinTheLimit_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("antes");     // put in by the program
        QTest::addColumn<int>("selecionados");  // the last characters, selected before the edit
        QTest::addColumn<QString>("colado");    // pasted; typed as one key when it starts with "key:"
        QTest::addColumn<QString>("depois");
        const QString d29(29, u'1'), d28(28, u'1');
        QTest::newRow("emoji into the 30th place") << "EvMatricula" << d29 << 0 << kEmoji << d29 + kEmoji;
        QTest::newRow("emoji typed into the 30th place") << "EvMatricula" << d29 << 0 << "key:" + kEmoji << d29 + kEmoji;
        QTest::newRow("only one of two emoji fits") << "EvMatricula" << d29 << 0 << kEmoji + kEmoji << d29 + kEmoji;
        QTest::newRow("emoji counts once") << "EvMatricula" << d28 + kEmoji << 0 << "key:9" << d28 + kEmoji + "9";
        QTest::newRow("full with an emoji") << "EvMatricula" << d28 + kEmoji + "9" << 0 << "key:9" << d28 + kEmoji + "9";
        QTest::newRow("combining mark is a character") << "EvMatricula" << d29 << 0 << QString("e\u0301") << d29 + "e";
        QTest::newRow("emoji in a part field") << "Ecns" << "" << 0 << "12345" + kEmoji << "12345" + kEmoji;
        QTest::newRow("emoji past a part's width") << "Ecns" << "" << 0 << "123456" + kEmoji << "123456";
        QTest::newRow("lone surrogate dropped") << "EvMatricula" << "" << 0 << "1" + QString(QChar(0xD83D)) + "2" << "12";
        QTest::newRow("line feed ends the paste") << "EvMatricula" << "" << 0 << "12345\n67890" << "12345";
        QTest::newRow("CRLF ends the paste") << "Ecns" << "" << 0 << "12\r\n34" << "12";
        QTest::newRow("paste starting with a line break") << "EvMatricula" << "9" << 0 << "\n12" << "9";
        QTest::newRow("tab stays") << "EvMatricula" << "" << 0 << "1\t2" << "1\t2";
        QTest::newRow("right-to-left text") << "Ecns" << "" << 0 << QString("שלום") << QString("שלום");
        QTest::newRow("over the limit, all replaced") << "EanoRegistro" << "20100" << 5 << "123456" << "1234";
        QTest::newRow("over the limit, last replaced") << "EanoRegistro" << "20100" << 1 << "key:7" << "2010";
        QTest::newRow("over the limit, typed at the end") << "EanoRegistro" << "20100" << 0 << "key:7" << "20100";
        QTest::newRow("at the limit, one replaced") << "EanoRegistro" << "2010" << 1 << "key:7" << "2017";
    }
    void editsKeepWholeCharactersOnOneLineWithinTheLimit() {
        QFETCH(QString, campo);
        QFETCH(QString, antes);
        QFETCH(int, selecionados);
        QFETCH(QString, colado);
        QFETCH(QString, depois);
        QLineEdit *destino = Foca(campo);
        LimiteDeComprimento::PoeTexto(destino, antes);
        destino->end(false);
        for (int i = 0; i < selecionados; ++i) destino->cursorBackward(true);
        if (colado.startsWith("key:")) {
            QTest::sendKeyEvent(QTest::Click, destino, Qt::Key_unknown, colado.mid(4), Qt::NoModifier);
        } else {
            QGuiApplication::clipboard()->setText(colado);
            // Shift+Insert pastes in every field; Ctrl+V is a control
            // character the part fields discard.
            QTest::keyClick(destino, Qt::Key_Insert, Qt::ShiftModifier);
        }
        QCOMPARE(destino->text(), depois);
    }

    void theErrorBoxNamesWhatWasPastedWhole_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("colado");
        QTest::addColumn<QString>("texto");
        const QString d29(29, u'1');
        QTest::newRow("emoji in EvMatricula") << "EvMatricula" << d29 + kEmoji
                                              << "'" + kEmoji + "' is not a valid integer value.";
        QTest::newRow("emoji in Ecns") << "Ecns" << "12345" + kEmoji << "'12345" + kEmoji + "' is not a valid integer value.";
        QTest::newRow("tab drawn as its picture") << "EvMatricula" << d29 + "\t" << QString("'\u2409' is not a valid integer value.");
        QTest::newRow("right-to-left text isolated")
            << "Ecns" << QString("שלום") << QString("\u200E'\u2068שלום\u2069' is not a valid integer value.");
        QTest::newRow("Arabic digits isolated")
            << "Ecns" << QString("١٢") << QString("\u200E'\u2068١٢\u2069' is not a valid integer value.");
    }
    void theErrorBoxNamesWhatWasPastedWhole() {
        QFETCH(QString, campo);
        QFETCH(QString, colado);
        QFETCH(QString, texto);
        QLineEdit *destino = Foca(campo);
        QGuiApplication::clipboard()->setText(colado);
        QTest::keyClick(destino, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(destino->text(), colado);
        const QList<CaixaLida> caixas = campo == "EvMatricula" ? Verifica() : SaiDoCampo();
        QCOMPARE(caixas.size(), 1);
        QCOMPARE(caixas[0].texto, texto);
        QCOMPARE(caixas[0].icone, QMessageBox::Critical);
        // The sentence reads left to right whatever it names.
        QVERIFY(!caixas[0].texto.isRightToLeft());
        QCOMPARE(destino->text(), colado);
    }

    void contextMenusSpeakPortuguese_data() {
        QTest::addColumn<QString>("campo");
        QTest::newRow("verification field") << "EvMatricula";
        QTest::newRow("part field") << "Ecns";
    }
    void contextMenusSpeakPortuguese() {
        QFETCH(QString, campo);
        QLineEdit *destino = Foca(campo);
        destino->setText("12");
        QContextMenuEvent evento(QContextMenuEvent::Keyboard, destino->rect().center(),
                                 destino->mapToGlobal(destino->rect().center()));
        QApplication::sendEvent(destino, &evento);
        QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QStringList itens;
        for (QAction *acao : menu->actions())
            if (!acao->isSeparator()) itens << acao->text().remove(u'&').section(u'\t', 0, 0);
        menu->close();
        QCOMPARE(itens, QStringList({"Desfazer", "Refazer", "Recortar", "Copiar", "Colar", "Excluir", "Selecionar tudo"}));
    }
};

QTEST_MAIN(EdicaoJanelaTest)
#include "edicao_janela_test.moc"
