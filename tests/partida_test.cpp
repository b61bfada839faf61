// SPDX-License-Identifier: MIT
// How the program starts: Qt's own command-line options are not read, a
// missing display is one clear line and status 1, and the window opens where
// the whole of it can be seen, on small and scaled screens too.
#include "janela.h"
#include "partida.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLibraryInfo>
#include <QFileInfo>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <qpa/qwindowsysteminterface.h>

#include <filesystem>
#include <fstream>
#ifdef __linux__
#include <csignal>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

// Where the window opened, as a child run of this test prints it.
struct Geometria {
    QRect moldura;
    QRect cliente;    // the window without its frame
    int alcancaveis;  // buttons and fields that can be scrolled into view
    int controles;
};

// A folder name as a copy from an old Windows share gives it: Latin-1, no UTF-8.
const std::string kPastaLatin1 = "Cart\xf3rio";

// A temporary folder removed by its bytes, with all it holds: QTemporaryDir
// removes by names decoded from the locale's encoding, and leaves behind a
// folder named in Latin-1 under a UTF-8 locale.
class PastaTemporaria {
public:
    PastaTemporaria() { base_.setAutoRemove(false); }
    ~PastaTemporaria() {
        std::error_code erro;
        std::filesystem::remove_all(raiz, erro);
    }

private:
    QTemporaryDir base_;

public:
    const std::filesystem::path raiz = QFile::encodeName(base_.path()).toStdString();
};

void Escreve(const std::filesystem::path &arquivo, const std::string &conteudo) {
    std::ofstream(arquivo, std::ios::binary) << conteudo;
}

}  // namespace

class PartidaTest : public TesteDaJanela {
    Q_OBJECT

private:
    // Runs the program's executable with the environment changed as given.
    static QProcess *Executa(QProcess &processo, const QMap<QString, QString> &ambiente) {
        QProcessEnvironment variaveis = QProcessEnvironment::systemEnvironment();
        for (auto it = ambiente.begin(); it != ambiente.end(); ++it) {
            if (it.value().isNull()) variaveis.remove(it.key());
            else variaveis.insert(it.key(), it.value());
        }
        processo.setProcessEnvironment(variaveis);
        processo.start(QStringLiteral(QUILMERA_EXECUTAVEL), {});
        return &processo;
    }

    static Geometria AbreEm(const QString &configuracao, const QString &escala) {
        QProcess processo;
        QProcessEnvironment variaveis = QProcessEnvironment::systemEnvironment();
#ifdef Q_OS_WIN
        // Qt splits the platform's options at colons: the file named from its
        // own folder, without "C:".
        variaveis.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + QFileInfo(configuracao).fileName());
        processo.setWorkingDirectory(QFileInfo(configuracao).path());
#else
        variaveis.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + configuracao);
#endif
        variaveis.insert("QT_SCALE_FACTOR", escala);
        variaveis.insert("QUILMERA_MOSTRA_GEOMETRIA", "1");
        processo.setProcessEnvironment(variaveis);
        processo.start(QCoreApplication::applicationFilePath(), {"reportsWhereTheWindowOpens"});
        if (!processo.waitForFinished(60000)) return {};
        const QString saida = QString::fromUtf8(processo.readAllStandardOutput());
        const QStringList numeros = saida.section("geometria:", 1, 1).section(u'\n', 0, 0).split(u' ', Qt::SkipEmptyParts);
        if (numeros.size() != 10) return {};
        const auto n = [&](int i) { return numeros[i].toInt(); };
        return {QRect(n(0), n(1), n(2), n(3)), QRect(n(4), n(5), n(6), n(7)), n(8), n(9)};
    }

private slots:
    void init() {
        if (!qEnvironmentVariableIsSet("QUILMERA_MOSTRA_GEOMETRIA")) Abre();
    }

    void qtsOwnOptionsChangeNothing() {
        // This run's command line held -reverse, -style windows and -geometry 10x10 (see main).
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
        QCOMPARE(t->janela->layoutDirection(), Qt::LeftToRight);
        QVERIFY(QApplication::style()->name().compare("windows", Qt::CaseInsensitive) != 0);
        QCOMPARE(t->janela->size(), QSize(632, 441));
        QCOMPARE(t->janela->pos(), QPoint(172, 118));
        QCOMPARE(QCoreApplication::arguments().size(), 1);
    }

    void withoutADisplayItSaysSoInOneLine_data() {
        QTest::addColumn<QString>("plataforma");
        QTest::addColumn<QString>("tela");
        QTest::addColumn<QString>("wayland");
        QTest::addColumn<QStringList>("diz");  // what was tried and what failed, in the line
#ifdef Q_OS_WIN
        // Windows always has its desktop: what can fail is a platform asked
        // for that the program lacks.
        QTest::newRow("platform the program lacks") << "xcb" << QString() << QString()
                                                    << QStringList{"(QT_QPA_PLATFORM=xcb): ", "falta o plugin de plataforma"};
#else
        QTest::newRow("no DISPLAY") << QString() << QString() << QString()
                                    << QStringList{"(QT_QPA_PLATFORM=padrão, DISPLAY=vazio, WAYLAND_DISPLAY=vazio): ",
                                                   "xcb: could not connect to display"};
        QTest::newRow("X11 display that is not there")
            << "xcb" << ":4711" << QString()
            << QStringList{"(QT_QPA_PLATFORM=xcb, DISPLAY=:4711, WAYLAND_DISPLAY=vazio): xcb: could not connect to display :4711"};
        // A Wayland-only session: Qt tries its Wayland plugin first.
        const bool temWayland =
            !QDir(QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms").entryList({"libqwayland*"}).isEmpty();
        QTest::newRow("Wayland only") << QString() << QString() << "wayland-quilmera-nenhum"
                                      << QStringList{"WAYLAND_DISPLAY=wayland-quilmera-nenhum): wayland",
                                                     temWayland ? "wayland: " : "wayland: falta o plugin de plataforma do Qt (pacote qt6-wayland)",
                                                     "xcb: could not connect to display"};
#endif
    }
    void withoutADisplayItSaysSoInOneLine() {
        QFETCH(QString, plataforma);
        QFETCH(QString, tela);
        QFETCH(QString, wayland);
        QFETCH(QStringList, diz);
        QProcess processo;
        Executa(processo, {{"QT_QPA_PLATFORM", plataforma}, {"DISPLAY", tela}, {"WAYLAND_DISPLAY", wayland}});
        QVERIFY(processo.waitForFinished(60000));
        QCOMPARE(processo.exitStatus(), QProcess::NormalExit);
        QCOMPARE(processo.exitCode(), 1);
        const QStringList linhas = QString::fromUtf8(processo.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(linhas.size(), 1);
#ifdef Q_OS_WIN
        // In Windows' words: its desktop, none of X11's or Wayland's variables.
        QVERIFY2(linhas[0].startsWith("Quilmera: não foi possível abrir a janela na área de trabalho do Windows"),
                 qPrintable(linhas[0]));
        QVERIFY2(!linhas[0].contains("DISPLAY"), qPrintable(linhas[0]));
#else
        QVERIFY2(linhas[0].startsWith("Quilmera: não foi possível abrir uma tela para a janela"), qPrintable(linhas[0]));
#endif
        for (const QString &parte : diz) QVERIFY2(linhas[0].contains(parte), qPrintable(linhas[0]));
        QCOMPARE(processo.readAllStandardOutput(), QByteArray());
    }

    // Where fontconfig offers no Liberation Sans, the design's captions are
    // cut: the program says in one line which font it took for it.
    void aMissingStandInFontIsSaidInOneLine_data() {
        QTest::addColumn<QString>("fontes");  // the one folder of fonts fontconfig offers; empty: the system's
        QTest::addColumn<QString>("linha");
        QTest::newRow("only DejaVu") << "/usr/share/fonts/truetype/dejavu"
                                     << "Quilmera: falta a fonte Liberation Sans (pacote fonts-liberation), que faz as "
                                        "vezes de MS Sans Serif: os textos usam ";
        QTest::newRow("the system's fonts") << QString() << QString();
    }
    void aMissingStandInFontIsSaidInOneLine() {
#ifndef __linux__
        QSKIP("fontconfig chooses the fonts on Linux; Windows carries its own");
#else
        QFETCH(QString, fontes);
        QFETCH(QString, linha);
        QTemporaryDir pasta;
        QMap<QString, QString> ambiente{{"QT_QPA_PLATFORM", "offscreen"}};
        if (!fontes.isEmpty()) {
            QFile configuracao(pasta.filePath("fonts.conf"));
            QVERIFY(configuracao.open(QIODevice::WriteOnly));
            configuracao.write(QString("<?xml version=\"1.0\"?><!DOCTYPE fontconfig SYSTEM \"fonts.dtd\"><fontconfig>"
                                       "<dir>%1</dir><cachedir>%2</cachedir></fontconfig>\n")
                                   .arg(fontes, pasta.filePath("cache"))
                                   .toUtf8());
            configuracao.close();
            ambiente["FONTCONFIG_FILE"] = configuracao.fileName();
        }
        QProcess processo;
        Executa(processo, ambiente);
        QVERIFY(processo.waitForStarted());
        // The fonts are looked at as the application starts, before its window.
        QTest::qWait(3000);
        processo.kill();
        processo.waitForFinished();
        const QStringList ditas = QString::fromUtf8(processo.readAllStandardError()).split(u'\n').filter("fonte");
        if (linha.isEmpty()) {
            QCOMPARE(ditas, QStringList());
            return;
        }
        QCOMPARE(ditas.size(), 1);
        QVERIFY2(ditas[0].startsWith(linha) && ditas[0].endsWith(" e podem não caber"), qPrintable(ditas[0]));
        QVERIFY2(!ditas[0].contains("usam Liberation Sans"), qPrintable(ditas[0]));
#endif
    }

    // The real executable, copied into a folder whose name is no UTF-8 and
    // started from another folder that holds settings files of its own:
    // it opens the file beside it and none in the working directory.
    void theSettingsBesideTheExecutableAreReadInAFolderThatIsNotUtf8() {
#ifndef __linux__
        QSKIP("folder names are bytes on Linux; the test watches the opened files with inotify");
#else
        const PastaTemporaria base;
        const std::filesystem::path &raiz = base.raiz;
        const std::filesystem::path pasta = raiz / kPastaLatin1;
        const std::filesystem::path trabalho = raiz / "trabalho";
        std::filesystem::create_directory(pasta);
        std::filesystem::create_directory(trabalho);
        std::filesystem::copy_file(QUILMERA_EXECUTAVEL, pasta / "Quilmera");
        Escreve(pasta / "Quilmera.ini", "[ano_corrente]\r\nano=2010\r\n");
        for (const char *nome : {".ini", "Quilmera.ini"}) Escreve(trabalho / nome, "[ano_corrente]\r\nano=1999\r\n");

        const int vigia = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        QVERIFY(vigia >= 0);
        const int vigiaPasta = inotify_add_watch(vigia, pasta.c_str(), IN_OPEN);
        const int vigiaTrabalho = inotify_add_watch(vigia, trabalho.c_str(), IN_OPEN);
        QVERIFY(vigiaPasta >= 0 && vigiaTrabalho >= 0);

        const pid_t filho = fork();
        if (filho == 0) {
            // The child: started from the working folder by a relative name, as a shell would.
            if (chdir(trabalho.c_str()) != 0) _exit(127);
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
            const std::string programa = (pasta / "Quilmera").native();
            char nome[] = "Quilmera";
            char *argumentos[] = {nome, nullptr};
            execv(programa.c_str(), argumentos);
            _exit(127);
        }
        QVERIFY(filho > 0);
        QStringList abertosAoLado, abertosNoTrabalho;
        const QDeadlineTimer prazo(30000);
        QDeadlineTimer depois;  // a while after the file beside it was read, for a late look elsewhere
        while (!prazo.hasExpired() && (abertosAoLado.isEmpty() || !depois.hasExpired())) {
            alignas(inotify_event) char eventos[4096];
            const ssize_t lidos = read(vigia, eventos, sizeof eventos);
            for (ssize_t i = 0; i < lidos;) {
                const auto *evento = reinterpret_cast<const inotify_event *>(eventos + i);
                const QString nome = evento->len ? QFile::decodeName(evento->name) : QString();
                if (evento->wd == vigiaPasta && nome.endsWith(".ini")) {
                    if (abertosAoLado.isEmpty()) depois = QDeadlineTimer(1000);
                    abertosAoLado << nome;
                }
                if (evento->wd == vigiaTrabalho) abertosNoTrabalho << nome;
                i += static_cast<ssize_t>(sizeof(inotify_event) + evento->len);
            }
            int estado = 0;
            if (waitpid(filho, &estado, WNOHANG) == filho) break;
            QTest::qWait(20);
        }
        kill(filho, SIGTERM);
        waitpid(filho, nullptr, 0);
        close(vigia);
        QCOMPARE(abertosAoLado, QStringList{"Quilmera.ini"});
        QCOMPARE(abertosNoTrabalho, QStringList());
#endif
    }

    // The window of an executable in such a folder, or of such a name: the
    // year from the file beside it, and the boxes titled with the
    // executable's name, read as Windows-1252 where it is no UTF-8.
    void aFolderThatIsNotUtf8KeepsTheSettingsAndTheBoxTitle_data() {
        QTest::addColumn<QByteArray>("pasta");
        QTest::addColumn<QByteArray>("executavel");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("Latin-1 folder") << QByteArray(kPastaLatin1.c_str()) << QByteArray("Quilmera") << "Quilmera";
        QTest::newRow("Latin-1 name") << QByteArray("Quilmera") << QByteArray("CART\xd3RIO") << "Cartório";
        QTest::newRow("Windows-1252 name") << QByteArray("Quilmera") << QByteArray("\x80URO.BIN") << "€uro";
        QTest::newRow("UTF-8 name") << QByteArray("Quilmera") << QByteArray("CART\xc3\x93RIO") << "Cartório";
    }
    void aFolderThatIsNotUtf8KeepsTheSettingsAndTheBoxTitle() {
#ifndef __linux__
        QSKIP("folder names are bytes on Linux");
#endif
        QFETCH(QByteArray, pasta);
        QFETCH(QByteArray, executavel);
        QFETCH(QString, titulo);
        const PastaTemporaria base;
        const std::filesystem::path folder = base.raiz / pasta.toStdString();
        std::filesystem::create_directory(folder);
        const std::filesystem::path programa = folder / executavel.toStdString();
        Escreve(std::filesystem::path(programa).replace_extension(".ini"), "[ano_corrente]\r\nano=2010\r\n");
        t.reset();
        TForm1 janela(programa);
        janela.show();
        janela.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        QCOMPARE(janela.findChild<QLineEdit *>("EanoRegistro")->text(), QString("2010"));
        Clica(janela.findChild<QPushButton *>("BitBtn2"));
        Clica(janela.findChild<QLineEdit *>("Ecns"));
        const QList<CaixaLida> caixas = leitor.Durante([&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); });
        QCOMPARE(caixas.size(), 1);
        QCOMPARE(caixas[0].titulo, titulo);
        QCOMPARE(caixas[0].texto, QString("Preencha o campo Identificação da serventia corretamente."));
    }

    void theWholeWindowOpensOnTheScreen_data() {
        QTest::addColumn<QSize>("tela");  // in device pixels
        QTest::addColumn<QString>("escala");
        QTest::addColumn<bool>("cabe");  // the design's position keeps the window on the screen
        QTest::newRow("1024 x 768") << QSize(1024, 768) << "1" << true;
        QTest::newRow("1366 x 768 at 125 %") << QSize(1366, 768) << "1.25" << true;
        // 441 logical pixels are 662 device pixels at 150 %, and the frame's
        // edges 2 device pixels (1.33 logical): counted in logical pixels the
        // frame ended past the screen.
        QTest::newRow("1366 x 768 at 150 %") << QSize(1366, 768) << "1.5" << false;
        QTest::newRow("1920 x 1080 at 150 %") << QSize(1920, 1080) << "1.5" << true;
        // The height fits: only the window's left edge moves.
        QTest::newRow("800 x 600") << QSize(800, 600) << "1" << false;
        QTest::newRow("1920 x 1080 at 175 %") << QSize(1920, 1080) << "1.75" << true;
        QTest::newRow("1600 x 900 at 175 %") << QSize(1600, 900) << "1.75" << false;
        QTest::newRow("1366 x 768 at 175 %") << QSize(1366, 768) << "1.75" << false;
        QTest::newRow("1920 x 1080 at 200 %") << QSize(1920, 1080) << "2" << false;
        // Larger than the screen: the window fills the area and its body scrolls.
        QTest::newRow("1366 x 768 at 200 %") << QSize(1366, 768) << "2" << false;
        QTest::newRow("1280 x 720 at 200 %") << QSize(1280, 720) << "2" << false;
        QTest::newRow("smaller than the window") << QSize(600, 400) << "1" << false;
    }
    void theWholeWindowOpensOnTheScreen() {
        QFETCH(QSize, tela);
        QFETCH(QString, escala);
        QFETCH(bool, cabe);
        QTemporaryDir pasta;
        const QString configuracao = pasta.filePath("tela.json");
        QFile arquivo(configuracao);
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(QString(R"({"screens":[{"name":"t","x":0,"y":0,"width":%1,"height":%2,"logicalDpi":96,"dpr":1}]})")
                          .arg(tela.width())
                          .arg(tela.height())
                          .toUtf8());
        arquivo.close();
        const Geometria g = AbreEm(configuracao, escala);
        QVERIFY2(g.moldura.isValid() && g.cliente.isValid(), "the child run printed no geometry");
        // Every button and field of both pages can be brought into view.
        QCOMPARE(g.alcancaveis, g.controles);
        QVERIFY(g.controles > 0);
        if (cabe) {
            QCOMPARE(g.moldura.topLeft(), QPoint(172, 118));
            QCOMPARE(g.cliente.size(), QSize(632, 441));
            return;
        }
        // In device pixels, as the screen shows them: the offscreen
        // platform's frame has 2 on every side of the window.
        const double e = escala.toDouble();
        constexpr int borda = 2;
        const auto dispositivo = [&](int logico) { return qRound(logico * e); };
        struct Eixo {
            const char *nome;
            int inicio, comprimento;  // the window's, logical
            bool movido;              // the frame stands before the design's place
            int tela;                 // device pixels
        };
        for (const Eixo &eixo : {Eixo{"x", g.cliente.left(), g.cliente.width(), g.moldura.left() < 172, tela.width()},
                                 Eixo{"y", g.cliente.top(), g.cliente.height(), g.moldura.top() < 118, tela.height()}}) {
            const int inicio = dispositivo(eixo.inicio) - borda;
            const int fim = dispositivo(eixo.inicio) + dispositivo(eixo.comprimento) + borda;  // one past the frame
            QVERIFY2(inicio >= 0 && fim <= eixo.tela,
                     qPrintable(QString("%1: frame from %2 to %3 of %4").arg(eixo.nome).arg(inicio).arg(fim).arg(eixo.tela)));
            // Moved as little as needed: a logical pixel nearer the design
            // would put the frame past the screen.
            if (eixo.movido && inicio > 0)
                QVERIFY2(dispositivo(eixo.inicio + 1) + dispositivo(eixo.comprimento) + borda > eixo.tela,
                         qPrintable(QString("%1: moved further than needed").arg(eixo.nome)));
            // A window too large for the area fills it.
            if (eixo.nome == QLatin1String("y") && eixo.comprimento < 441)
                QVERIFY2(inicio == 0 && fim + dispositivo(eixo.comprimento + 1) - dispositivo(eixo.comprimento) > eixo.tela,
                         "the window does not fill the screen's height");
        }
        // The design's size is kept wherever the screen has room for it.
        if (dispositivo(441) + 2 * borda <= tela.height()) QCOMPARE(g.cliente.height(), 441);
        if (dispositivo(632) + 2 * borda <= tela.width() && g.cliente.height() == 441) QCOMPARE(g.cliente.width(), 632);
        QVERIFY(g.moldura.topLeft() != QPoint(172, 118));
    }

    // The screen changes while the window is open (xrandr, a docked
    // laptop): the window is fitted again, as at its start, to each new
    // size, and gets its own size back on a screen large enough.
    void aScreenThatChangesWhileOpenKeepsTheWholeWindow() {
        QScreen *tela = t->janela->screen();
        const QRect antes = tela->geometry();
        const auto muda = [&](QSize tamanho) {
            QWindowSystemInterface::handleScreenGeometryChange(tela, QRect(QPoint(), tamanho), QRect(QPoint(), tamanho));
            QWindowSystemInterface::flushWindowSystemEvents();
        };
        for (const QSize tamanho : {QSize(800, 600), QSize(640, 480), QSize(1024, 768)}) {
            muda(tamanho);
            const QRect area(QPoint(), tamanho);
            QTRY_VERIFY2(area.contains(t->janela->frameGeometry()),
                         qPrintable(QString("%1 x %2: frame %3, %4, %5 x %6")
                                        .arg(tamanho.width()).arg(tamanho.height())
                                        .arg(t->janela->frameGeometry().x()).arg(t->janela->frameGeometry().y())
                                        .arg(t->janela->frameGeometry().width()).arg(t->janela->frameGeometry().height())));
            if (tamanho.height() < 500) {
                // "Sair" is within reach: the body scrolls to it.
                t->Botao("BitBtn3")->setFocus(Qt::TabFocusReason);
                const QWidget *sair = t->Botao("BitBtn3");
                QTRY_VERIFY(t->janela->rect().contains(QRect(sair->mapTo(t->janela.get(), QPoint()), sair->size())));
            }
        }
        QCOMPARE(t->janela->size(), QSize(632, 441));
        muda(antes.size());
    }

    // The child run of the test above: opens the window and prints where,
    // and how many of its buttons and fields can be scrolled into view.
    void reportsWhereTheWindowOpens() {
        if (!qEnvironmentVariableIsSet("QUILMERA_MOSTRA_GEOMETRIA")) QSKIP("run by theWholeWindowOpensOnTheScreen");
        JanelaDeTeste janela;
        // Once active, the window manager's frame is known and kept on the screen.
        QVERIFY(QTest::qWaitForWindowActive(janela.janela.get()));
        auto *corpo = janela.Controle<QScrollArea>("Panel2");
        auto *caderno = janela.Controle<QStackedWidget>("Notebook1");
        int controles = 0, alcancaveis = 0;
        for (int pagina = 0; pagina < caderno->count(); ++pagina) {
            caderno->setCurrentIndex(pagina);
            QList<QWidget *> alvos;
            for (QWidget *controle : caderno->widget(pagina)->findChildren<QWidget *>())
                if (qobject_cast<QPushButton *>(controle) || qobject_cast<QLineEdit *>(controle)) alvos << controle;
            for (QWidget *controle : std::as_const(alvos)) {
                ++controles;
                // Scrolled as a user does with the scroll bars, until the whole control shows.
                const QRect noCorpo(controle->mapTo(corpo->widget(), QPoint()), controle->size());
                corpo->ensureVisible(noCorpo.center().x(), noCorpo.center().y(), noCorpo.width() / 2 + 1,
                                     noCorpo.height() / 2 + 1);
                QCoreApplication::processEvents();
                const QRect naVista(controle->mapTo(corpo->viewport(), QPoint()), controle->size());
                const QRect naJanela(controle->mapTo(janela.janela.get(), QPoint()), controle->size());
                alcancaveis += corpo->viewport()->rect().contains(naVista) && janela.janela->rect().contains(naJanela);
            }
            // A control that takes the focus comes into view by itself (the
            // parts filled, so that leaving one asks nothing).
            janela.Preenche(kPartesDoExemplo);
            for (QWidget *controle : std::as_const(alvos)) {
                if (!controle->isEnabled()) continue;
                corpo->ensureVisible(0, 0);
                if (controle->hasFocus()) controle->clearFocus();  // the first focus of the window
                controle->setFocus(Qt::TabFocusReason);
                QCoreApplication::processEvents();
                const QRect naVista(controle->mapTo(corpo->viewport(), QPoint()), controle->size());
                if (!corpo->viewport()->rect().contains(naVista)) --alcancaveis;
            }
        }
        const QRect m = janela.janela->frameGeometry();
        const QRect c = janela.janela->geometry();
        std::printf("geometria: %d %d %d %d %d %d %d %d %d %d\n", m.x(), m.y(), m.width(), m.height(), c.x(), c.y(),
                    c.width(), c.height(), alcancaveis, controles);
        std::fflush(stdout);
    }
};

int main(int argc, char *argv[]) {
    // The program's own start-up, handed the options Qt would otherwise obey.
    char reverso[] = "-reverse", estilo[] = "-style", windows[] = "windows", geometria[] = "-geometry", tamanho[] = "10x10";
    char *opcoes[] = {argv[0], reverso, estilo, windows, geometria, tamanho, nullptr};
    Partida partida(6, opcoes);
    PartidaTest teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "partida_test.moc"
