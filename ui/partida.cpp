// SPDX-License-Identifier: MIT
#include "partida.h"

#include <QByteArray>
#include <QFile>
#include <QFont>
#include <QLibraryInfo>
#include <QList>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// What every application that shows the window needs before its first
// window: the fonts and Qt's own texts. It runs as the application is
// created, whoever creates it (the program through Partida, a test through
// QTEST_MAIN), so that every window is the same. The design's fonts are Windows fonts; Debian's fonts-liberation and
// fonts-dejavu-core stand in for them (DejaVu Sans is as wide as Verdana;
// Liberation Sans, set 5% tighter, as wide as MS Sans Serif, so that the
// design's captions fit their buttons). The window is Portuguese whatever
// the locale, and so are the texts Qt draws in it (a field's context menu):
// Debian's qt6-translations-l10n has them.
void PreparaAplicacao() {
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));
    auto *traducao = new QTranslator(QCoreApplication::instance());
    if (traducao->load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(traducao);
    // A control styled by a sheet (the fields' and groups' flat frames), and
    // every control inside it, keeps the window's font and colours, as any
    // other control does; without this Qt gives them the application's, the
    // desktop's scheme and font.
    QCoreApplication::setAttribute(Qt::AA_UseStyleSheetPropagationInWidgetStyles);
}

char kNomePadrao[] = "Quilmera";

// While the application starts, Qt's messages wait here: when the display
// cannot be opened, Qt reports it as a fatal message and aborts, after a
// warning or two of its own that mean nothing to a clerk.
QList<std::pair<QtMsgType, QString>> *esperando = nullptr;
QtMessageHandler anterior = nullptr;
const char *nomeDoPrograma = kNomePadrao;

void RetemMensagem(QtMsgType tipo, const QMessageLogContext &, const QString &mensagem) {
    if (tipo != QtFatalMsg) {
        esperando->append({tipo, mensagem});
        return;
    }
    const QByteArray plataforma = qgetenv("QT_QPA_PLATFORM");
    const QByteArray tela = qgetenv("DISPLAY");
    std::fprintf(stderr, "%s: não foi possível abrir uma tela para a janela (QT_QPA_PLATFORM=%s, DISPLAY=%s)\n",
                 nomeDoPrograma, plataforma.isEmpty() ? "padrão" : plataforma.constData(),
                 tela.isEmpty() ? "vazio" : tela.constData());
    std::fflush(stderr);
    std::_Exit(1);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(PreparaAplicacao)

std::filesystem::path CaminhoDoExecutavel() {
    std::filesystem::path caminho;
#if defined(__linux__)
    std::error_code erro;
    caminho = std::filesystem::read_symlink("/proc/self/exe", erro);
#elif defined(_WIN32)
    caminho = QCoreApplication::applicationFilePath().toStdWString();
#else
    caminho = QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
#endif
    return caminho.is_absolute() ? caminho : std::filesystem::path();
}

Partida::Partida(int argc, char *argv[]) {
    argv_[0] = argc > 0 && argv[0] ? argv[0] : kNomePadrao;
    const char *barra = std::strrchr(argv_[0], '/');
    nomeDoPrograma = barra ? barra + 1 : argv_[0];
    QList<std::pair<QtMsgType, QString>> mensagens;
    esperando = &mensagens;
    anterior = qInstallMessageHandler(RetemMensagem);
    aplicacao_.emplace(argc_, argv_);
    qInstallMessageHandler(anterior);
    esperando = nullptr;
    for (const auto &[tipo, mensagem] : std::as_const(mensagens)) {
        const QMessageLogContext contexto;
        qt_message_output(tipo, contexto, mensagem);
    }
}
