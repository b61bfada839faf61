// SPDX-License-Identifier: MIT
// The window as it opens, its frame and header, the verification page, and
// how the program ends.
#include "janela.h"
#include "limite.h"

#include <QClipboard>
#include <QFontInfo>
#include <QLabel>
#include <QStackedWidget>
#include <algorithm>

// Drives the window with keys and clicks and checks what its user would see: the opening state,
// the outcome of a verification, the limits on input, the layout, the fonts and the ways to end
// the program. QTest calls init before each test function and each row of its table, and a slot
// ending in _data fills the table for the slot of the same name. Most input goes through Digita
// and Verifica; leitor gives back the message boxes met during a click, and the tests then compare
// those, the fields and the result in Panel6.
class VerificacaoJanelaTest : public TesteDaJanela {
    Q_OBJECT

private:
    // Types key by key so that the field's length limit applies as it does to a user; setText
    // would pass it by, as textTheProgramPutsIsNotCutByTheLimit shows. It doesn't clear the field.
    // Focus that arrives by Tab makes a QLineEdit select its text, but a field that already has
    // focus gets no such selection, so callers clear it first where old text matters.
    void Digita(const char *campo, const QString &texto) {
        QLineEdit *destino = t->Campo(campo);
        destino->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(destino, texto);
    }
    // Empties both fields first, so that calls in a row within one test don't add to each other,
    // and leaves Panel6 to the program. An empty list means that the click brought up no box. The
    // texts are typed, so a matricula past 30 characters or a digito past 2 would arrive cut.
    QList<CaixaLida> Verifica(const QString &matricula, const QString &digito) {
        t->Campo("EvMatricula")->clear();
        t->Campo("EvDigitoVerificador")->clear();
        Digita("EvMatricula", matricula);
        Digita("EvDigitoVerificador", digito);
        return leitor.Durante([&] { Clica(t->Botao("BitBtn4")); });
    }
    QLabel *Resultado() const { return t->Controle<QLabel>("Panel6"); }
    // A label draws its text in the WindowText role, so this is the colour of the words and not of
    // the panel behind them.
    QColor CorDoResultado() const { return Resultado()->palette().color(QPalette::WindowText); }

private slots:
    // tooShortBeforeAnyResultLeavesThePanelHidden counts on starting here with no result shown
    // yet.
    void init() { Abre(); }

    void opensOnTheVerificationPageWithFocusOnSair() {
        QCOMPARE(t->Controle<QStackedWidget>("Notebook1")->currentWidget()->objectName(), QString("validar"));
        // Focus settles through the event loop once the window is active, so this waits for it
        // instead of comparing at once.
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), QString("BitBtn3"));
        QCOMPARE(t->janela->windowTitle(), QString("Quilmera"));
        QVERIFY(!Resultado()->isVisible());
        QCOMPARE(Resultado()->text(), QString());
        QCOMPARE(t->Campo("EvMatricula")->text(), QString());
        QCOMPARE(t->Campo("EvDigitoVerificador")->text(), QString());
    }

    // The name is noted before each Tab, so the six entries cover five controls and the return to
    // BitBtn3, which proves that the order closes into a ring.
    void tabFollowsTheDesignOrder() {
        QStringList ordem;
        for (int i = 0; i < 6; ++i) {
            ordem << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(ordem, QStringList({"BitBtn3", "EvMatricula", "EvDigitoVerificador", "BitBtn4", "BitBtn2", "BitBtn3"}));
    }

    // Qt has separate codes for the main Enter (Key_Return) and the keypad's (Key_Enter), so each
    // needs its own row.
    void keysOnSairEndTheProgram_data() {
        QTest::addColumn<int>("tecla");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void keysOnSairEndTheProgram() {
        QFETCH(int, tecla);
        // The key below goes to whichever widget has focus, so it must not be sent before BitBtn3
        // has it.
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), QString("BitBtn3"));
        QVERIFY(EncerraOPrograma([tecla] { QTest::keyClick(QApplication::focusWidget(), Qt::Key(tecla)); }));
        QVERIFY(!t->janela->isVisible());
        QVERIFY(leitor.lidas.isEmpty());
    }

    void closeBoxEndsTheProgramAsSairDoes() {
        // Goes through the window's close event, not through the button, and must end the same
        // way: window hidden and no box shown.
        QVERIFY(EncerraOPrograma([this] { t->janela->close(); }));
        QVERIFY(!t->janela->isVisible());
        QVERIFY(leitor.lidas.isEmpty());
    }

    void clickOnSairEndsTheProgram() {
        QVERIFY(EncerraOPrograma([this] { Clica(t->Botao("BitBtn3")); }));
        QVERIFY(!t->janela->isVisible());
    }

    // The check is compared as text, with its two characters exactly as typed. For this matricula
    // of 30 digits it is "41", so "4" and "4 " both fail; for thirty zeros it is "00", and "0"
    // fails though its number is the same.
    void verificationShowsTheOutcome_data() {
        QTest::addColumn<QString>("matricula");
        QTest::addColumn<QString>("digito");
        QTest::addColumn<QString>("legenda");
        QTest::addColumn<QColor>("cor");
        const QColor azul(0, 128, 255), marrom(128, 0, 0);
        const QString entrada = "123456015520101000010010000001";
        QTest::newRow("valid") << entrada << "41" << QString("Válido.") << azul;
        QTest::newRow("swapped") << entrada << "14" << QString("Não identificado.") << marrom;
        QTest::newRow("one digit") << entrada << "4" << QString("Não identificado.") << marrom;
        QTest::newRow("blank not trimmed") << entrada << "4 " << QString("Não identificado.") << marrom;
        QTest::newRow("empty check") << entrada << "" << QString("Não identificado.") << marrom;
        QTest::newRow("zeros") << QString(30, u'0') << "00" << QString("Válido.") << azul;
        QTest::newRow("zero unpadded") << QString(30, u'0') << "0" << QString("Não identificado.") << marrom;
    }
    void verificationShowsTheOutcome() {
        QFETCH(QString, matricula);
        QFETCH(QString, digito);
        QFETCH(QString, legenda);
        QFETCH(QColor, cor);
        // A wrong or even empty check is an outcome for the panel, not an error, so no row may
        // bring up a box.
        QVERIFY(Verifica(matricula, digito).isEmpty());
        QVERIFY(Resultado()->isVisible());
        QCOMPARE(Resultado()->text(), legenda);
        QCOMPARE(CorDoResultado(), cor);
        QCOMPARE(Resultado()->alignment(), Qt::AlignCenter);
        // Both fields keep what was typed, unlike after a matricula that is too short.
        QCOMPARE(t->Campo("EvMatricula")->text(), matricula);
        QCOMPARE(t->Campo("EvDigitoVerificador")->text(), digito);
    }

    void resultTurnsBetweenValidAndNotIdentified() {
        const QString entrada = "123456015520101000010010000001";
        Verifica(entrada, "41");
        QCOMPARE(Resultado()->text(), QString("Válido."));
        // The same input again must give the same answer: the result is set from the input, not
        // switched over at each click.
        Verifica(entrada, "41");
        QCOMPARE(Resultado()->text(), QString("Válido."));
        QCOMPARE(CorDoResultado(), QColor(0, 128, 255));
        // One digit away from the right check. Text and colour must change together, both here and
        // on the way back.
        Verifica(entrada, "40");
        QCOMPARE(Resultado()->text(), QString("Não identificado."));
        QCOMPARE(CorDoResultado(), QColor(128, 0, 0));
        Verifica(entrada, "41");
        QCOMPARE(Resultado()->text(), QString("Válido."));
        QCOMPARE(CorDoResultado(), QColor(0, 128, 255));
    }

    void tooShortAsksThenEmptiesBothFieldsAndKeepsTheResult() {
        // Leaves a valid result on the panel, so that the checks at the end can tell that the
        // refused entry didn't touch it. That entry has 29 characters, one short of the 30 needed.
        Verifica(QString(30, u'0'), "00");
        const QList<CaixaLida> caixas = Verifica("12345601552010100001001000000", "41");
        QCOMPARE(caixas.size(), 1);
        QCOMPARE(caixas[0].titulo, QString("Quilmera"));
        QCOMPARE(caixas[0].texto, QString("Preencha a matrícula corretamente"));
        QCOMPARE(caixas[0].icone, QMessageBox::NoIcon);
        QCOMPARE(caixas[0].botoes, QStringList{"OK"});
        // The box comes first: the fields still hold what was typed.
        QCOMPARE(caixas[0].campos["EvMatricula"], QString("12345601552010100001001000000"));
        QCOMPARE(caixas[0].campos["EvDigitoVerificador"], QString("41"));
        // Both fields are emptied, though the check itself had its full two characters.
        QCOMPARE(t->Campo("EvMatricula")->text(), QString());
        QCOMPARE(t->Campo("EvDigitoVerificador")->text(), QString());
        QVERIFY(Resultado()->isVisible());
        QCOMPARE(Resultado()->text(), QString("Válido."));
        QCOMPARE(CorDoResultado(), QColor(0, 128, 255));
    }

    // An empty matricula counts as too short. With no earlier verification there is no result to
    // keep, so the panel must stay hidden rather than appear blank.
    void tooShortBeforeAnyResultLeavesThePanelHidden() {
        const QList<CaixaLida> caixas = Verifica("", "12");
        QCOMPARE(caixas.size(), 1);
        QCOMPARE(caixas[0].texto, QString("Preencha a matrícula corretamente"));
        QVERIFY(!Resultado()->isVisible());
        QCOMPARE(t->Campo("EvDigitoVerificador")->text(), QString());
    }

    void nonDigitShowsTheErrorBoxAndChangesNothing() {
        // Puts "Não identificado." on the panel first; had the refused entry been judged or the
        // panel reset, the comparison below would show it.
        Verifica("123456015520101000010010000001", "14");
        // Has 30 characters, so it passes the length check and fails on its content. Of its two
        // non-digits the box names the blank at place 12, not the "a" at place 3: the last one is
        // reported, as with "<b>x" in pastedMarkupIsShownAsPlainText.
        const QString entrada = "12a45678901 345678901234567890";
        const QList<CaixaLida> caixas = Verifica(entrada, "41");
        QCOMPARE(caixas.size(), 1);
        QCOMPARE(caixas[0].titulo, QString("Quilmera"));
        QCOMPARE(caixas[0].texto, QString("' ' is not a valid integer value."));
        QCOMPARE(caixas[0].icone, QMessageBox::Critical);
        QCOMPARE(caixas[0].botoes, QStringList{"OK"});
        // Unlike the box for a short matricula, this one leaves both fields as typed, so the user
        // can mend the entry.
        QCOMPARE(t->Campo("EvMatricula")->text(), entrada);
        QCOMPARE(t->Campo("EvDigitoVerificador")->text(), QString("41"));
        QCOMPARE(Resultado()->text(), QString("Não identificado."));
        QCOMPARE(CorDoResultado(), QColor(128, 0, 0));
        // The window is still in use: the next verification answers.
        QVERIFY(Verifica("123456015520101000010010000001", "41").isEmpty());
        QCOMPARE(Resultado()->text(), QString("Válido."));
    }

    void pastedMarkupIsShownAsPlainText() {
        // 26 digits and 4 characters make the 30 that pass the length check. The check field is
        // empty, yet the box is about the matricula.
        const QString entrada = QString(26, u'1') + "<b>x";
        const QList<CaixaLida> caixas = Verifica(entrada, "");
        QCOMPARE(caixas.size(), 1);
        QCOMPARE(caixas[0].texto, QString("'x' is not a valid integer value."));
        t->Campo("EvMatricula")->clear();
        QGuiApplication::clipboard()->setText(QString(29, u'1') + "<");
        t->Campo("EvMatricula")->setFocus();
        QTest::keyClick(t->Campo("EvMatricula"), Qt::Key_V, Qt::ControlModifier);
        // Clicks directly because Verifica would clear the pasted text and type in its place.
        const QList<CaixaLida> colada = leitor.Durante([&] { Clica(t->Botao("BitBtn4")); });
        QCOMPARE(colada.size(), 1);
        QCOMPARE(colada[0].texto, QString("'<' is not a valid integer value."));
    }

    void lengthLimitsBindTypingAndPasting() {
        // One key too many in each field: the 31st digit and the third are dropped, and what came
        // before them stays.
        Digita("EvMatricula", QString(31, u'7'));
        QCOMPARE(t->Campo("EvMatricula")->text(), QString(30, u'7'));
        Digita("EvDigitoVerificador", "123");
        QCOMPARE(t->Campo("EvDigitoVerificador")->text(), QString("12"));

        t->Campo("EvMatricula")->clear();
        Digita("EvMatricula", QString(28, u'1'));
        // With 28 of 30 places taken, "234" goes in as "23"; the second paste finds the field full
        // and changes nothing. The clipboard keeps "234" for all three pastes.
        QGuiApplication::clipboard()->setText("234");
        QTest::keyClick(t->Campo("EvMatricula"), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(t->Campo("EvMatricula")->text(), QString(28, u'1') + "23");
        QTest::keyClick(t->Campo("EvMatricula"), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(t->Campo("EvMatricula")->text(), QString(28, u'1') + "23");
        // A paste in the middle keeps what fits, at the cursor.
        QTest::keyClick(t->Campo("EvMatricula"), Qt::Key_Backspace);
        // Backspace has left 29 characters, so one place is free. Pasting at the start puts in
        // just "2", ahead of the 28 ones, and the "2" at the end isn't pushed out.
        QTest::keyClick(t->Campo("EvMatricula"), Qt::Key_Home);
        QTest::keyClick(t->Campo("EvMatricula"), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(t->Campo("EvMatricula")->text(), "2" + QString(28, u'1') + "2");
    }

    // The limit of 2 binds the user's input, not setText. QLineEdit's own maxLength would cut
    // "12345" to "12" here, so it can't replace the present limit. Code that reads the field can't
    // take two characters as its upper bound either.
    void textTheProgramPutsIsNotCutByTheLimit() {
        QLineEdit *campo = t->Campo("EvDigitoVerificador");
        campo->setText("12345");
        QCOMPARE(campo->text(), QString("12345"));
        campo->setFocus();
        QTest::keyClick(campo, Qt::Key_End);
        QTest::keyClick(campo, Qt::Key_6);
        QCOMPARE(campo->text(), QString("12345"));
        // Deleting is allowed above the limit, but 4 characters are still more than 2, so the next
        // key is refused as well.
        QTest::keyClick(campo, Qt::Key_Backspace);
        QCOMPARE(campo->text(), QString("1234"));
        QTest::keyClick(campo, Qt::Key_6);
        QCOMPARE(campo->text(), QString("1234"));
    }

    // Each rectangle is x, y, width and height, counted from the corner of the control's parent.
    // Rows with different parents therefore can't be compared: Panel2 starts at y 100, while
    // Notebook1 with the same size starts at 0. The heights of Panel1 and Panel2, 100 and 341, add
    // up to the window's 441.
    void controlsStandWhereTheDesignPutsThem_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QRect>("geometria");
        QTest::newRow("Panel1") << "Panel1" << QRect(0, 0, 632, 100);
        QTest::newRow("Panel2") << "Panel2" << QRect(0, 100, 632, 341);
        QTest::newRow("Notebook1") << "Notebook1" << QRect(0, 0, 632, 341);
        QTest::newRow("Image1") << "Image1" << QRect(10, 11, 169, 81);
        QTest::newRow("BitBtn3") << "BitBtn3" << QRect(548, 296, 75, 25);
        QTest::newRow("BitBtn2") << "BitBtn2" << QRect(9, 296, 141, 25);
        QTest::newRow("Panel5") << "Panel5" << QRect(148, 106, 339, 49);
        QTest::newRow("EvMatricula") << "EvMatricula" << QRect(11, 20, 190, 21);
        QTest::newRow("EvDigitoVerificador") << "EvDigitoVerificador" << QRect(210, 20, 20, 21);
        QTest::newRow("BitBtn4") << "BitBtn4" << QRect(254, 17, 75, 25);
        QTest::newRow("Panel6") << "Panel6" << QRect(119, 160, 391, 41);
    }
    void controlsStandWhereTheDesignPutsThem() {
        QFETCH(QString, nome);
        QFETCH(QRect, geometria);
        QCOMPARE(t->janela->findChild<QWidget *>(nome)->geometry(), geometria);
    }

    void headerShowsTheBodyTheTitleAndTheEmblem() {
        QCOMPARE(t->janela->size(), QSize(632, 441));
        QCOMPARE(t->Controle<QLabel>("Label10")->text(), QString("Orvendal"));
        QCOMPARE(t->Controle<QLabel>("Label10")->pos(), QPoint(150, 6));
        QCOMPARE(t->Controle<QLabel>("Label11")->text(), QString("Quilmera"));
        QCOMPARE(t->Controle<QLabel>("Label11")->pos(), QPoint(151, 46));
        QCOMPARE(t->Controle<QLabel>("Label12")->text(), QString("Matrícula"));
        QCOMPARE(t->Controle<QLabel>("Label12")->pos(), QPoint(13, 5));
        QCOMPARE(t->Botao("BitBtn3")->text(), QString("Sair"));
        QCOMPARE(t->Botao("BitBtn4")->text(), QString("Verificar"));
        QCOMPARE(t->Botao("BitBtn4")->palette().color(QPalette::ButtonText), QColor(0, 0, 0));
        const QPixmap emblema = t->Controle<QLabel>("Image1")->pixmap();
        // Measured in device-independent pixels, so a screen with a higher pixel ratio gives the
        // same numbers. The emblem is smaller than the 169 by 81 of Image1; aligned to the top
        // left and unscaled, it keeps its size and leaves the rest of the label free.
        QCOMPARE(emblema.deviceIndependentSize().toSize(), QSize(134, 64));
        QCOMPARE(t->Controle<QLabel>("Image1")->alignment() & (Qt::AlignLeft | Qt::AlignTop), Qt::AlignLeft | Qt::AlignTop);
        QVERIFY(!t->Controle<QLabel>("Image1")->hasScaledContents());
        QCOMPARE(t->Controle("Panel1")->palette().color(QPalette::Window), QColor(255, 255, 255));
        // A child widget doesn't paint its Window colour unless this is on, so the white in the
        // palette alone wouldn't prove a white header.
        QVERIFY(t->Controle("Panel1")->autoFillBackground());
        QVERIFY(!t->janela->windowIcon().isNull());
        // The window carries the icon in each desktop size up to 256 pixels.
        QList<QSize> tamanhos = t->janela->windowIcon().availableSizes();
        // Sorted so that the comparison doesn't hang on the order in which the icon lists its
        // sizes. The expected ones are square, so the width is enough to order them.
        std::sort(tamanhos.begin(), tamanhos.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
        QCOMPARE(tamanhos,
                 (QList<QSize>{{16, 16}, {22, 22}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}}));
        // Everything fits its caption.
        for (const char *nome : {"Label10", "Label11", "Label12"}) {
            auto *rotulo = t->Controle<QLabel>(nome);
            // A label narrower than its size hint would cut its text. The name passed along tells
            // which of the three failed.
            QVERIFY2(rotulo->width() >= rotulo->sizeHint().width(), nome);
        }
    }

    // altura is the font's height in pixels, not points, so the expected numbers don't change with
    // the screen's resolution.
    void fontsAreTheDesignsOnDebiansStandIns_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("familia");
        QTest::addColumn<int>("altura");
        QTest::addColumn<bool>("negrito");
        QTest::addColumn<int>("espacamento");  // per cent: only the MS Sans Serif stand-in is narrowed
        QTest::newRow("window") << "TForm1" << "Liberation Sans" << 11 << false << 95;
        QTest::newRow("Label10") << "Label10" << "DejaVu Sans" << 29 << true << 100;
        QTest::newRow("Label11") << "Label11" << "DejaVu Sans" << 21 << false << 100;
        QTest::newRow("Label12") << "Label12" << "Liberation Sans" << 11 << true << 95;
        QTest::newRow("Panel6") << "Panel6" << "Liberation Sans" << 16 << true << 95;
        QTest::newRow("BitBtn4") << "BitBtn4" << "Liberation Sans" << 11 << false << 95;
        // Every field of both pages has the window's font, those inside a
        // styled group too.
        for (const char *campo : kCamposDasPartes)
            QTest::addRow("%s", campo) << campo << "Liberation Sans" << 11 << false << 95;
        QTest::newRow("EvMatricula") << "EvMatricula" << "Liberation Sans" << 11 << false << 95;
        QTest::newRow("EvDigitoVerificador") << "EvDigitoVerificador" << "Liberation Sans" << 11 << false << 95;
    }
    void fontsAreTheDesignsOnDebiansStandIns() {
        QFETCH(QString, nome);
        QFETCH(QString, familia);
        QFETCH(int, altura);
        QFETCH(bool, negrito);
        QFETCH(int, espacamento);
        // findChild looks among the descendants of the window and not at the window itself, so the
        // "TForm1" row has to be answered apart.
        QWidget *controle = nome == "TForm1" ? t->janela.get() : t->janela->findChild<QWidget *>(nome);
        // Each control as it is drawn: with its page shown.
        auto *caderno = t->Controle<QStackedWidget>("Notebook1");
        // Turns to the page that holds the control, at whatever depth. A control outside the
        // notebook, such as Label10, matches no page and leaves the current one showing.
        for (int i = 0; i < caderno->count(); ++i)
            if (caderno->widget(i)->isAncestorOf(controle)) caderno->setCurrentIndex(i);
        // QFontInfo tells which font was really matched, while font() tells what was asked for; a
        // family missing from the system would show up here. QFontInfo has no letter spacing, so
        // that is read from the font itself further down.
        const QFontInfo fonte(controle->font());
        QCOMPARE(fonte.family(), familia);
        QCOMPARE(fonte.pixelSize(), altura);
        QCOMPARE(fonte.bold(), negrito);
        QCOMPARE(controle->font().letterSpacingType(), QFont::PercentageSpacing);
        QCOMPARE(controle->font().letterSpacing(), qreal(espacamento));
    }

    // The two negated checks matter as much as the others: a button to minimize or maximize would
    // fail the test.
    void titleBarOffersTheSystemMenuAndCloseBoxOnly() {
        const Qt::WindowFlags bandeiras = t->janela->windowFlags();
        QVERIFY(bandeiras & Qt::WindowSystemMenuHint);
        QVERIFY(bandeiras & Qt::WindowCloseButtonHint);
        QVERIFY(!(bandeiras & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(bandeiras & Qt::WindowMaximizeButtonHint));
        QCOMPARE(t->janela->pos(), QPoint(172, 118));
    }

    void resizingKeepsTheHeaderHeightAndEveryControlInPlace() {
        t->janela->resize(900, 600);
        // Waits for the layout to follow the resize; the other controls are then compared at once.
        // The header takes the new width but stays 100 high, and Panel2 gets the remaining 500 of
        // 600.
        QTRY_COMPARE(t->Controle("Panel1")->geometry(), QRect(0, 0, 900, 100));
        QCOMPARE(t->Controle("Panel2")->geometry(), QRect(0, 100, 900, 500));
        QCOMPARE(t->Controle("Notebook1")->geometry(), QRect(0, 0, 900, 500));
        // Same place as in the opening layout: the button doesn't follow the right or bottom edge
        // as the window grows.
        QCOMPARE(t->Botao("BitBtn3")->geometry(), QRect(548, 296, 75, 25));
        QCOMPARE(t->Controle("Panel5")->geometry(), QRect(148, 106, 339, 49));
        QCOMPARE(t->Controle("Image1")->geometry(), QRect(10, 11, 169, 81));
    }
};

// Supplies main with the application object that widgets need. The moc file has to be included
// below because a Q_OBJECT class is defined in this source file and not in a header; without it
// the class's meta-object code would be missing at link time.
QTEST_MAIN(VerificacaoJanelaTest)
#include "verificacao_janela_test.moc"
