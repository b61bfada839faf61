// SPDX-License-Identifier: MIT
// The generation page through the real window: the part fields, leaving
// them, generating, copying and clearing, the settings file, and the way
// between the pages.
#include "janela.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionGroupBox>
#include <qpa/qwindowsysteminterface.h>


// Drives the real window through the tasks of the generation page. Qt Test calls init before each
// test function and each data row, so a test begins from what Abre opens. t gives access to the
// window and its controls by name, and leitor collects the message boxes that show while an action
// runs. Most tests go to the generation page first, act through Clica, Gera or Tab, then compare
// the returned boxes, the field texts and the focus.
class GeracaoJanelaTest : public TesteDaJanela {
    Q_OBJECT

private:
    // Goes from the verification page, where the window opens, to the generation page. QCOMPARE
    // returns from this helper and not from the test that called it, so after a failed switch the
    // failure is recorded and the caller's next lines still run.
    void VaiParaGeracao() {
        Clica(t->Botao("BitBtn2"));
        QCOMPARE(t->Controle<QStackedWidget>("Notebook1")->currentWidget()->objectName(), QString("principal"));
    }
    // The texts come in the order of kCamposDasPartes, the same order as the part lists in this
    // class. Index 2 is the fixed "55" of EAtribuicao and index 3 is the year, which later tests
    // rely on when they replace or skip one entry.
    QStringList Textos() const {
        QStringList textos;
        for (const char *campo : kCamposDasPartes) textos << t->Campo(campo)->text();
        return textos;
    }
    // Label9 shows either the generated number or the prompt to generate one, so this one text
    // tells whether a number stands on the page.
    QString Numero() const { return t->Controle<QLabel>("Label9")->text(); }
    // An empty list means that the click drew no box. The click also takes the focus from the
    // field being edited, so the result can hold a message from leaving that field as well as one
    // from generating.
    QList<CaixaLida> Gera() { return leitor.Durante([&] { Clica(t->Botao("Button1")); }); }
    // The key goes to whichever control has the focus, so the test must have placed the focus
    // before the call. The list holds what leaving that control drew and is empty when the move
    // was silent.
    QList<CaixaLida> Tab() { return leitor.Durante([&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }); }
    // The state before a generation and after a clear: the editable parts are open, and there is
    // no number yet to clear away or copy, so Button3 and Button2 are disabled.
    void EstaEditando() {
        for (const char *campo : kEditaveis) QVERIFY2(t->Campo(campo)->isEnabled(), campo);
        QVERIFY(!t->Botao("Button3")->isEnabled());
        QVERIFY(!t->Botao("Button2")->isEnabled());
    }
    // The state after a generation: the editable parts are locked until Button3 clears them.
    // EAtribuicao stays enabled because it is read-only by itself, which keeps it in the tab
    // order, and Button1 stays enabled so that generating can be repeated.
    void EstaGerado() {
        for (const char *campo : kEditaveis) QVERIFY2(!t->Campo(campo)->isEnabled(), campo);
        QVERIFY(t->Campo("EAtribuicao")->isEnabled());
        QCOMPARE(t->Campo("EAtribuicao")->text(), QString("55"));
        QVERIFY(t->Botao("Button3")->isEnabled());
        QVERIFY(t->Botao("Button2")->isEnabled());
        QVERIFY(t->Botao("Button1")->isEnabled());
    }

private slots:
    void init() { Abre(); }

    // Walks one registration through the whole cycle: type, generate, copy, generate again, clear.
    // The steps share one window, so each check also covers what the steps before it left behind.
    void workedExampleTypedGeneratedCopiedAndCleared() {
        VaiParaGeracao();
        Clica(t->Campo("Ecns"));
        // What the user types, not what the fields end up with. "123456", "2010" and the type "1"
        // already fill their fields; the others are padded on leaving, so the second "1" becomes
        // "01" and the last three become "0001", "001" and "0000001". The empty entry stands for
        // the fixed EAtribuicao, which Tab merely passes through.
        const QStringList digitados = {"123456", "1", "", "2010", "1", "1", "1", "1"};
        QList<CaixaLida> caixas;
        for (int i = 0; i < digitados.size(); ++i) {
            QCOMPARE(t->Foco(), QString(kCamposDasPartes[i]));
            QTest::keyClicks(QApplication::focusWidget(), digitados[i]);
            // The eighth field is not left with Tab. It keeps the focus with a bare "1" in it, so
            // that the click on Button1 is what leaves it.
            if (i + 1 < digitados.size()) caixas += Tab();
        }
        // The last part is padded by the click that leaves it, before the click reads it.
        caixas += Gera();
        QVERIFY(caixas.isEmpty());
        QCOMPARE(Textos(), kPartesDoExemplo);
        QCOMPARE(Numero(), kNumeroDoExemplo);
        EstaGerado();

        const QList<CaixaLida> copia = leitor.Durante([&] { Clica(t->Botao("Button2")); });
        QCOMPARE(QGuiApplication::clipboard()->text(), kNumeroDoExemplo);
        QCOMPARE(copia.size(), 1);
        QCOMPARE(copia[0].titulo, QString("Quilmera"));
        QCOMPARE(copia[0].texto, "Matrícula: " + kNumeroDoExemplo + " copiada para a área de tranferência");
        QCOMPARE(copia[0].icone, QMessageBox::NoIcon);
        QCOMPARE(copia[0].botoes, QStringList{"OK"});
        EstaGerado();

        // Generating a second time from the locked fields must be silent and give the same number,
        // without unlocking anything.
        QVERIFY(Gera().isEmpty());
        QCOMPARE(Numero(), kNumeroDoExemplo);
        EstaGerado();
        // Locked fields take no keys.
        QTest::keyClicks(t->Campo("Ecns"), "9");
        QCOMPARE(t->Campo("Ecns")->text(), QString("123456"));

        // Clearing empties the fields and moves the focus to Ecns without drawing a message about
        // the parts that are now empty. The fixed part keeps its "55", while the year is emptied
        // along with the rest.
        QVERIFY(leitor.Durante([&] { Clica(t->Botao("Button3")); }).isEmpty());
        QCOMPARE(Textos(), QStringList({"", "", "55", "", "", "", "", ""}));
        // After a clear the prompt begins with a blank, while the prompt of a newly opened window,
        // compared in other tests, has none. The two texts are compared exactly, so they can't be
        // swapped for each other.
        QCOMPARE(Numero(), QString(" Clique em gerar número de matrícula"));
        QCOMPARE(t->Foco(), QString("Ecns"));
        EstaEditando();
        // Right after the clear, the first move elsewhere draws the message of the empty Ecns.
        const QList<CaixaLida> saida = Tab();
        QCOMPARE(saida.size(), 1);
        QCOMPARE(saida[0].texto, QString("Preencha o campo Identificação da serventia corretamente."));
    }

    // The rows fix the order of the checks as well as their texts. With an empty book and a
    // three-digit year the box speaks of the empty field, so emptiness is tested before width.
    // "210" has 3 of 4 characters and the book "0" has 1 of 4, and both give the width message.
    void generationRefusalsShowTheirTitledBox_data() {
        QTest::addColumn<QStringList>("partes");
        QTest::addColumn<QString>("texto");
        QTest::newRow("all empty") << QStringList{"", "", "55", "", "", "", "", ""}
                                   << "Todos os campos devem ser preenchidos.";
        QTest::newRow("book empty, year short") << QStringList{"123456", "01", "55", "210", "1", "", "001", "0000001"}
                                                << "Todos os campos devem ser preenchidos.";
        QTest::newRow("year short") << QStringList{"123456", "01", "55", "210", "1", "0001", "001", "0000001"}
                                    << "Preencha até o número máximo.";
        QTest::newRow("book zero") << QStringList{"123456", "01", "55", "2010", "1", "0", "001", "0000001"}
                                   << "Preencha até o número máximo.";
    }
    // The box title here differs from the "Quilmera" that the messages on leaving a field carry.
    void generationRefusalsShowTheirTitledBox() {
        QFETCH(QStringList, partes);
        QFETCH(QString, texto);
        VaiParaGeracao();
        t->Preenche(partes);
        const QList<CaixaLida> caixas = Gera();
        QCOMPARE(caixas.size(), 1);
        QCOMPARE(caixas[0].titulo, QString("Gerador de matrícula."));
        QCOMPARE(caixas[0].texto, texto);
        QCOMPARE(caixas[0].icone, QMessageBox::NoIcon);
        QCOMPARE(caixas[0].botoes, QStringList{"OK"});
        // A refusal changes nothing: the short "0" or "210" is neither padded nor cleared, the
        // prompt stays and the fields remain open for correction.
        QCOMPARE(Textos(), partes);
        QCOMPARE(Numero(), QString("Clique em gerar número de matrícula"));
        EstaEditando();
    }

    // Generation checks that the parts are filled and have their widths, not that they are above
    // zero. Zeros are questioned only when a field is left, and this test never leaves one by
    // hand.
    void allZeroPartsGenerate() {
        VaiParaGeracao();
        t->Preenche({"000000", "00", "55", "0000", "0", "0000", "000", "0000000"});
        QVERIFY(Gera().isEmpty());
        // The check digits come from the fixed 55 alone. In the 29 joined digits, with weights 2,
        // 3, … from the right, the two fives weigh 22 and 21: 5·43 = 215, and 2150 mod 11 is 5.
        // With that 5 appended they weigh 23 and 22 and the new digit 2: 225 + 10 = 235, and 2350
        // mod 11 is 7, which gives 57.
        QCOMPARE(Numero(), QString("0000000055 0000 0 0000 000 0000000 57"));
        EstaGerado();
    }

    // An empty message column means that the field must be left silently. Zero-valued text draws
    // the message whether it fills the field or not, and is not padded: "0" in Ecns stays "0". The
    // year is the part that refuses a short value instead of padding it, so "210" stays, and it
    // has different texts for a short year and for a zero one.
    void leavingAFieldPadsOrDrawsItsMessage_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("depois");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("cns padded") << "Ecns" << "123" << "000123" << "";
        QTest::newRow("cns full") << "Ecns" << "123456" << "123456" << "";
        QTest::newRow("cns zeros") << "Ecns" << "000000" << "000000"
                                   << "Preencha o campo Identificação da serventia corretamente.";
        QTest::newRow("cns zero kept") << "Ecns" << "0" << "0" << "Preencha o campo Identificação da serventia corretamente.";
        QTest::newRow("acervo empty") << "Eacervo" << "" << "" << "Preencha o campo Acervo corretamente.";
        QTest::newRow("year short") << "EanoRegistro" << "210" << "210" << "Preencha o campo ano de registro corretamente.";
        QTest::newRow("year zeros") << "EanoRegistro" << "0000" << "0000" << "Preencha o campo ano de registro.";
        QTest::newRow("type zero") << "EtipoLivro" << "0" << "0" << "Preencha o campo tipo do livro.";
        QTest::newRow("type full") << "EtipoLivro" << "3" << "3" << "";
        QTest::newRow("book padded") << "EnumeroLivro" << "12" << "0012" << "";
        QTest::newRow("book empty") << "EnumeroLivro" << "" << "" << "Preencha o campo Número do Livro corretamente.";
        QTest::newRow("sheet padded") << "EnumeroFolha" << "5" << "005" << "";
        QTest::newRow("sheet zero") << "EnumeroFolha" << "00" << "00" << "Preencha o campo Número da Folha corretamente.";
        QTest::newRow("entry padded") << "EnumeroTermo" << "7" << "0000007" << "";
        QTest::newRow("entry empty") << "EnumeroTermo" << "" << "" << "Preencha o campo Número do Termo corretamente.";
    }
    // Each row types into one field and leaves it with Tab. The field is then either padded, with
    // the focus moved on, or left as typed with one box shown.
    void leavingAFieldPadsOrDrawsItsMessage() {
        QFETCH(QString, campo);
        QFETCH(QString, digitado);
        QFETCH(QString, depois);
        QFETCH(QString, mensagem);
        VaiParaGeracao();
        QLineEdit *editado = t->Campo(qPrintable(campo));
        Clica(editado);
        QTest::keyClicks(editado, digitado);
        const QList<CaixaLida> caixas = Tab();
        QCOMPARE(editado->text(), depois);
        // Without a message the test asks only that the focus has left the field. Which control
        // comes next is the concern of the tab order test.
        if (mensagem.isEmpty()) {
            QVERIFY(caixas.isEmpty());
            QVERIFY(t->Foco() != campo);
            return;
        }
        QCOMPARE(caixas.size(), 1);
        QCOMPARE(caixas[0].titulo, QString("Quilmera"));
        QCOMPARE(caixas[0].texto, mensagem);
        QCOMPARE(caixas[0].icone, QMessageBox::NoIcon);
        QCOMPARE(caixas[0].botoes, QStringList{"OK"});
        // The focus went to "Gerar número de matrícula" before the box showed.
        QCOMPARE(caixas[0].focoNaJanela, QString("Button1"));
        // The text seen while the box was open is what was typed, so the message is drawn about an
        // unchanged field. Once the box is closed the focus stays on Button1 and does not return
        // to the field.
        QCOMPARE(caixas[0].campos[campo], digitado);
        QCOMPARE(t->Foco(), QString("Button1"));
    }

    // Button5 ends the program, so a click that both left the empty Ecns and reached the button
    // would close the window behind the message. The message has to consume the click whole: the
    // window stays visible and the button is not left pressed.
    void aClickThatLeavesAFieldIsTakenByItsMessage() {
        VaiParaGeracao();
        Clica(t->Campo("Ecns"));
        const QList<CaixaLida> caixas = leitor.Durante([&] { Clica(t->Botao("Button5")); });
        QCOMPARE(caixas.size(), 1);
        QCOMPARE(caixas[0].texto, QString("Preencha o campo Identificação da serventia corretamente."));
        QVERIFY(t->janela->isVisible());
        QCOMPARE(t->Foco(), QString("Button1"));
        QVERIFY(!t->Botao("Button5")->isDown());
        // The next click is the user's own again.
        QVERIFY(EncerraOPrograma([&] { Clica(t->Botao("Button5")); }));
    }

    // Eacervo is empty too. If the focus had entered it and then been moved on to Button1, its own
    // message would have followed the one of Ecns, so exactly one box proves that it was not
    // questioned in passing.
    void clickingAnotherFieldDrawsOneMessageOnly() {
        VaiParaGeracao();
        Clica(t->Campo("Ecns"));
        const QList<CaixaLida> caixas = leitor.Durante([&] { Clica(t->Campo("Eacervo")); });
        QCOMPARE(caixas.size(), 1);
        QCOMPARE(caixas[0].texto, QString("Preencha o campo Identificação da serventia corretamente."));
        QCOMPARE(caixas[0].abertas, 1);
        QCOMPARE(t->Foco(), QString("Button1"));
    }

    // Ecns holds "12", which a real leaving would turn into "000012". The text therefore shows
    // whether losing the focus to a box, or to another window, was mistaken for leaving the field.
    void aBoxOrAnotherWindowIsNoLeaving() {
        VaiParaGeracao();
        Clica(t->Campo("Ecns"));
        QTest::keyClicks(t->Campo("Ecns"), "12");
        const QList<CaixaLida> alheia = leitor.Durante([&] {
            QMessageBox::information(t->janela.get(), "outra", "uma caixa");
        });
        QCOMPARE(alheia.size(), 1);
        QCOMPARE(alheia[0].texto, QString("uma caixa"));
        QCOMPARE(t->Campo("Ecns")->text(), QString("12"));

        QWidget outra;
        outra.show();
        outra.activateWindow();
        // Activation is carried out by the window system and arrives later, so both directions are
        // waited for. Without the wait the focus might not have moved at all, and the test would
        // pass without trying anything.
        QVERIFY(QTest::qWaitForWindowActive(&outra));
        t->janela->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(t->janela.get()));
        QTRY_COMPARE(t->Foco(), QString("Ecns"));
        QCOMPARE(t->Campo("Ecns")->text(), QString("12"));
        // The only box read so far is the one that this test opened itself.
        QVERIFY(leitor.lidas.size() == 1);
    }

    // Key and modifiers travel as int through the table and are cast back on use. Of the
    // combinations here only the plain digit and the plain backspace change the text;
    // Ctrl+Backspace counts as a shortcut and is refused with the others, and Left moves the
    // cursor without editing.
    void partFieldsTakeOnlyDigitsAndBackspace_data() {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificadores");
        QTest::addColumn<QString>("depois");
        const int nada = Qt::NoModifier, ctrl = Qt::ControlModifier;
        // The field holds "1" with the cursor at its end.
        QTest::newRow("digit") << int(Qt::Key_3) << nada << "13";
        QTest::newRow("letter") << int(Qt::Key_A) << nada << "1";
        QTest::newRow("blank") << int(Qt::Key_Space) << nada << "1";
        QTest::newRow("minus") << int(Qt::Key_Minus) << nada << "1";
        QTest::newRow("Enter") << int(Qt::Key_Return) << nada << "1";
        QTest::newRow("Escape") << int(Qt::Key_Escape) << nada << "1";
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << nada << "";
        QTest::newRow("Ctrl+X") << int(Qt::Key_X) << ctrl << "1";
        QTest::newRow("Ctrl+V") << int(Qt::Key_V) << ctrl << "1";
        QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << ctrl << "1";
        QTest::newRow("Ctrl+Backspace") << int(Qt::Key_Backspace) << ctrl << "1";
        QTest::newRow("Left") << int(Qt::Key_Left) << nada << "1";
    }
    void partFieldsTakeOnlyDigitsAndBackspace() {
        QFETCH(int, tecla);
        QFETCH(int, modificadores);
        QFETCH(QString, depois);
        VaiParaGeracao();
        // A known clipboard text makes both directions visible: Ctrl+V would bring "99" into the
        // field, and Ctrl+X would replace "99" with the field's own digit.
        QGuiApplication::clipboard()->setText("99");
        for (const desenho::Parte &parte : desenho::kPartes) {
            if (!parte.editavel) continue;
            QLineEdit *campo = t->Campo(parte.campo);
            campo->setFocus();
            QTest::keyClicks(campo, "1");
            QTest::keyClick(campo, Qt::Key(tecla), Qt::KeyboardModifiers(modificadores));
            // The expected text is cut to the width of the part. EtipoLivro takes one digit and is
            // already full with "1", so there the row that expects "13" expects "1".
            QCOMPARE(campo->text(), depois.left(int(parte.largura)));
            QCOMPARE(QGuiApplication::clipboard()->text(), QString("99"));
        }
    }

    // What an input method commits (an on-screen keyboard on Wayland, a
    // compose window) passes the keystroke rule as typed characters do.
    void inputMethodCommitsPassTheKeystrokeRule_data() {
        QTest::addColumn<QString>("confirmado");  // the commit string
        QTest::addColumn<QString>("previa");      // the preedit string shown meanwhile
        QTest::addColumn<int>("substituidos");    // characters before the cursor it replaces
        QTest::addColumn<QString>("depois");
        // The field holds "1" with the cursor at its end.
        QTest::newRow("letters") << "ab" << "" << 0 << "1";
        QTest::newRow("digits") << "23" << "" << 0 << "123";
        QTest::newRow("digits among letters") << "2a3" << "" << 0 << "123";
        QTest::newRow("blank and sign") << " -2" << "" << 0 << "12";
        QTest::newRow("Arabic-Indic digits") << QString("٢٣") << "" << 0 << "1";
        QTest::newRow("full-width digits") << QString("２３") << "" << 0 << "1";
        QTest::newRow("control characters") << QString("\b\t\r2") << "" << 0 << "12";
        QTest::newRow("preedit letters, then nothing") << "" << "ab" << 0 << "1";
        // The replacement happens even when nothing of the commit survives the filter: the "1" is
        // taken out, the "a" is dropped, and the field ends up empty.
        QTest::newRow("letter replacing the digit") << "a" << "" << 1 << "";
        QTest::newRow("digit replacing the digit") << "7" << "" << 1 << "7";
    }
    void inputMethodCommitsPassTheKeystrokeRule() {
        QFETCH(QString, confirmado);
        QFETCH(QString, previa);
        QFETCH(int, substituidos);
        QFETCH(QString, depois);
        VaiParaGeracao();
        for (const desenho::Parte &parte : desenho::kPartes) {
            if (!parte.editavel) continue;
            QLineEdit *campo = t->Campo(parte.campo);
            campo->setFocus();
            QTest::keyClicks(campo, "1");
            QInputMethodEvent entrada(previa, {});
            // The position is relative to the cursor. With one character to replace, the range
            // starts at -1 and is 1 long, which covers the "1" just typed; with 0 the commit is a
            // plain insertion.
            entrada.setCommitString(confirmado, -substituidos, substituidos);
            QApplication::sendEvent(campo, &entrada);
            // The width limit holds for commits too: "23" after "1" gives "123" in the wider parts
            // but only "1" in the one-digit EtipoLivro.
            QCOMPARE(campo->text(), depois.left(int(parte.largura)));
            // The preedit ends with an empty commit, as input methods end it.
            QInputMethodEvent fim;
            QApplication::sendEvent(campo, &fim);
            QCOMPARE(campo->text(), depois.left(int(parte.largura)));
        }
        // The verification field has no keystroke rule: it takes what the
        // input method commits, as what is typed.
        Clica(t->Botao("BitBtn1"));
        QLineEdit *matricula = t->Campo("EvMatricula");
        matricula->setFocus();
        QInputMethodEvent entrada;
        entrada.setCommitString("ab");
        QApplication::sendEvent(matricula, &entrada);
        QCOMPARE(matricula->text(), QString("ab"));
    }

    // Ctrl+C must leave the clipboard at "antes" even with the whole field selected. The moving
    // keys are then traced on "123": Home and Delete give "23", Right and 9 give "293", and End,
    // Left and Backspace remove the 9 again.
    void copyShortcutCopiesNothingAndMovingKeysWork() {
        VaiParaGeracao();
        QLineEdit *campo = t->Campo("EnumeroTermo");
        campo->setFocus();
        QTest::keyClicks(campo, "123");
        QGuiApplication::clipboard()->setText("antes");
        campo->selectAll();
        QTest::keyClick(campo, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("antes"));
        QTest::keyClick(campo, Qt::Key_Home);
        QTest::keyClick(campo, Qt::Key_Delete);
        QCOMPARE(campo->text(), QString("23"));
        QTest::keyClick(campo, Qt::Key_Right);
        QTest::keyClick(campo, Qt::Key_9);
        QCOMPARE(campo->text(), QString("293"));
        QTest::keyClick(campo, Qt::Key_End);
        QTest::keyClick(campo, Qt::Key_Left);
        QTest::keyClick(campo, Qt::Key_Backspace);
        QCOMPARE(campo->text(), QString("23"));
        // None of these characters passes the keystroke rule, the accented letters and the tab
        // included, so the text stays as the moving keys left it.
        DigitaCaracteres(campo, "éx+ ç\t");
        QCOMPARE(campo->text(), QString("23"));
    }

    // The keystroke rule guards typed and committed characters, while paste puts its text in
    // directly. The letters are therefore found on leaving, when the text is converted to a
    // number.
    void pastingIsNotFilteredAndEndsInTheErrorBox() {
        VaiParaGeracao();
        QLineEdit *campo = t->Campo("Ecns");
        Clica(campo);
        QGuiApplication::clipboard()->setText("12ab");
        campo->paste();  // what the field's context menu does
        QCOMPARE(campo->text(), QString("12ab"));
        const QList<CaixaLida> caixas = Tab();
        QCOMPARE(caixas.size(), 1);
        // A failed conversion names the whole field text. Unlike the messages for empty or short
        // parts it has the critical icon, and the focus goes on to Eacervo instead of being sent
        // to Button1.
        QCOMPARE(caixas[0].texto, QString("'12ab' is not a valid integer value."));
        QCOMPARE(caixas[0].icone, QMessageBox::Critical);
        QCOMPARE(caixas[0].titulo, QString("Quilmera"));
        QCOMPARE(campo->text(), QString("12ab"));
        QCOMPARE(t->Foco(), QString("Eacervo"));
    }

    // A missing file, section or key gives an empty year and not an error. Section and key are
    // matched without regard to case, and the blanks around the value are removed, so "Ano = 2026
    // " gives "2026". The value is otherwise taken as it stands: five digits and letters both
    // reach the field.
    void settingsFileGivesTheYear_data() {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<bool>("comArquivo");
        QTest::addColumn<QString>("ano");
        QTest::newRow("2010") << QByteArray("[ano_corrente]\r\nano=2010\r\n") << true << "2010";
        QTest::newRow("no file") << QByteArray() << false << "";
        QTest::newRow("no section") << QByteArray("[outra]\r\nano=2010\r\n") << true << "";
        QTest::newRow("no key") << QByteArray("[ano_corrente]\r\nmes=12\r\n") << true << "";
        QTest::newRow("kept whole") << QByteArray("[ano_corrente]\r\nano=20100\r\n") << true << "20100";
        QTest::newRow("not filtered") << QByteArray("[ano_corrente]\r\nano=abcd\r\n") << true << "abcd";
        QTest::newRow("other case") << QByteArray("[ANO_Corrente]\r\nAno = 2026 \r\n") << true << "2026";
    }
    void settingsFileGivesTheYear() {
        QFETCH(QByteArray, conteudo);
        QFETCH(bool, comArquivo);
        QFETCH(QString, ano);
        // init has already opened a window with its defaults; this call opens one with the
        // settings of the row, before the year is looked at.
        Abre(conteudo, comArquivo);
        QCOMPARE(t->Campo("EanoRegistro")->text(), ano);
        // The clear empties it; it is not read again.
        VaiParaGeracao();
        // Button3 is enabled only after a successful generation, so the fields are first filled
        // with a complete example. That replaces the year from the file, and the empty field after
        // the clear shows that the file did not supply it again.
        t->Preenche(kPartesDoExemplo);
        Gera();
        Clica(t->Botao("Button3"));
        QCOMPARE(t->Campo("EanoRegistro")->text(), QString());
    }

    // The two faults are found by different checks. "20100" has five characters and fails the
    // width check both times. "abcd" has the right width, so generation gets as far as the check
    // digits, whose failure names the rightmost non-digit, 'd', while leaving the field converts
    // the whole text and names 'abcd'.
    void badYearFromTheSettingsIsQuestionedOnLeavingAndOnGenerating_data() {
        QTest::addColumn<QString>("ano");
        QTest::addColumn<QString>("aoSair");
        QTest::addColumn<QString>("tituloAoGerar");
        QTest::addColumn<QString>("aoGerar");
        QTest::addColumn<int>("icone");
        QTest::newRow("too long") << "20100" << "Preencha o campo ano de registro corretamente."
                                  << "Gerador de matrícula." << "Preencha até o número máximo." << int(QMessageBox::NoIcon);
        QTest::newRow("letters") << "abcd" << "'abcd' is not a valid integer value." << "Quilmera"
                                 << "'d' is not a valid integer value." << int(QMessageBox::Critical);
    }
    void badYearFromTheSettingsIsQuestionedOnLeavingAndOnGenerating() {
        QFETCH(QString, ano);
        QFETCH(QString, aoSair);
        QFETCH(QString, tituloAoGerar);
        QFETCH(QString, aoGerar);
        QFETCH(int, icone);
        const QByteArray conteudo = "[ano_corrente]\r\nano=" + ano.toUtf8() + "\r\n";
        Abre(conteudo, true);
        VaiParaGeracao();
        QStringList partes = kPartesDoExemplo;
        partes[3] = ano;
        // Index 2 is the fixed part and index 3 the year, which must stay as the settings file
        // gave it. Setting that text here would hide a year that never arrived from the file.
        for (int i : {0, 1, 4, 5, 6, 7}) t->Campo(kCamposDasPartes[i])->setText(partes[i]);
        QCOMPARE(Textos(), partes);

        Clica(t->Campo("EanoRegistro"));
        const QList<CaixaLida> saida = Tab();
        QCOMPARE(saida.size(), 1);
        QCOMPARE(saida[0].titulo, QString("Quilmera"));
        QCOMPARE(saida[0].texto, aoSair);
        QCOMPARE(int(saida[0].icone), icone);
        QCOMPARE(t->Campo("EanoRegistro")->text(), ano);

        // The earlier message did not mark the field as dealt with: generating checks the parts
        // again and draws a box of its own.
        const QList<CaixaLida> geracao = Gera();
        QCOMPARE(geracao.size(), 1);
        QCOMPARE(geracao[0].titulo, tituloAoGerar);
        QCOMPARE(geracao[0].texto, aoGerar);
        QCOMPARE(int(geracao[0].icone), icone);
        QCOMPARE(Textos(), partes);
        QCOMPARE(Numero(), QString("Clique em gerar número de matrícula"));
        EstaEditando();

        // Nothing was written: the folder holds the settings file alone, as it was.
        QFile arquivo(t->CaminhoDasConfiguracoes());
        QVERIFY(arquivo.open(QIODevice::ReadOnly));
        QCOMPARE(arquivo.readAll(), conteudo);
        // Hidden entries are listed too, so a leftover temporary or lock file beside the settings
        // would also fail the comparison.
        QCOMPARE(QDir(t->pasta.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{"Quilmera.ini"});
    }

    // A year from the file may be longer than typing allows. With five characters in a field of
    // four, a typed 7 is refused at the end and at the beginning, and nothing is cut off. One
    // backspace gives "2010", which is exactly full, so the next 7 is refused as well.
    void typingIntoALongYearHasNoEffectDeletingHas() {
        Abre("[ano_corrente]\r\nano=20100\r\n", true);
        VaiParaGeracao();
        QLineEdit *ano = t->Campo("EanoRegistro");
        ano->setFocus();
        QTest::keyClick(ano, Qt::Key_End);
        QTest::keyClick(ano, Qt::Key_7);
        QTest::keyClick(ano, Qt::Key_Home);
        QTest::keyClick(ano, Qt::Key_7);
        QCOMPARE(ano->text(), QString("20100"));
        QTest::keyClick(ano, Qt::Key_End);
        QTest::keyClick(ano, Qt::Key_Backspace);
        QCOMPARE(ano->text(), QString("2010"));
        QTest::keyClick(ano, Qt::Key_7);
        QCOMPARE(ano->text(), QString("2010"));
    }

    // Each page switch puts the focus on a fixed control, Memo1 or BitBtn3, instead of leaving it
    // on the button that has gone out of sight. The generated number and the locked fields must
    // survive the way to the other page and back.
    void pagesSwitchBothWaysKeepingTheStateAndMovingTheFocus() {
        VaiParaGeracao();
        QCOMPARE(t->Foco(), QString("Memo1"));
        t->Preenche(kPartesDoExemplo);
        QVERIFY(Gera().isEmpty());
        Clica(t->Botao("BitBtn1"));
        QCOMPARE(t->Controle<QStackedWidget>("Notebook1")->currentWidget()->objectName(), QString("validar"));
        QCOMPARE(t->Foco(), QString("BitBtn3"));
        // Four moves lead from BitBtn3 to the switch button, which is then pressed with Space, so
        // the way back is made by keyboard alone.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(t->Foco(), QString("BitBtn2"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(t->Controle<QStackedWidget>("Notebook1")->currentWidget()->objectName(), QString("principal"));
        QCOMPARE(t->Foco(), QString("Memo1"));
        QCOMPARE(Numero(), kNumeroDoExemplo);
        EstaGerado();
    }

    // Both directions are tried because different controls lie under the pointer on each page once
    // the first click has switched it.
    void aDoubleClickOnAPageSwitchActsOnce_data() {
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QString>("pagina");
        QTest::addColumn<QString>("foco");
        QTest::newRow("to the generation page") << "BitBtn2" << "principal" << "Memo1";
        QTest::newRow("to the verification page") << "BitBtn1" << "validar" << "BitBtn3";
    }
    void aDoubleClickOnAPageSwitchActsOnce() {
        QFETCH(QString, botao);
        QFETCH(QString, pagina);
        QFETCH(QString, foco);
        // The window opens on the verification page, which holds BitBtn2. BitBtn1 stands on the
        // generation page, so that page has to be shown before the button can be clicked.
        if (botao == "BitBtn1") VaiParaGeracao();
        QPushButton *troca = t->Botao(qPrintable(botao));
        // The point is kept in window coordinates and computed before the switch. It stays put
        // while the page under it changes, as a resting pointer does.
        const QPoint ponto = troca->mapTo(t->janela.get(), troca->rect().center());
        // A double click as the platform delivers it, through the window:
        // Qt sends each press and release to the control under the pointer
        // at that moment, and makes the second press a double click.
        int instante = 100000000;
        // Advances the simulated time by the given milliseconds, delivers the event to the window
        // and returns the name of the control that now lies under the point. The second press
        // comes 60 + 90 = 150 ms after the first.
        const auto envia = [&](QEvent::Type tipo, int depois) {
            instante += depois;
            const bool solta = tipo == QEvent::MouseButtonRelease;
            qt_handleMouseEvent(t->janela->windowHandle(), QPointF(ponto), t->janela->mapToGlobal(QPointF(ponto)),
                                solta ? Qt::NoButton : Qt::LeftButton, Qt::LeftButton, tipo, Qt::NoModifier, instante);
            return t->janela->childAt(ponto)->objectName();
        };
        const QList<CaixaLida> caixas = leitor.Durante([&] {
            envia(QEvent::MouseButtonPress, 0);
            envia(QEvent::MouseButtonRelease, 60);
            const QString segundo = envia(QEvent::MouseButtonPress, 90);
            envia(QEvent::MouseButtonRelease, 60);
            // Guards the test itself: if the page had not changed before the second press, that
            // press would fall on the same button and the checks below would prove nothing.
            QVERIFY2(segundo != botao, "the second press should land on the new page");
        });
        QCOMPARE(t->Controle<QStackedWidget>("Notebook1")->currentWidget()->objectName(), pagina);
        QCOMPARE(t->Foco(), foco);
        QVERIFY(caixas.isEmpty());
        // Nothing was questioned: the next move draws no box.
        QVERIFY(Tab().isEmpty());
        // A press after the double-click interval is a click of its own.
        QTest::mouseClick(t->Botao(pagina == "principal" ? "BitBtn1" : "BitBtn2"), Qt::LeftButton);
        QVERIFY(t->Controle<QStackedWidget>("Notebook1")->currentWidget()->objectName() != pagina);
    }

    // After a click on a page switch, the next press is dropped only when
    // the platform pairs it with that click as a double click: same button,
    // no farther than the double-click distance, within the interval. Every
    // other press, such as a click on the first part field at the other end
    // of the page 250 ms later, is a click of its own, and what is typed
    // after it goes into the field.
    void aPressAfterAPageSwitchIsDroppedOnlyAsItsDoubleClick_data() {
        QTest::addColumn<QString>("onde");        // the second press: at the switch or at Ecns
        QTest::addColumn<int>("desvio");          // that far right and down of it, past the distance when > 0
        QTest::addColumn<int>("botao");
        QTest::addColumn<int>("depois");          // ms after the first press; -1 for the whole interval
        QTest::addColumn<bool>("afastaEVolta");   // the pointer strays past the distance in between
        QTest::addColumn<bool>("descartado");
        const int esquerdo = Qt::LeftButton, direito = Qt::RightButton;
        // The distance is asked of the platform, so the two rows around it stay one pixel apart at
        // the limit whatever its setting is: exactly at the distance the presses still pair, one
        // pixel more and they don't.
        const int distancia = QGuiApplication::styleHints()->mouseDoubleClickDistance();
        QTest::newRow("same spot, 150 ms") << "troca" << 0 << esquerdo << 150 << false << true;
        QTest::newRow("first part field, 250 ms") << "Ecns" << 0 << esquerdo << 250 << false << false;
        QTest::newRow("at the distance") << "troca" << distancia << esquerdo << 150 << false << true;
        QTest::newRow("one pixel past the distance") << "troca" << distancia + 1 << esquerdo << 150 << false << false;
        QTest::newRow("right button at the same spot") << "troca" << 0 << direito << 150 << false << false;
        QTest::newRow("the whole interval later") << "troca" << 0 << esquerdo << -1 << false << false;
        QTest::newRow("strayed and came back") << "troca" << 0 << esquerdo << 200 << true << false;
    }
    // Clicks the page switch, sends a second press as the row describes, and compares two
    // observations: whether the platform paired the presses, and whether a control received the
    // second one. The guard is right only when the two agree with the row.
    void aPressAfterAPageSwitchIsDroppedOnlyAsItsDoubleClick() {
        QFETCH(QString, onde);
        QFETCH(int, desvio);
        QFETCH(int, botao);
        QFETCH(int, depois);
        QFETCH(bool, afastaEVolta);
        QFETCH(bool, descartado);
        QWidget *janela = t->janela.get();
        QPushButton *troca = t->Botao("BitBtn2");
        const QPoint primeiro = troca->mapTo(janela, troca->rect().center());
        // Which presses the platform paired (a double click reaches the
        // window) and which reached a control: seen before the window's own
        // filters, which were installed earlier.
        struct Observador : QObject {
            QWidget *janela = nullptr;
            bool duplo = false;
            QStringList pressionados;
            bool eventFilter(QObject *objeto, QEvent *evento) override {
                if (evento->type() == QEvent::MouseButtonDblClick && objeto == janela->windowHandle()) duplo = true;
                if (evento->type() == QEvent::MouseButtonPress && objeto->isWidgetType()) pressionados << objeto->objectName();
                return false;
            }
        } observador;
        observador.janela = janela;
        qApp->installEventFilter(&observador);
        // Presses and releases as the platform delivers them, with their times.
        static int instante = 200000000;
        // The clock outlives the data rows and jumps 100 seconds ahead for each, so the first
        // press of a row can't pair as a double click with the last press of the row before.
        instante += 100000;
        const auto envia = [&](QEvent::Type tipo, QPoint ponto, Qt::MouseButton qual, int espera) {
            instante += espera;
            // The platform reports the buttons held after the event, so a press names its button
            // here while a release or a move names none.
            const Qt::MouseButtons estado = tipo == QEvent::MouseButtonPress ? Qt::MouseButtons(qual) : Qt::NoButton;
            qt_handleMouseEvent(janela->windowHandle(), QPointF(ponto), janela->mapToGlobal(QPointF(ponto)), estado,
                                tipo == QEvent::MouseMove ? Qt::NoButton : qual, tipo, Qt::NoModifier, instante);
        };
        const int intervalo = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        envia(QEvent::MouseButtonPress, primeiro, Qt::LeftButton, 0);
        envia(QEvent::MouseButtonRelease, primeiro, Qt::LeftButton, 60);
        QCOMPARE(t->Controle<QStackedWidget>("Notebook1")->currentWidget()->objectName(), QString("principal"));
        const QPoint alvo = onde == "Ecns" ? t->Campo("Ecns")->mapTo(janela, t->Campo("Ecns")->rect().center())
                                           : primeiro + QPoint(desvio, desvio);
        // The time left between the first release, at 60 ms, and the second press. In the straying
        // row 200 ms leaves 140: the pointer is away after 70, back after 10 more, and the press
        // waits the remaining 60, so it still comes at 200 ms.
        const int ate = (depois < 0 ? intervalo : depois) - 60;
        if (afastaEVolta) {
            envia(QEvent::MouseMove, primeiro + QPoint(40, 0), Qt::NoButton, ate / 2);
            envia(QEvent::MouseMove, primeiro, Qt::NoButton, 10);
        }
        // The first click has already been noted at the switch button. Clearing the list leaves
        // only the second press to be judged.
        observador.pressionados.clear();
        envia(QEvent::MouseButtonPress, alvo, Qt::MouseButton(botao), ate - (afastaEVolta ? ate / 2 + 10 : 0));
        envia(QEvent::MouseButtonRelease, alvo, Qt::MouseButton(botao), 60);
        qApp->removeEventFilter(&observador);
        // Dropped exactly when the platform made a double click of it.
        QCOMPARE(observador.duplo, descartado);
        QCOMPARE(observador.pressionados.isEmpty(), descartado);
        if (onde == "Ecns") {
            // A press that is a click of its own has to work completely: it gives Ecns the focus,
            // and the digits typed next go into it.
            QCOMPARE(t->Foco(), QString("Ecns"));
            QTest::keyClicks(QApplication::focusWidget(), "12");
            QCOMPARE(t->Campo("Ecns")->text(), QString("12"));
        } else if (descartado) {
            QCOMPARE(t->Foco(), QString("Memo1"));
        }
        QCOMPARE(t->Controle<QStackedWidget>("Notebook1")->currentWidget()->objectName(), QString("principal"));
        // An empty action draws nothing itself, so a box reported here would be a late result of
        // the clicks above.
        QVERIFY(leitor.Durante([] {}).isEmpty());
    }

    // A page switched from the keyboard was switched by no click: a click
    // just before the key and one just after it, at the same spot, pair as
    // the platform's double click, and the second still reaches the control
    // that now stands there.
    void aClickAfterAKeyboardSwitchIsAClickOfItsOwn() {
        QWidget *janela = t->janela.get();
        t->Botao("BitBtn2")->setFocus(Qt::TabFocusReason);
        QLineEdit *cns = t->Campo("Ecns");
        // An empty spot of "validar", where "principal" has its first part field.
        const QPoint ponto(100, 144);
        // Guards the chosen point: if a control of the verification page stood there, the first
        // click would act on it and could take the focus that the Return key needs on BitBtn2.
        QVERIFY(!t->Controle("validar")->childAt(t->Controle("validar")->mapFrom(janela, ponto)));
        bool duplo = false;
        static ulong instante = 300000000;
        instante += 100000;
        // Sends a press after the given pause and its release 20 ms later, both at the same point,
        // and leaves the simulated time at the release.
        const auto clica = [&](int espera) {
            for (const QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                instante += tipo == QEvent::MouseButtonPress ? espera : 20;
                qt_handleMouseEvent(janela->windowHandle(), QPointF(ponto), janela->mapToGlobal(QPointF(ponto)),
                                    tipo == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::LeftButton, tipo,
                                    Qt::NoModifier, instante);
            }
        };
        clica(0);
        instante += 30;
        QWindowSystemInterface::handleExtendedKeyEvent(janela->windowHandle(), instante, QEvent::KeyPress, Qt::Key_Return,
                                                       Qt::NoModifier, 36, 0, 0, "\r");
        QWindowSystemInterface::handleExtendedKeyEvent(janela->windowHandle(), instante + 40, QEvent::KeyRelease,
                                                       Qt::Key_Return, Qt::NoModifier, 36, 0, 0, "\r");
        // The key events are queued, so they are delivered here, before the page and the focus are
        // checked and before the second click is sent.
        QWindowSystemInterface::flushWindowSystemEvents();
        QCOMPARE(t->Controle<QStackedWidget>("Notebook1")->currentWidget()->objectName(), QString("principal"));
        QCOMPARE(t->Foco(), QString("Memo1"));
        struct Duplo : QObject {
            bool *visto;
            QWindow *janela;
            // Watches only the window handle, where a paired press arrives as a double click
            // before a control gets it.
            bool eventFilter(QObject *objeto, QEvent *evento) override {
                if (evento->type() == QEvent::MouseButtonDblClick && objeto == janela) *visto = true;
                return false;
            }
        } observador;
        observador.visto = &duplo;
        observador.janela = janela->windowHandle();
        qApp->installEventFilter(&observador);
        // The first press was at 0 ms, its release at 20 and the key at 50. A pause of 100 puts
        // the second press at 150 ms, close enough to pair.
        clica(150 - 20 - 30);
        qApp->removeEventFilter(&observador);
        // Without the pairing the second press would have been an ordinary click, and reaching
        // Ecns would say nothing about the guard.
        QVERIFY(duplo);
        QCOMPARE(t->Foco(), QString("Ecns"));
        QTest::keyClicks(cns, "12");
        QCOMPARE(cns->text(), QString("12"));
    }

    // Without a page switch the guard drops nothing: a double click in a
    // part field reaches it whole and selects the word under the pointer.
    void aDoubleClickWithoutAPageSwitchReachesTheControl() {
        VaiParaGeracao();
        QWidget *janela = t->janela.get();
        QLineEdit *campo = t->Campo("Ecns");
        campo->setText("123456");
        const QPoint ponto = campo->mapTo(janela, campo->rect().center());
        static int instante = 300000000;
        instante += 100000;
        const auto envia = [&](QEvent::Type tipo, int espera) {
            instante += espera;
            const Qt::MouseButtons estado = tipo == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
            qt_handleMouseEvent(janela->windowHandle(), QPointF(ponto), janela->mapToGlobal(QPointF(ponto)), estado,
                                Qt::LeftButton, tipo, Qt::NoModifier, instante);
        };
        envia(QEvent::MouseButtonPress, 0);
        envia(QEvent::MouseButtonRelease, 60);
        envia(QEvent::MouseButtonPress, 90);
        envia(QEvent::MouseButtonRelease, 60);
        QCOMPARE(t->Foco(), QString("Ecns"));
        QCOMPARE(campo->selectedText(), QString("123456"));
    }

    void groupCaptionsStandOnTheFrameLine_data() {
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("primeiro");  // the control nearest the frame's top
        QTest::newRow("GroupBox1") << "GroupBox1" << "Memo1";
        QTest::newRow("GroupBox2") << "GroupBox2" << "Label9";
    }
    // Asks the style for the frame and the caption with an option filled in by hand for the group.
    // Frame and label must both be requested as subcontrols, and the title given as text, for the
    // two rectangles to be laid out together.
    void groupCaptionsStandOnTheFrameLine() {
        QFETCH(QString, grupo);
        QFETCH(QString, primeiro);
        VaiParaGeracao();
        auto *caixa = t->Controle<QGroupBox>(qPrintable(grupo));
        QStyleOptionGroupBox opcao;
        opcao.initFrom(caixa);
        opcao.text = caixa->title();
        opcao.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        opcao.lineWidth = 1;
        const QRect moldura = caixa->style()->subControlRect(QStyle::CC_GroupBox, &opcao, QStyle::SC_GroupBoxFrame, caixa);
        const QRect legenda = caixa->style()->subControlRect(QStyle::CC_GroupBox, &opcao, QStyle::SC_GroupBoxLabel, caixa);
        // The frame's top line runs through the caption, and above the
        // group's first control, which the design puts inside the frame.
        QVERIFY2(legenda.top() < moldura.top() && moldura.top() < legenda.bottom(),
                 qPrintable(QString("caption %1..%2, frame top %3").arg(legenda.top()).arg(legenda.bottom()).arg(moldura.top())));
        QVERIFY(moldura.top() < t->Controle(qPrintable(primeiro))->y());
        QCOMPARE(moldura.left(), 0);
        // QRect::bottom is the last row inside the rectangle, top + height - 1. The comparison
        // with height - 1 thus means that the frame reaches the lower edge of the group.
        QCOMPARE(moldura.bottom(), caixa->height() - 1);
    }

    // Walks the ring of controls before and after a generation. Twelve controls take the focus at
    // first, so thirteen stops end on Memo1 again. Afterwards the seven editable fields drop out
    // and Button3 and Button2 join, which leaves seven controls and eight stops.
    void tabOrderOfThePagePassesOverDisabledControls() {
        VaiParaGeracao();
        // The fields are filled so that passing through them draws no message. An empty one would
        // send the focus to Button1 and break the ring.
        t->Preenche(kPartesDoExemplo);
        QStringList ordem;
        for (int i = 0; i < 13; ++i) {
            ordem << t->Foco();
            QVERIFY(Tab().isEmpty());
        }
        QCOMPARE(ordem, QStringList({"Memo1", "Button1", "Button5", "BitBtn1", "Ecns", "Eacervo", "EAtribuicao",
                                     "EanoRegistro", "EtipoLivro", "EnumeroLivro", "EnumeroFolha", "EnumeroTermo",
                                     "Memo1"}));
        QVERIFY(Gera().isEmpty());
        t->Controle("Memo1")->setFocus();
        ordem.clear();
        for (int i = 0; i < 8; ++i) {
            ordem << t->Foco();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(ordem, QStringList({"Memo1", "Button3", "Button1", "Button2", "Button5", "BitBtn1", "EAtribuicao",
                                     "Memo1"}));
    }

    void sairOnTheGenerationPageEndsTheProgram_data() {
        QTest::addColumn<bool>("teclado");
        QTest::newRow("click") << false;
        QTest::newRow("Enter") << true;
    }
    // Sair has to end the program from the mouse and from the keyboard alike. No part field is
    // being edited at that moment, so the way out must not draw a message.
    void sairOnTheGenerationPageEndsTheProgram() {
        QFETCH(bool, teclado);
        VaiParaGeracao();
        QVERIFY(EncerraOPrograma([&] {
            if (!teclado) return Clica(t->Botao("Button5"));
            t->Botao("Button5")->setFocus();
            QTest::keyClick(t->Botao("Button5"), Qt::Key_Return);
        }));
        QVERIFY(!t->janela->isVisible());
        QVERIFY(leitor.lidas.isEmpty());
    }

    // Positions are relative to the parent of each control. A label is given an empty QSize, which
    // marks its size as not fixed by the design, since only its position is compared. Fields and
    // labels are generated from two lists of vertical positions in the order of the parts.
    void controlsStandWhereTheDesignPutsThem_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QRect>("geometria");
        QTest::newRow("Panel3") << "Panel3" << QRect(0, 0, 172, 341);
        QTest::newRow("GroupBox3") << "GroupBox3" << QRect(2, 1, 171, 337);
        QTest::newRow("Panel4") << "Panel4" << QRect(172, 0, 460, 341);
        QTest::newRow("GroupBox1") << "GroupBox1" << QRect(4, 2, 451, 224);
        QTest::newRow("Memo1") << "Memo1" << QRect(8, 16, 435, 200);
        QTest::newRow("BitBtn1") << "BitBtn1" << QRect(3, 231, 141, 25);
        QTest::newRow("Button1") << "Button1" << QRect(149, 231, 135, 25);
        QTest::newRow("Button2") << "Button2" << QRect(289, 231, 166, 25);
        QTest::newRow("GroupBox2") << "GroupBox2" << QRect(4, 263, 451, 41);
        QTest::newRow("Button3") << "Button3" << QRect(361, 11, 85, 25);
        QTest::newRow("Button5") << "Button5" << QRect(391, 310, 64, 25);
        const int rotulos[] = {18, 56, 95, 133, 172, 210, 249, 288};
        const int campos[] = {32, 70, 108, 147, 185, 224, 262, 301};
        for (int i = 0; i < 8; ++i) {
            QTest::addRow("%s", kCamposDasPartes[i]) << kCamposDasPartes[i] << QRect(5, campos[i], 160, 21);
            QTest::addRow("%s", kRotulosDasPartes[i]) << kRotulosDasPartes[i] << QRect(QPoint(5, rotulos[i]), QSize());
        }
        QTest::newRow("Label9") << "Label9" << QRect(QPoint(11, 15), QSize());
    }
    void controlsStandWhereTheDesignPutsThem() {
        QFETCH(QString, nome);
        QFETCH(QRect, geometria);
        QWidget *controle = t->janela->findChild<QWidget *>(nome);
        if (geometria.size().isEmpty()) QCOMPARE(controle->pos(), geometria.topLeft());
        else QCOMPARE(controle->geometry(), geometria);
    }

    // Compares the page as it opens, before any action. QFontInfo reports the font actually in use
    // and not merely the one requested, so size and weight are checked as they are drawn.
    void captionsColoursAndFontsAreTheDesigns() {
        const QStringList legendas = {"Identificação da Serventia (CNS)", "Acervo", "Atribuição", "Ano do registro",
                                      "Tipo do livro", "Número do livro", "Número da folha", "Número do termo"};
        for (int i = 0; i < 8; ++i) QCOMPARE(t->Controle<QLabel>(kRotulosDasPartes[i])->text(), legendas[i]);
        QCOMPARE(t->Controle<QGroupBox>("GroupBox1")->title(), QString("Glossário"));
        QCOMPARE(t->Controle<QGroupBox>("GroupBox2")->title(), QString(" Número da Matrícula "));
        QCOMPARE(t->Controle<QGroupBox>("GroupBox3")->title(), QString());
        QCOMPARE(t->Botao("BitBtn1")->text(), QString("Validar número de matrícula"));
        QCOMPARE(t->Botao("Button1")->text(), QString("Gerar número de matrícula"));
        QCOMPARE(t->Botao("Button2")->text(), QString("Copiar para área de transferência"));
        QCOMPARE(t->Botao("Button3")->text(), QString("Limpar dados"));
        QCOMPARE(t->Botao("Button5")->text(), QString("Sair"));
        QCOMPARE(t->Botao("BitBtn2")->text(), QString("Gerar número de matrícula"));
        QCOMPARE(Numero(), QString("Clique em gerar número de matrícula"));
        QCOMPARE(t->Controle("Label9")->palette().color(QPalette::WindowText), QColor(128, 0, 0));
        QCOMPARE(QFontInfo(t->Controle("Label9")->font()).pixelSize(), 16);
        QVERIFY(QFontInfo(t->Controle("Label9")->font()).bold());
        QVERIFY(QFontInfo(t->Controle("GroupBox2")->font()).bold());
        QVERIFY(QFontInfo(t->Botao("Button3")->font()).bold());
        QVERIFY(!QFontInfo(t->Botao("Button1")->font()).bold());
        QVERIFY(t->Campo("EAtribuicao")->isReadOnly());
        QCOMPARE(t->Campo("EAtribuicao")->text(), QString("55"));

        auto *memo = t->Controle<QPlainTextEdit>("Memo1");
        QVERIFY(memo->isReadOnly());
        QVERIFY(memo->tabChangesFocus());
        QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        // Twenty equal lines and an empty one after them: the joined text ends with a line break,
        // and the comparison requires it.
        QStringList linhas(20, "Glossário do sistema");
        linhas << QString();
        QCOMPARE(memo->toPlainText(), linhas.join('\n'));
        EstaEditando();
    }
};

QTEST_MAIN(GeracaoJanelaTest)
#include "geracao_janela_test.moc"
