// SPDX-License-Identifier: MIT
// Editing the fields as a desktop user does: keys with the texts the X11
// platform really gives them, and pastes and typing at each field's limit
// with whole characters, line breaks, tabs and right-to-left text.
#include "janela.h"
#include "limite.h"

#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>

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
// User-perceived characters of several code points: a flag (two regional
// indicators), a thumb with a skin tone, a family of three joined by ZWJ.
const QString kBandeira = QString::fromUtf8("\U0001F1E7\U0001F1F7");
const QString kPolegar = QString::fromUtf8("\U0001F44D\U0001F3FD");
const QString kFamilia = QString::fromUtf8("\U0001F468\u200D\U0001F469\u200D\U0001F467");

// The length limit of a field, as the design gives it.
qsizetype LimiteDe(const QString &campo) {
    if (campo == "EvMatricula") return 30;
    if (campo == "EvDigitoVerificador") return 2;
    for (const desenho::Parte &parte : desenho::kPartes)
        if (campo == parte.campo) return static_cast<qsizetype>(parte.largura);
    qFatal("no limit for %s", qPrintable(campo));
}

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
    // Clicks the command of the field's context menu whose caption starts
    // with `comando`, as a user does.
    void UsaOMenu(QLineEdit *campo, const QString &comando) {
        QContextMenuEvent evento(QContextMenuEvent::Mouse, campo->rect().center(), campo->mapToGlobal(campo->rect().center()));
        QApplication::sendEvent(campo, &evento);
        QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        for (QAction *acao : menu->actions()) {
            if (!acao->text().remove(u'&').startsWith(comando)) continue;
            QVERIFY2(acao->isEnabled(), qPrintable(comando + " is greyed"));
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(acao).center());
            QTRY_VERIFY(!QApplication::activePopupWidget());
            return;
        }
        QFAIL(qPrintable("no " + comando + " in the menu"));
    }
    // Undo or redo as the user can in that field: the keys, which X11 gives
    // Ctrl+Z's text (U+001A) with Shift too; a part field discards that
    // control character as typed, and its menu does it instead.
    void Desfaz(QLineEdit *campo, bool refaz) {
        if (campo->objectName().startsWith("Ev")) {
            campo->setFocus(Qt::OtherFocusReason);
            Envia(campo, {Qt::Key_Z, refaz ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier, QString(QChar(0x1A))});
        } else {
            UsaOMenu(campo, refaz ? "Refazer" : "Desfazer");
        }
    }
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
        // What does not fit whole of a user-perceived character is left out whole.
        QTest::newRow("letter with its combining mark left out whole") << "EvMatricula" << d29 << 0 << QString("e\u0301") << d29;
        QTest::newRow("letter with two marks left out whole") << "EvMatricula" << d28 << 0 << QString("a\u0301\u0323") << d28;
        QTest::newRow("letter with its mark fits whole") << "EvMatricula" << d28 << 0 << QString("e\u0301") << d28 + "e\u0301";
        QTest::newRow("mark typed after a letter joins it") << "EvMatricula" << d28 + "e" << 0 << QString("key:\u0301") << d28 + "e\u0301";
        QTest::newRow("flag into a field with 1 in it") << "EvDigitoVerificador" << "1" << 0 << kBandeira << "1";
        QTest::newRow("flag typed into a field with 1 in it") << "EvDigitoVerificador" << "1" << 0 << "key:" + kBandeira << "1";
        QTest::newRow("flag fits whole") << "EvDigitoVerificador" << "" << 0 << kBandeira + "1" << kBandeira;
        QTest::newRow("second flag left out whole") << "EvMatricula" << QString(27, u'1') << 0 << kBandeira + kBandeira
                                                    << QString(27, u'1') + kBandeira;
        QTest::newRow("emoji with its skin tone left out whole") << "EvMatricula" << d29 << 0 << kPolegar << d29;
        QTest::newRow("emoji with its skin tone fits whole") << "EvMatricula" << d28 << 0 << kPolegar + "1" << d28 + kPolegar;
        QTest::newRow("joined emoji left out whole") << "EvMatricula" << QString(26, u'1') << 0 << kFamilia << QString(26, u'1');
        QTest::newRow("joined emoji fits whole") << "EvMatricula" << QString(25, u'1') << 0 << kFamilia << QString(25, u'1') + kFamilia;
        QTest::newRow("flag past a part's width") << "Ecns" << "" << 0 << "12345" + kBandeira << "12345";
        QTest::newRow("emoji in a part field") << "Ecns" << "" << 0 << "12345" + kEmoji << "12345" + kEmoji;
        QTest::newRow("emoji past a part's width") << "Ecns" << "" << 0 << "123456" + kEmoji << "123456";
        QTest::newRow("lone surrogate dropped") << "EvMatricula" << "" << 0 << "1" + QString(QChar(0xD83D)) + "2" << "12";
        QTest::newRow("line feed ends the paste") << "EvMatricula" << "" << 0 << "12345\n67890" << "12345";
        QTest::newRow("CRLF ends the paste") << "Ecns" << "" << 0 << "12\r\n34" << "12";
        QTest::newRow("line separator ends the paste") << "Ecns" << "" << 0 << QString("12\u202834") << "12";
        QTest::newRow("paragraph separator ends the paste") << "EvMatricula" << "" << 0 << QString("12\u202934") << "12";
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
        destino->setText(antes);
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

    void undoAndRedoStepOverEachTrimmedEdit_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("posto");       // put in by the program
        QTest::addColumn<QString>("digitado");    // then typed, key by key
        QTest::addColumn<QString>("edicao");      // how the edit is made
        QTest::addColumn<QString>("texto");       // what it brings
        QTest::addColumn<QString>("seguinte");    // typed after it
        QTest::addColumn<QStringList>("estados"); // the field's texts, step by step, up to the last
        const QString d30(30, u'7'), d40 = QString("1234567890").repeated(4), d27 = d40.left(27);
        QTest::newRow("31st digit typed") << "EvMatricula" << "" << d30 << "key" << "7" << "" << QStringList{"", d30};
        QTest::newRow("40 digits pasted after 555") << "EvMatricula" << "" << "555" << "Ctrl+V" << d40 << ""
                                                    << QStringList{"", "555", "555" + d27};
        QTest::newRow("paste cut at a line break, then typing")
            << "EvMatricula" << "" << "12" << "Ctrl+V" << "34\n56" << "5" << QStringList{"", "12", "1234", "12345"};
        QTest::newRow("40 digits pasted from the menu") << "EvMatricula" << "" << "555" << "menu" << d40 << ""
                                                        << QStringList{"", "555", "555" + d27};
        QTest::newRow("40 digits dropped before 555") << "EvMatricula" << "" << "555" << "drop" << d40 << ""
                                                      << QStringList{"", "555", d27 + "555"};
        QTest::newRow("40 digits from an input method") << "EvMatricula" << "" << "555" << "input method" << d40 << ""
                                                        << QStringList{"", "555", "555" + d27};
        QTest::newRow("all replaced by a paste") << "EvDigitoVerificador" << "" << "12" << "Ctrl+V over all" << "345" << ""
                                                 << QStringList{"", "12", "34"};
        QTest::newRow("flag into a field with 1 in it") << "EvDigitoVerificador" << "" << "1" << "Ctrl+V" << kBandeira << "2"
                                                        << QStringList{"", "1", "12"};
        QTest::newRow("deleting from a year over the limit") << "EanoRegistro" << "20100" << "" << "Backspace" << "" << ""
                                                             << QStringList{"20100", "2010"};
        QTest::newRow("part pasted from the menu") << "Ecns" << "" << "12" << "menu" << "345678" << ""
                                                   << QStringList{"", "12", "123456"};
        QTest::newRow("part padded on leaving") << "Ecns" << "" << "12" << "Tab" << "" << ""
                                                << QStringList{"", "12", "000012"};
    }
    void undoAndRedoStepOverEachTrimmedEdit() {
        QFETCH(QString, campo);
        QFETCH(QString, posto);
        QFETCH(QString, digitado);
        QFETCH(QString, edicao);
        QFETCH(QString, texto);
        QFETCH(QString, seguinte);
        QFETCH(QStringList, estados);
        QLineEdit *destino = Foca(campo);
        destino->setText(posto);
        QTest::keyClicks(destino, digitado);
        QGuiApplication::clipboard()->setText(texto);
        if (edicao == "key") {
            QTest::keyClicks(destino, texto);
        } else if (edicao == "Backspace") {
            Envia(destino, {Qt::Key_Backspace, Qt::NoModifier, kRetrocesso});
        } else if (edicao.startsWith("Ctrl+V")) {
            if (edicao.endsWith("over all")) destino->selectAll();
            Envia(destino, {Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16))});
        } else if (edicao == "menu") {
            UsaOMenu(destino, "Colar");
        } else if (edicao == "drop") {
            // A drag from another program: it enters, moves and drops at the start.
            QMimeData dados;
            dados.setText(texto);
            const QPoint ponto(1, destino->height() / 2);
            QDragEnterEvent entra(ponto, Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(destino, &entra);
            QVERIFY(entra.isAccepted());
            QDragMoveEvent move(ponto, Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(destino, &move);
            QDropEvent solta(ponto, Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(destino, &solta);
        } else if (edicao == "input method") {
            QInputMethodEvent entrada;
            entrada.setCommitString(texto);
            QApplication::sendEvent(destino, &entrada);
        } else if (edicao == "Tab") {
            QVERIFY(leitor.Durante([&] { QTest::keyClick(destino, Qt::Key_Tab); }).isEmpty());
        }
        QTest::keyClicks(destino, seguinte);
        QCOMPARE(destino->text(), estados.last());
        // Back step by step to where the user began, and forward again.
        for (qsizetype i = estados.size() - 2; i >= 0; --i) {
            Desfaz(destino, false);
            QCOMPARE(destino->text(), estados[i]);
        }
        for (qsizetype i = 1; i < estados.size(); ++i) {
            Desfaz(destino, true);
            QCOMPARE(destino->text(), estados[i]);
        }
        // The limit still binds after all that: a paste at the end adds what fits.
        const QString digitos(40, u'9'), ultimo = estados.last();
        QGuiApplication::clipboard()->setText(digitos);
        destino->setFocus(Qt::OtherFocusReason);
        destino->end(false);
        Envia(destino, {Qt::Key_Insert, Qt::ShiftModifier, {}});
        QCOMPARE(destino->text(), ultimo + digitos.left(std::max<qsizetype>(0, LimiteDe(campo) - ultimo.size())));
    }

    void theErrorBoxNamesWhatWasPastedWhole_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("colado");  // for the year: read from the settings file
        QTest::addColumn<QString>("texto");
        const QString d29(29, u'1');
        const QString numero = QString::fromLatin1(desenho::kMatriculaDoExemplo);
        const QString frase = "' is not a valid integer value.";
        // What draws nothing or looks like another is named by its code, so
        // that the user sees what to delete, and no direction control can
        // turn the sentence around.
        // A number copied from a web page with a zero-width space inside; the
        // field keeps its first 30 characters.
        QTest::newRow("zero-width space inside a number")
            << "EvMatricula" << numero.left(10) + QString("\u200B") + numero.mid(10, 19) << "'<U+200B>" + frase;
        QTest::newRow("zero-width space in a part") << "Ecns" << QString("12\u200B3") << "'12<U+200B>3" + frase;
        QTest::newRow("no-break space in a part") << "Ecns" << QString("12\u00A03") << "'12<U+00A0>3" + frase;
        // A clipboard drops a leading byte-order mark: this one stands inside.
        QTest::newRow("byte-order mark") << "Ecns" << QString("1\uFEFF23") << "'1<U+FEFF>23" + frase;
        QTest::newRow("soft hyphen") << "Ecns" << QString("12\u00AD3") << "'12<U+00AD>3" + frase;
        QTest::newRow("next line, a C1 control") << "Ecns" << QString("12\u00853") << "'12<U+0085>3" + frase;
        QTest::newRow("line separator from the settings") << "EanoRegistro" << QString("20\u202810")
                                                          << "'20<U+2028>10" + frase;
        QTest::newRow("paragraph separator from the settings") << "EanoRegistro" << QString("20\u202910")
                                                               << "'20<U+2029>10" + frase;
        QTest::newRow("embeddings and overrides") << "Ecns" << QString("\u202A\u202B\u202C\u202D\u202E")
                                                  << "'<U+202A><U+202B><U+202C><U+202D><U+202E>" + frase;
        QTest::newRow("isolates") << "Ecns" << QString("\u2066\u2067\u2068\u2069")
                                  << "'<U+2066><U+2067><U+2068><U+2069>" + frase;
        QTest::newRow("direction marks") << "Ecns" << QString("\u200E\u200F\u061C") << "'<U+200E><U+200F><U+061C>" + frase;
        QTest::newRow("PDI then RLO") << "Ecns" << QString("\u2069\u202E12") << "'<U+2069><U+202E>12" + frase;
        QTest::newRow("PDI then RLO beside Hebrew")
            << "Ecns" << QString("\u2069\u202Eשל") << QString("\u200E'\u2068<U+2069><U+202E>של\u2069") + frase;
        QTest::newRow("emoji in EvMatricula") << "EvMatricula" << d29 + kEmoji
                                              << "'" + kEmoji + "' is not a valid integer value.";
        QTest::newRow("emoji in Ecns") << "Ecns" << "12345" + kEmoji << "'12345" + kEmoji + "' is not a valid integer value.";
        // The verification names the last character that is no digit: half
        // of a flag, an accent that would sit on the quote. Each is its code,
        // as is the braille blank, which looks like a blank.
        const QString bandeira = QString::fromUcs4(U"\U0001F1E7\U0001F1F7");
        QTest::newRow("flag cut in half") << "EvMatricula" << QString(28, u'1') + bandeira << "'<U+1F1F7>" + frase;
        QTest::newRow("combining mark alone") << "EvMatricula" << d29 + QString("\u0301") << "'<U+0301>" + frase;
        QTest::newRow("whole flag in a part") << "Ecns" << "12" + bandeira << "'12" + bandeira + frase;
        QTest::newRow("braille blank in a part") << "Ecns" << QString("12\u28003") << "'12<U+2800>3" + frase;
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
        // Line separators never get in by a paste (they end it): the year
        // brings them from the settings file.
        const bool doArquivo = campo == "EanoRegistro";
        if (doArquivo) {
            cleanup();
            Abre("[ano_corrente]\r\nano=" + colado.toUtf8() + "\r\n", true);
        }
        QLineEdit *destino = Foca(campo);
        if (!doArquivo) {
            QGuiApplication::clipboard()->setText(colado);
            QTest::keyClick(destino, Qt::Key_Insert, Qt::ShiftModifier);
        }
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
