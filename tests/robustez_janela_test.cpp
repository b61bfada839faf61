// SPDX-License-Identifier: MIT
// The window under bad input: settings files of every odd kind, boxes opened
// while the user goes on clicking, and thousands of random user actions.
#include "digitos.h"
#include "janela.h"
#include "partes.h"
#include "ponte.h"
#include "utf16.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <qpa/qwindowsysteminterface.h>

#include <deque>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Counts what escapes an event handler, so that a test can show none does.
class AplicacaoVigiada : public QApplication {
public:
    using QApplication::QApplication;
    // Qt hands each event of the thread that owns the application object to this override, so an
    // exception leaving any slot or handler passes through here. It is caught before it can cross
    // Qt's own code, and false reports the event as not handled, so the run goes on and the count
    // is checked later through Excecoes().
    bool notify(QObject *objeto, QEvent *evento) override {
        try {
            return QApplication::notify(objeto, evento);
        } catch (...) {
            ++excecoes;
            return false;
        }
    }
    int excecoes = 0;
};

// The cast is valid only because main builds an AplicacaoVigiada before any test runs; with a
// plain QApplication behind qApp it would read a member that is not there.
int Excecoes() { return static_cast<AplicacaoVigiada *>(qApp)->excecoes; }

// A folder's state as one line per entry, name:size:time of last change in milliseconds, sorted by
// name. Two equal lists mean that no entry was added, removed, resized or written at another time.
// Hidden and System also bring in dot files and entries such as FIFOs and broken links.
QStringList Conteudo(const QString &pasta) {
    QStringList nomes;
    const QFileInfoList entradas = QDir(pasta).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                                             QDir::System, QDir::Name);
    for (const QFileInfo &entrada : entradas)
        nomes << entrada.fileName() + ":" + QString::number(entrada.size()) + ":" +
                     entrada.lastModified().toString(Qt::ISODateWithMs);
    return nomes;
}

// The window's field of a part, in the order of the part table.
const char *CampoDaParte(const quilmera::DefinicaoParte &definicao) {
    // The enumerator's number is the index, so kCamposDasPartes has to keep the order of the enum
    // that definicao.parte belongs to; a change in one needs the same change in the other.
    return kCamposDasPartes[static_cast<std::size_t>(definicao.parte)];
}

// The two prompts differ only in the leading space of the second. ConfereGeracao accepts either
// one while no number is shown and compares the whole text, so the space counts.
const QString kPromptInicial = "Clique em gerar número de matrícula";
const QString kPromptAposLimpar = " Clique em gerar número de matrícula";

}  // namespace

class RobustezJanelaTest : public TesteDaJanela {
    Q_OBJECT

private slots:
    // Opens no window: two of the tests must put something at the settings path first, through the
    // callback they give to JanelaDeTeste, and the others call Abre() themselves.
    void init() { leitor.Reinicia(); }

    // Each row is the raw bytes of a settings file and the text the year field must show for them.
    // An empty year means that nothing usable was found.
    void settingsFileUnderBadInput_data() {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<QString>("ano");
        const QByteArray secao = "[ano_corrente]\r\n";
        QTest::newRow("empty file") << QByteArray("") << "";
        QTest::newRow("no newline at the end") << secao + "ano=2010" << "2010";
        QTest::newRow("byte-order mark") << "\xEF\xBB\xBF" + secao + "ano=2010\r\n" << "2010";
        // The bytes E7 and 80 are ç and € in Windows-1252 and no valid UTF-8. The literal is split
        // before the 0 because a hex escape takes every hex digit that follows it: unsplit, it
        // would read \x800.
        QTest::newRow("Windows-1252 bytes") << secao + "ano=20\xE7\x80" "0\r\n" << "20ç€0";
        // The explicit length is needed because a QByteArray made from a bare char pointer ends at
        // the first NUL. The split literal keeps \0 from joining the 1 and 0 after it into the
        // octal escape \010. The value must end at the NUL: 20, not 2010.
        QTest::newRow("NUL byte") << secao + QByteArray("ano=20\0" "10\r\n", 12) << "20";
        QTest::newRow("line of a megabyte") << QByteArray(1 << 20, ';') + "\r\n" + secao + "ano=2010\r\n" << "2010";
        // A long value is cut, not refused: of the 1,048,576 sevens the field must show the first
        // 2047.
        QTest::newRow("value of a megabyte") << secao + "ano=" + QByteArray(1 << 20, '7') + "\r\n" << QString(2047, u'7');
        QByteArray muitos;
        // 400,000 lines of 51 bytes put about 20 MB of comments before the section, so a reader
        // that gives up after some fixed amount would miss the year.
        for (int i = 0; i < 400000; ++i) muitos += "; linha de comentário de um arquivo muito grande\r\n";
        QTest::newRow("many megabytes") << muitos + secao + "ano=2010\r\n" << "2010";
        // The first of the repeated keys wins, both inside a section and across sections of the
        // same name: 2011, not 2012 or 2013.
        QTest::newRow("duplicate sections and keys")
            << secao + "ano=2011\r\nano=2012\r\n" + secao + "ano=2013\r\n" << "2011";
        // Section and key names are matched without regard to letter case.
        QTest::newRow("other letter case") << QByteArray("[Ano_Corrente]\r\nANO=2014\r\n") << "2014";
        QTest::newRow("binary garbage") << QByteArray("\x00\xFF\xFE[\x01]\n=\n[[ano_corrente\n", 22) << "";
        // Notepad's "Unicode" and PowerShell 5 write UTF-16 with its byte-order mark.
        const auto utf16 = [](const QString &texto, bool grande) {
            return QByteArray::fromStdString(Utf16(texto.toStdU16String(), grande));
        };
        // U+1F600 lies beyond the 16-bit range and takes two UTF-16 units, D83D DE00, so these
        // rows also show that surrogate pairs are joined in both byte orders.
        const QString unicode = "[ano_corrente]\r\nano=2015 ação \U0001F600\r\n";
        QTest::newRow("UTF-16 little endian") << utf16(unicode, false) << QString("2015 ação \U0001F600");
        QTest::newRow("UTF-16 big endian") << utf16(unicode, true) << QString("2015 ação \U0001F600");
        // A high surrogate with no low one after it cannot be turned into a character. It must
        // become U+FFFD while its neighbours stay, giving three characters: 2, the replacement and
        // 0.
        QTest::newRow("UTF-16 lone surrogate") << utf16("[ano_corrente]\nano=2" + QString(QChar(0xD83D)) + "0\n", false)
                                               << QString("2\uFFFD0");
    }
    // Checks two things for every row: the year read from the file, and that the program leaves
    // the file and its folder as they were.
    void settingsFileUnderBadInput() {
        QFETCH(QByteArray, conteudo);
        QFETCH(QString, ano);
        QString pasta;
        // The file is written without the Text flag, so line ends and NUL bytes reach the disk as
        // given. A QVERIFY that fails in here returns from the lambda only; the failure is
        // recorded, but the test function goes on after it.
        t = std::make_unique<JanelaDeTeste>([&](const QString &caminho) {
            QFile arquivo(caminho);
            QVERIFY(arquivo.open(QIODevice::WriteOnly));
            arquivo.write(conteudo);
            arquivo.close();
            pasta = QFileInfo(caminho).path();
        });
        // Taken with the window already open. What opening it may have done to the settings file
        // itself is caught by the byte comparison at the end.
        const QStringList antes = Conteudo(pasta);
        QCOMPARE(t->Campo("EanoRegistro")->text(), ano);
        QCOMPARE(Conteudo(pasta), antes);
        QFile arquivo(t->CaminhoDasConfiguracoes());
        QVERIFY(arquivo.open(QIODevice::ReadOnly));
        QVERIFY(arquivo.readAll() == conteudo);
    }

    void settingsPathTakenByWhatIsNoFile_data() {
        QTest::addColumn<QString>("tipo");
        QTest::newRow("directory") << "directory";
#ifndef Q_OS_WIN  // Windows has no FIFOs in folders, no unreadable mode bits, no symbolic links for all
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("unreadable file") << "unreadable";
        QTest::newRow("dangling link") << "link";
#endif
    }
    // A reader that opened the FIFO would wait for a writer forever; the test's
    // time limit in ctest then fails it. No wall-clock check here: machines differ.
    void settingsPathTakenByWhatIsNoFile() {
        QFETCH(QString, tipo);
#ifndef Q_OS_WIN
        // Permission bits do not stop root, so the file would open, the year 2010 would show, and
        // the row would fail for a reason that has nothing to do with the program.
        if (tipo == "unreadable" && geteuid() == 0) QSKIP("root reads every file");
#endif
        t = std::make_unique<JanelaDeTeste>([&](const QString &caminho) {
            // mkfifo is a system call wrapper and takes the path as the file system's bytes, not
            // as a QString.
            const QByteArray local = QFile::encodeName(caminho);
            if (tipo == "directory") QVERIFY(QDir().mkdir(caminho));
#ifndef Q_OS_WIN
            if (tipo == "fifo") QCOMPARE(mkfifo(local.constData(), 0600), 0);
#endif
            // The target, the same path with .nenhum added, is never created, so the link exists
            // but leads nowhere.
            if (tipo == "link") QVERIFY(QFile::link(caminho + ".nenhum", caminho));
            if (tipo == "unreadable") {
                QFile arquivo(caminho);
                QVERIFY(arquivo.open(QIODevice::WriteOnly));
                // Valid settings on purpose: an empty year field then shows that the file could
                // not be read, not that it held nothing.
                arquivo.write("[ano_corrente]\r\nano=2010\r\n");
                arquivo.close();
                QVERIFY(arquivo.setPermissions(QFileDevice::Permissions()));
            }
        });
        QCOMPARE(t->Campo("EanoRegistro")->text(), QString());
        // The one entry put there must remain the only one. A program that wrote its settings
        // through the dangling link would create the link's target, and a second name would
        // appear. System is needed for the FIFO and the broken link to be listed at all.
        QCOMPARE(QDir(t->pasta.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
                 QStringList{"Quilmera.ini"});
    }

    void aBoxFromLeavingAFieldIsNeverStacked_data() {
        QTest::addColumn<QString>("alvo");
        QTest::addColumn<bool>("duplo");
        QTest::newRow("click on another field") << "Eacervo" << false;
        QTest::newRow("double click on another field") << "Eacervo" << true;
        QTest::newRow("click on Gerar") << "Button1" << false;
        QTest::newRow("double click on Gerar") << "Button1" << true;
        QTest::newRow("click on Validar") << "BitBtn1" << false;
        QTest::newRow("double click on Sair") << "Button5" << true;
    }
    // Leaves the year field half filled by clicking somewhere else, and checks that the complaint
    // opens alone and uses up that click. The targets differ in what they would do themselves:
    // take the focus, open a box, change the page or end the program.
    void aBoxFromLeavingAFieldIsNeverStacked() {
        QFETCH(QString, alvo);
        QFETCH(bool, duplo);
        Abre();
        Clica(t->Botao("BitBtn2"));
        QLineEdit *ano = t->Campo("EanoRegistro");
        Clica(ano);
        // Three digits are too few for a year, so leaving the field has to open its box.
        QTest::keyClicks(ano, "210");
        QWidget *destino = t->janela->findChild<QWidget *>(alvo);
        // Durante runs the action while the reader notes and closes the boxes that appear, and
        // returns them in order. Without it the first modal box would hold the test up inside the
        // click.
        const QList<CaixaLida> caixas = leitor.Durante([&] {
            if (duplo) QTest::mouseDClick(destino, Qt::LeftButton);
            else Clica(destino);
        });
        QVERIFY(!caixas.isEmpty());
        QCOMPARE(caixas[0].texto, QString("Preencha o campo ano de registro corretamente."));
        // abertas is the number of boxes open when this one was read; 2 would mean that a box had
        // opened on top of another.
        for (const CaixaLida &caixa : caixas) QCOMPARE(caixa.abertas, 1);
        // The click that left the field was taken by its box: no generation
        // box, no page switch, no end. A double click's second click is the
        // user's own and may do its work.
        if (!duplo) QCOMPARE(caixas.size(), 1);
        // The refused text stays for the user to correct; it is neither cleared nor padded.
        QCOMPARE(ano->text(), QString("210"));
        QVERIFY(t->janela->isVisible());
        if (!duplo) {
            QCOMPARE(t->Controle<QStackedWidget>("Notebook1")->currentWidget()->objectName(), QString("principal"));
            // After a single click the focus ends on Button1 whichever target was clicked, even
            // another field.
            QCOMPARE(t->Foco(), QString("Button1"));
        }
        QCOMPARE(Excecoes(), 0);
    }

    void aKeyHeldDownOnAButtonIsOneAction_data() {
        QTest::addColumn<QString>("botao");
        QTest::addColumn<int>("tecla");
        QTest::newRow("Enter on Gerar") << "Button1" << int(Qt::Key_Return);
        QTest::newRow("Space on Gerar") << "Button1" << int(Qt::Key_Space);
        QTest::newRow("Enter on Verificar") << "BitBtn4" << int(Qt::Key_Return);
        QTest::newRow("Space on Verificar") << "BitBtn4" << int(Qt::Key_Space);
    }
    // Sends the events of a held key by hand, 11 presses and 11 releases in all, and expects a
    // single box. Only the first press and the last release are not marked as repeats, so a button
    // that acted on the repeated ones would open more boxes.
    void aKeyHeldDownOnAButtonIsOneAction() {
        QFETCH(QString, botao);
        QFETCH(int, tecla);
        Abre();
        // Button1 is on the page that BitBtn2 brings up; BitBtn4 can be used on the page the
        // window opens with.
        if (botao == "Button1") Clica(t->Botao("BitBtn2"));
        QPushButton *alvo = t->Botao(qPrintable(botao));
        alvo->setFocus();
        const QList<CaixaLida> caixas = leitor.Durante([&] {
            // A held key: one press, then repeated presses and releases, then the release.
            QKeyEvent primeiro(QEvent::KeyPress, tecla, Qt::NoModifier, tecla == Qt::Key_Space ? " " : "\r");
            QApplication::sendEvent(QApplication::focusWidget(), &primeiro);
            for (int i = 0; i < 10; ++i) {
                // The focus is looked up again on every round because a box may have opened and
                // closed in between. While no widget has it, the events go to the button under
                // test.
                QWidget *foco = QApplication::focusWidget() ? QApplication::focusWidget() : alvo;
                // The last argument marks the event as an auto-repeat, which is how a handler
                // tells a held key from a key struck again.
                QKeyEvent solta(QEvent::KeyRelease, tecla, Qt::NoModifier, QString(), true);
                QApplication::sendEvent(foco, &solta);
                QKeyEvent repete(QEvent::KeyPress, tecla, Qt::NoModifier, QString(), true);
                QApplication::sendEvent(foco, &repete);
            }
            QKeyEvent ultima(QEvent::KeyRelease, tecla, Qt::NoModifier);
            QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : alvo, &ultima);
        });
        QCOMPARE(caixas.size(), 1);
        QCOMPARE(caixas[0].abertas, 1);
        // No field has been filled, so each button answers with its own complaint about missing
        // input.
        QCOMPARE(caixas[0].texto, botao == "Button1" ? QString("Todos os campos devem ser preenchidos.")
                                                     : QString("Preencha a matrícula corretamente"));
    }

    // A key held on "Validar número de matrícula" or "Gerar número de
    // matrícula" switches the page once; the focus then stands on the new
    // page's first control ("Sair" on "validar"), which the held key's
    // repeats never press. The rows are what X11 sends for a held key (seen
    // with xdotool under Xvfb): the press, then after the repeat delay a
    // release and a press at the same instant, over and over, then the
    // release; Qt marks each pair as a repeat when it has read both at once,
    // and on a busy machine it had not, the pair looking like a new press.
    void aHeldKeyIsOnePressWhateverTakesTheFocus_data() {
        QTest::addColumn<QString>("botao");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<bool>("marcadas");  // Qt saw each pair whole
        QTest::addColumn<int>("atraso");     // ms between the switch and the repeats, and inside the first pair
        QTest::addColumn<QString>("pagina");
        QTest::addColumn<QString>("foco");
        for (const auto &[nome, tecla] : {std::pair("Enter", int(Qt::Key_Return)), std::pair("Space", int(Qt::Key_Space))}) {
            const QString n = QString::fromLatin1(nome);
            QTest::newRow(qPrintable(n + " on Validar, repeats marked")) << "BitBtn1" << tecla << true << 0 << "validar" << "BitBtn3";
            QTest::newRow(qPrintable(n + " on Validar, busy")) << "BitBtn1" << tecla << false << 0 << "validar" << "BitBtn3";
            QTest::newRow(qPrintable(n + " on Validar, busy, repeats late")) << "BitBtn1" << tecla << false << 60 << "validar" << "BitBtn3";
            QTest::newRow(qPrintable(n + " on Gerar, busy, repeats late")) << "BitBtn2" << tecla << false << 60 << "principal" << "Memo1";
        }
    }
    void aHeldKeyIsOnePressWhateverTakesTheFocus() {
        QFETCH(QString, botao);
        QFETCH(int, tecla);
        QFETCH(bool, marcadas);
        QFETCH(int, atraso);
        QFETCH(QString, pagina);
        QFETCH(QString, foco);
#ifdef Q_OS_WIN
        // Each key message of Windows says whether the key was down: Qt
        // marks every repeat there, and X11's unmarked pairs never come.
        if (!marcadas) QSKIP("X11's repeats as Qt may read them on a busy machine");
#endif
        Abre();
        if (botao == "BitBtn1") Clica(t->Botao("BitBtn2"));
        t->Botao(qPrintable(botao))->setFocus(Qt::TabFocusReason);
        QWindow *janela = t->janela->windowHandle();
        const quint32 codigo = tecla == Qt::Key_Space ? 65 : 36;  // X11's key codes
        const QString texto = tecla == Qt::Key_Space ? " " : "\r";
        const auto envia = [&](QEvent::Type tipo, ulong instante, bool repeticao) {
            QWindowSystemInterface::handleExtendedKeyEvent(janela, instante, tipo, tecla, Qt::NoModifier, codigo, 0, 0,
                                                           texto, repeticao);
            QWindowSystemInterface::flushWindowSystemEvents();
        };
        const QList<CaixaLida> caixas = leitor.Durante([&] {
            ulong instante = 895035;
            envia(QEvent::KeyPress, instante, false);
            QTest::qWait(atraso);
            instante += 660;  // the repeat delay, then 25 a second
            for (int i = 0; i < 20; ++i, instante += 40) {
                envia(QEvent::KeyRelease, instante, marcadas);
                if (i == 0) QTest::qWait(atraso);
                envia(QEvent::KeyPress, instante, marcadas);
            }
            envia(QEvent::KeyRelease, instante - 27, false);
        });
        QVERIFY(caixas.isEmpty());
        QVERIFY(t->janela->isVisible());
        QCOMPARE(t->Controle<QStackedWidget>("Notebook1")->currentWidget()->objectName(), pagina);
        QCOMPARE(t->Foco(), foco);
        if (foco != "BitBtn3") return;
        // Let go and pressed again, the key presses "Sair".
        envia(QEvent::KeyPress, 900000, false);
        envia(QEvent::KeyRelease, 900090, false);
        QTRY_VERIFY(!t->janela->isVisible());
    }

    // Defined further down, after UsoAleatorio, whose full definition it needs. The declaration
    // has to be here among the slots for QTest to find and run it.
    void thousandsOfRandomActionsKeepTheDesignsInvariants();
};

// Random use of a window: one user action at a time, drawn from a seeded
// generator, and after each the design's invariants, a failure naming the
// action and the ones before it.
class UsoAleatorio {
public:
    // Collects the widgets once and keeps plain pointers to them, so the window must outlive this
    // object and keep the same fields and buttons. The reader is held by reference too.
    UsoAleatorio(JanelaDeTeste &janela, LeitorDeCaixas &leitor, quint32 semente)
        : t(janela), leitor_(leitor), semente_(semente), gerador_(semente) {
        campos_ = t.janela->findChildren<QLineEdit *>();
        for (QPushButton *botao : t.janela->findChildren<QPushButton *>())
            if (botao->objectName() != "BitBtn3" && botao->objectName() != "Button5") botoes_ << botao;  // they end it
        numero_ = t.Controle<QLabel>("Label9");
        resultado_ = t.Controle<QLabel>("Panel6");
    }

    // One action and the invariants after it.
    void Passo(int passo) {
        // The texts before the action are kept so that ConfereMudancas can tell which fields
        // changed during it.
        QMap<QString, QString> antes;
        for (QLineEdit *campo : campos_) antes[campo->objectName()] = campo->text();
        QWidget *foco = t.janela->focusWidget();
        // Starts from an empty action, so that a button pressed in an earlier step cannot excuse a
        // field cleared in this one. The target defaults to the widget with the focus, since typed
        // keys land there; ColaPeloMenu puts another in its place.
        acao_ = {};
        acao_.alvo = foco ? foco->objectName() : QString();
        const QList<CaixaLida> caixas = leitor_.Durante([&] { Age(); });
        // Recorded before the checks, so the action that broke a rule is the last one in the
        // failure's list, which holds at most 12.
        historico_.push_back(QString::number(passo) + ": " + acao_.descricao);
        if (historico_.size() > 12) historico_.pop_front();
        caixasVistas += caixas.size();
        passo_ = passo;
        ConfereJanelaECaixas(caixas);
        // A failed QVERIFY2 returns only from the helper it stands in. Without this test after
        // each helper the later checks would run on a window already known to be wrong and add
        // failures that hide the first.
        if (QTest::currentTestFailed()) return;
        ConfereCampos();
        if (QTest::currentTestFailed()) return;
        ConfereGeracao();
        if (QTest::currentTestFailed()) return;
        ConfereResultado();
        if (QTest::currentTestFailed()) return;
        ConfereMudancas(antes, caixas);
    }

    int caixasVistas = 0;
    int geracoes = 0;
    bool resultadoJaMostrado = false;

private:
    // Filled in by the helpers that Age calls. The description goes to the failure message, while
    // the other two tell ConfereMudancas which changes the action explains.
    struct Acao {
        QString descricao;
        QString alvo;          // the field the user meant, which may change
        QString botaoClicado;  // the button pressed, if any
    };

    // Gives 0 to n - 1, so n must be at least 1. Every choice in a run comes from here, and one
    // more or one fewer call shifts all that follow: after a change to the actions, an old seed no
    // longer leads to the same run.
    int Sorteia(int n) { return std::uniform_int_distribution<int>(0, n - 1)(gerador_); }

    // Joins 0 to maximo pieces, about two in three of them a single digit so that fields often get
    // usable input. Some of the other pieces are longer than one character, so the text can exceed
    // maximo.
    QString TextoAleatorio(int maximo) {
        // Among the pieces are line breaks, control characters, a letter with a separate accent,
        // and half of a surrogate pair: the things ConfereCampos must not find in a field, and
        // others that are easily cut in the wrong place.
        static const QStringList pedacos = {
            "0", "1", "5", "9", "7", "a", "Z", " ", "-", "+", "$", "x", "0x", "é", "ç", "中",
            "\xF0\x9F\x98\x80", "\t", "\x01", "\x08", "\r", "\n", "\r\n", "<b>", "%s", "'", "\xC2\xA0",
            "e\xCC\x81", "\xD7\xA9\xD7\x9C", QString(QChar(0xD83D))};
        QString texto;
        const int tamanho = Sorteia(maximo + 1);
        for (int i = 0; i < tamanho; ++i)
            texto += Sorteia(3) ? QString::number(Sorteia(10)) : pedacos[Sorteia(pedacos.size())];
        return texto;
    }

    QByteArray Falha(const QString &motivo) const {
        QStringList ultimas(historico_.begin(), historico_.end());
        return ("seed " + QString::number(semente_) + ", action " + QString::number(passo_) + ": " + motivo +
                "\nlast actions:\n  " + ultimas.join("\n  "))
            .toUtf8();
    }

    void Age() {
        // With no focused widget the keys go to the window itself, so destino is never null.
        QWidget *destino = QApplication::focusWidget() ? QApplication::focusWidget() : t.janela.get();
        // Space and Enter on "Sair" end the program; those are tested on their own.
        const bool encerraria = destino->objectName() == "BitBtn3" || destino->objectName() == "Button5";
        // Eleven equally likely draws; typed text and clicks hold two cases each and so come up
        // twice as often as the rest.
        switch (Sorteia(11)) {
        case 10: DigitaDigitos(destino); break;
        case 0:
        case 1: DigitaTexto(destino); break;
        case 2: TeclaDeEdicao(destino, encerraria); break;
        case 3:  // pastes with Ctrl+V whatever the clipboard holds
            QGuiApplication::clipboard()->setText(TextoAleatorio(35));
            // Describes what the clipboard gives back rather than the text handed to it, as that
            // is what the field will receive.
            acao_.descricao = "Ctrl+V \"" + QGuiApplication::clipboard()->text() + "\"";
            QTest::keyClick(destino, Qt::Key_V, Qt::ControlModifier);
            break;
        case 4: ColaPeloMenu(); break;
        case 5:
            acao_.descricao = "Tab";
            QTest::keyClick(destino, Qt::Key_Tab);
            break;
        case 6:
            acao_.descricao = "Shift+Tab";
            QTest::keyClick(destino, Qt::Key_Backtab, Qt::ShiftModifier);
            break;
        case 7:
        case 8: ClicaEmAlgo(); break;
        case 9:  // Space or Enter on whatever has the focus
            acao_.descricao = "Space/Enter";
            // The step passes without a key press here, but its checks still run.
            if (encerraria) break;
            // Noted before the key is sent, and only when the focus is on a button: in a field the
            // same key presses none.
            if (auto *botao = qobject_cast<QPushButton *>(destino)) acao_.botaoClicado = botao->objectName();
            QTest::keyClick(destino, Sorteia(2) ? Qt::Key_Space : Qt::Key_Return);
            break;
        }
    }

    // A whole run of digits, as long as some field takes.
    void DigitaDigitos(QWidget *destino) {
        const int tamanhos[] = {1, 2, 4, 6, 7, 30, 31};
        QString digitos;
        // The length is drawn once, when the loop starts; each pass then draws one digit.
        for (int i = tamanhos[Sorteia(7)]; i > 0; --i) digitos += QString::number(Sorteia(10));
        acao_.descricao = "types digits " + digitos;
        QTest::keyClicks(destino, digitos);
    }

    // A character or a run of them, as keys carrying that text.
    void DigitaTexto(QWidget *destino) {
        // Seven times in eight a short text of up to 2 pieces, otherwise up to 40, enough to run
        // past a field's limit.
        const QString texto = TextoAleatorio(Sorteia(8) ? 2 : 40);
        acao_.descricao = "types \"" + texto + "\"";
        // Goes through UTF-16 units, not characters: an emoji arrives as two key events, the high
        // half first, and the field has to put them together.
        for (const QChar c : texto) {
            // Only ASCII digits get their real key, so 7 becomes Key_0 + 7, that is Key_7. isDigit
            // is also true for the digits of other scripts, hence the limit of 128. The rest go as
            // an unknown key whose text carries the character.
            const Qt::Key tecla = c.isDigit() && c.unicode() < 128 ? Qt::Key(Qt::Key_0 + c.digitValue()) : Qt::Key_unknown;
            QTest::sendKeyEvent(QTest::Click, destino, tecla, QString(c), Qt::NoModifier);
            // Once a box is open a user could no longer type into the field behind it, so the rest
            // of the text is dropped.
            if (QApplication::activeModalWidget()) break;
        }
    }

    // An editing or control key.
    void TeclaDeEdicao(QWidget *destino, bool encerraria) {
        const Qt::Key teclas[] = {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Home, Qt::Key_End, Qt::Key_Left,
                                  Qt::Key_Right, Qt::Key_Return, Qt::Key_Escape, Qt::Key_Space};
        const Qt::Key letras[] = {Qt::Key_A, Qt::Key_C, Qt::Key_V, Qt::Key_X, Qt::Key_Z};
        if (Sorteia(2)) {
            const Qt::Key tecla = letras[Sorteia(5)];
            acao_.descricao = "Ctrl+" + QKeySequence(tecla).toString();
            QTest::keyClick(destino, tecla, Qt::ControlModifier);
            return;
        }
        Qt::Key tecla = teclas[Sorteia(9)];
        // Return and Space would press the button that ends the program, so Tab takes their place.
        // This must come before the button is noted below, or a press that never happened would be
        // recorded.
        if (encerraria && (tecla == Qt::Key_Return || tecla == Qt::Key_Space)) tecla = Qt::Key_Tab;
        if (qobject_cast<QPushButton *>(destino) && (tecla == Qt::Key_Return || tecla == Qt::Key_Space))
            acao_.botaoClicado = destino->objectName();
        acao_.descricao = "key " + QKeySequence(tecla).toString();
        QTest::keyClick(destino, tecla);
    }

    // Pastes through a field's context menu.
    void ColaPeloMenu() {
        // Only fields that can take a paste are drawn from; with none on view the step does
        // nothing.
        QList<QLineEdit *> visiveis;
        for (QLineEdit *campo : campos_)
            if (campo->isVisible() && campo->isEnabled() && !campo->isReadOnly()) visiveis << campo;
        if (visiveis.isEmpty()) return;
        QLineEdit *campo = visiveis[Sorteia(visiveis.size())];
        QGuiApplication::clipboard()->setText(TextoAleatorio(35));
        acao_.descricao = "menu paste into " + campo->objectName() + " \"" + QGuiApplication::clipboard()->text() + "\"";
        // The paste goes into this field whether or not it has the focus, so it becomes the one
        // allowed to change.
        acao_.alvo = campo->objectName();
        QContextMenuEvent evento(QContextMenuEvent::Mouse, campo->rect().center(), campo->mapToGlobal(campo->rect().center()));
        QApplication::sendEvent(campo, &evento);
        // The line edit's menu opens as a popup without waiting for a choice, so sendEvent has
        // already returned and the menu can be found and clicked here.
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY2(menu, Falha("no context menu on " + campo->objectName()).constData());
        for (QAction *acao : menu->actions())
            if (acao->text().remove(u'&').startsWith("Colar"))
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(acao).center());
        // An empty clipboard greys "Colar": the menu stays until closed.
        if (QApplication::activePopupWidget()) QApplication::activePopupWidget()->close();
    }

    // Clicks an enabled button or field.
    void ClicaEmAlgo() {
        // Rebuilt for each click, since page changes and generated numbers alter what is visible
        // and enabled.
        QList<QWidget *> alvos;
        for (QPushButton *botao : botoes_)
            if (botao->isVisible() && botao->isEnabled()) alvos << botao;
        for (QLineEdit *campo : campos_)
            if (campo->isVisible() && campo->isEnabled()) alvos << campo;
        QWidget *alvo = alvos[Sorteia(alvos.size())];
        acao_.descricao = "clicks " + alvo->objectName();
        // acao_.alvo is left as the field that had the focus: the click makes that field lose it,
        // and its text may change as a result.
        if (qobject_cast<QPushButton *>(alvo)) acao_.botaoClicado = alvo->objectName();
        Clica(alvo);
    }

    void ConfereJanelaECaixas(const QList<CaixaLida> &caixas) {
        // These come first because the later checks read fields and labels, which means little
        // once the window has closed or a box still blocks it.
        QVERIFY2(Excecoes() == 0, Falha("an exception escaped a handler").constData());
        QVERIFY2(t.janela->isVisible(), Falha("the window closed").constData());
        QVERIFY2(!QApplication::activeModalWidget(), Falha("a box stayed open").constData());
        for (const CaixaLida &caixa : caixas) {
            QVERIFY2(caixa.abertas == 1, Falha("two boxes at once").constData());
            QVERIFY2(caixa.botoes == QStringList{"OK"}, Falha("a box without its one OK button").constData());
        }
    }

    // No field holds a line break or half a character; the fixed part stays.
    void ConfereCampos() {
        QVERIFY2(t.Campo("EAtribuicao")->text() == "55", Falha("EAtribuicao changed").constData());
        for (QLineEdit *campo : campos_) {
            const QString texto = campo->text();
            QVERIFY2(!texto.contains(u'\n') && !texto.contains(u'\r'),
                     Falha(campo->objectName() + " holds a line break").constData());
            for (qsizetype i = 0; i < texto.size(); ++i) {
                // A high half followed by its low half counts as one character, and par, added to
                // i as 1, skips the second half. D83D DE00 passes, while either half alone fails.
                const bool par = texto[i].isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate();
                QVERIFY2(par || !texto[i].isSurrogate(), Falha(campo->objectName() + " holds half a character").constData());
                i += par;
            }
        }
    }

    // Locked fields, the two buttons and Label9 move together.
    void ConfereGeracao() {
        // The state is read from one field, Ecns, and the other fields and both buttons are then
        // held to it.
        const bool gerado = !t.Campo("Ecns")->isEnabled();
        // Counts only the change from open to locked, so a number that stays on show for many
        // steps counts once.
        geracoes += gerado && !estavaGerado_;
        estavaGerado_ = gerado;
        for (const char *campo : kEditaveis)
            QVERIFY2(t.Campo(campo)->isEnabled() == !gerado, Falha("fields locked apart").constData());
        QVERIFY2(t.Botao("Button3")->isEnabled() == gerado, Falha("Limpar dados out of step").constData());
        QVERIFY2(t.Botao("Button2")->isEnabled() == gerado, Falha("Copiar out of step").constData());
        if (!gerado) {
            QVERIFY2(numero_->text() == kPromptInicial || numero_->text() == kPromptAposLimpar,
                     Falha("Label9 is neither prompt: " + numero_->text()).constData());
            return;
        }
        QString esperado;
        QString composicao;
        // Rebuilds the number from the fields in table order: esperado with the separators, as
        // Label9 shows it, and composicao with the parts alone, which is what the check digits are
        // calculated from.
        for (const quilmera::DefinicaoParte &definicao : quilmera::kPartes) {
            const QString texto = t.Campo(CampoDaParte(definicao))->text();
            esperado += DeUtf8(definicao.separador) + texto;
            composicao += texto;
        }
        const auto digitos = quilmera::CalculaDigitos(composicao.toStdString(), quilmera::kDigitosComposicao);
        // Must stand before std::get, which throws if the result holds no string.
        QVERIFY2(std::holds_alternative<std::string>(digitos), Falha("a number generated from non-digits").constData());
        esperado += " " + QString::fromStdString(std::get<std::string>(digitos));
        QVERIFY2(numero_->text() == esperado && esperado.size() == 37, Falha("Label9 is not the fields' number").constData());
    }

    // Panel6, once shown, stays shown with one of its two verdicts.
    void ConfereResultado() {
        // isHidden tells whether the label itself was hidden, and stays false when only its page
        // is out of view; isVisible would report it gone at every page change. From the first
        // showing on the flag stays true, so hiding the label later breaks the equality below.
        if (!resultado_->isHidden()) resultadoJaMostrado = true;
        QVERIFY2(!resultado_->isHidden() == resultadoJaMostrado, Falha("Panel6 hid again").constData());
        if (!resultadoJaMostrado) return;
        // Text and colour are checked as a pair, so a right verdict in the other one's colour
        // fails too.
        const QColor cor = resultado_->palette().color(QPalette::WindowText);
        QVERIFY2((resultado_->text() == "Válido." && cor == QColor(0, 128, 255)) ||
                     (resultado_->text() == "Não identificado." && cor == QColor(128, 0, 0)),
                 Falha("Panel6 shows " + resultado_->text()).constData());
    }

    // A field changes only by the user's own action, by padding, or by a clear.
    void ConfereMudancas(const QMap<QString, QString> &antes, const QList<CaixaLida> &caixas) {
        for (QLineEdit *campo : campos_) {
            const QString nome = campo->objectName();
            const QString agora = campo->text();
            // The action's own target may change in any way here; its contents are still held to
            // the rules in ConfereCampos.
            if (agora == antes[nome] || nome == acao_.alvo) continue;
            const quilmera::DefinicaoParte *definicao = nullptr;
            // Stays null for a field outside the part table, which can then never count as padded.
            for (const auto &d : quilmera::kPartes)
                if (nome == CampoDaParte(d)) definicao = &d;
            // Padding means zeros put on the left up to the part's width. With a width of 5, 12
            // may become 00012: it has 5 characters, ends in 12, and the 3 before it are all
            // zeros. 10012 would fail on the count.
            const bool preenchido = definicao && definicao->aoSair == quilmera::AoSair::preenche &&
                                    agora.size() == int(definicao->largura) && agora.endsWith(antes[nome]) &&
                                    agora.left(agora.size() - antes[nome].size()).count(u'0') ==
                                        agora.size() - antes[nome].size();
            // Two clears are allowed: Button3 empties the parts, and BitBtn4 empties a field
            // outside the table, but only when the first box of the step was its complaint about
            // the number.
            const bool limpo = agora.isEmpty() && ((definicao && acao_.botaoClicado == "Button3") ||
                                                   (!definicao && acao_.botaoClicado == "BitBtn4" && !caixas.isEmpty() &&
                                                    caixas[0].texto == "Preencha a matrícula corretamente"));
            QVERIFY2(preenchido || limpo,
                     Falha(nome + " changed from \"" + antes[nome] + "\" to \"" + agora + "\"").constData());
        }
    }

    JanelaDeTeste &t;
    LeitorDeCaixas &leitor_;
    quint32 semente_;
    std::mt19937 gerador_;
    QList<QLineEdit *> campos_;
    QList<QPushButton *> botoes_;
    QLabel *numero_ = nullptr;
    QLabel *resultado_ = nullptr;
    Acao acao_;
    std::deque<QString> historico_;
    int passo_ = 0;
    // The state after the previous step, by which ConfereGeracao tells a new number from one
    // already shown.
    bool estavaGerado_ = false;
};

// Drives the window through random user actions and checks after each one
// what the design says must always hold. QUILMERA_SEMENTE and
// QUILMERA_ACOES choose another seed and length; the seed of a failure
// reproduces it.
void RobustezJanelaTest::thousandsOfRandomActionsKeepTheDesignsInvariants() {
    // ok is false when the variable is unset or is no whole number, and the default then applies.
    // It is used again for the second variable, so usada has to be settled before that call.
    bool ok = false;
    const quint32 semente = qEnvironmentVariableIntValue("QUILMERA_SEMENTE", &ok);
    const quint32 usada = ok ? semente : 20261218u;
    const int pedidas = qEnvironmentVariableIntValue("QUILMERA_ACOES", &ok);
    const int acoes = ok ? pedidas : 5000;
    // Printed before the first action, so the seed is known even if the run crashes or hangs.
    qInfo("random use: seed %u, %d actions (QUILMERA_SEMENTE=%u reproduces this run)", usada, acoes, usada);
    Abre();
    UsoAleatorio uso(*t, leitor, usada);
    // Stops at the first failed step, as the steps after it would start from a state that already
    // breaks the rules.
    for (int passo = 0; passo < acoes && !QTest::currentTestFailed(); ++passo) uso.Passo(passo);
    // The totals show whether the run reached the interesting states at all: with no boxes and no
    // numbers generated, a pass would prove little.
    qInfo("random use: %d actions, %d boxes read and closed, %d numbers generated, result shown: %s", acoes,
          uso.caixasVistas, uso.geracoes, uso.resultadoJaMostrado ? "yes" : "no");
}

int main(int argc, char *argv[]) {
    // Written out instead of using QTEST_MAIN, which would create a plain application object that
    // counts no exceptions. It is built before qExec so that Qt takes its own options out of argc
    // and argv and leaves the others to the test runner.
    AplicacaoVigiada aplicacao(argc, argv);
    RobustezJanelaTest teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "robustez_janela_test.moc"
