// SPDX-License-Identifier: MIT
#include "partida.h"

#include "plataforma.h"

#include <QByteArray>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QLibraryInfo>
#include <QList>
#include <QRegularExpression>
#include <QTranslator>

#include <algorithm>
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
void DizFontesQueFaltam();

void PreparaAplicacao() {
    RegistraFontes();
    ObservaTeclado();
    for (const FonteSubstituta &fonte : kFontesSubstitutas)
        QFont::insertSubstitution(QString::fromLatin1(fonte.desenho), QString::fromLatin1(fonte.substituta));
    DizFontesQueFaltam();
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
// few lines of its own that name each platform plugin it tried.
struct MensagemRetida {
    QtMsgType tipo;
    QByteArray categoria;
    QString texto;
};
QList<MensagemRetida> *esperando = nullptr;
QtMessageHandler anterior = nullptr;
const char *nomeDoPrograma = kNomePadrao;

QByteArray OuVazio(const char *variavel, const char *padrao = "vazio") {
    const QByteArray valor = qgetenv(variavel);
    return valor.isEmpty() ? QByteArray(padrao) : valor;
}

// What Qt tried, and why each failed, from its own messages: a plugin it
// could not find is missing (Debian's qt6-wayland has the Wayland one), a
// plugin it found but could not start says why under its category
// (qt.qpa.xcb: "could not connect to display").
QByteArray OQueFoiTentado(const QList<MensagemRetida> &mensagens) {
    static const QRegularExpression kFaltou(QStringLiteral(R"re(^Could not find the Qt platform plugin "([^"]+)")re"));
    static const QRegularExpression kFalhou(QStringLiteral(R"re(^Could not load the Qt platform plugin "([^"]+)")re"));
    QStringList partes;
    for (const MensagemRetida &mensagem : mensagens) {
        if (const QRegularExpressionMatch faltou = kFaltou.match(mensagem.texto); faltou.hasMatch()) {
            const QString plugin = faltou.captured(1);
            partes << plugin + QStringLiteral(": falta o plugin de plataforma do Qt") +
                          (plugin == QLatin1String("wayland") ? QStringLiteral(" (pacote qt6-wayland)") : QString());
        } else if (const QRegularExpressionMatch falhou = kFalhou.match(mensagem.texto); falhou.hasMatch()) {
            const QString plugin = falhou.captured(1);
            const QString motivo = QStringLiteral("%1: não abriu").arg(plugin);
            if (!partes.contains(motivo) && std::none_of(partes.cbegin(), partes.cend(), [&](const QString &parte) {
                    return parte.startsWith(plugin + u':');
                }))
                partes << motivo;
        } else if (mensagem.categoria.startsWith("qt.qpa.") && mensagem.tipo != QtDebugMsg) {
            // The reason a plugin gives, under its own category.
            const QString plugin = QString::fromLatin1(mensagem.categoria.mid(7));
            partes << plugin + QStringLiteral(": ") + mensagem.texto.trimmed();
        }
    }
    return partes.join(QStringLiteral("; ")).toUtf8();
}

// Says that no window can be opened, with what was tried, and ends the
// process: one line on standard error and, on Windows without one, a box.
[[noreturn]] void SemTela(const QByteArray &tentado) {
#ifdef Q_OS_WIN
    // Windows has no display variables: what fails there is a platform
    // asked for that the program lacks, or a session without a desktop.
    const QByteArray onde = "não foi possível abrir a janela na área de trabalho do Windows (QT_QPA_PLATFORM=" +
                            OuVazio("QT_QPA_PLATFORM", "padrão") + ")";
#else
    const QByteArray onde = "não foi possível abrir uma tela para a janela (QT_QPA_PLATFORM=" +
                            OuVazio("QT_QPA_PLATFORM", "padrão") + ", DISPLAY=" + OuVazio("DISPLAY") +
                            ", WAYLAND_DISPLAY=" + OuVazio("WAYLAND_DISPLAY") + ")";
#endif
    const QByteArray motivo = onde + (tentado.isEmpty() ? QByteArray() : ": " + tentado);
    std::fprintf(stderr, "%s: %s\n", nomeDoPrograma, motivo.constData());
    std::fflush(stderr);
    MostraSemConsole(nomeDoPrograma, motivo);
    std::_Exit(1);
}

void RetemMensagem(QtMsgType tipo, const QMessageLogContext &contexto, const QString &mensagem) {
    if (tipo != QtFatalMsg) {
        esperando->append({tipo, QByteArray(contexto.category), mensagem});
        return;
    }
    SemTela(OQueFoiTentado(*esperando));
}

// A stand-in that is not installed leaves the family to fontconfig, whose
// choice may be wider, and the design's captions are cut ("erar número de
// matrícul"): one line on standard error says which font was taken instead.
void DizFontesQueFaltam() {
    QStringList faltam;
    for (const FonteSubstituta &fonte : kFontesSubstitutas) {
        const QString substituta = QString::fromLatin1(fonte.substituta);
        // What the design's family is drawn with, as the window's texts are.
        const QString tomada = QFontInfo(QFont(QString::fromLatin1(fonte.desenho))).family();
        if (tomada.compare(substituta, Qt::CaseInsensitive) != 0)
            faltam << QStringLiteral("falta a fonte %1 (pacote %2), que faz as vezes de %3: os textos usam %4 e podem não caber")
                          .arg(substituta, QString::fromLatin1(fonte.pacote), QString::fromLatin1(fonte.desenho), tomada);
    }
    if (faltam.isEmpty()) return;
    std::fprintf(stderr, "%s: %s\n", nomeDoPrograma, faltam.join(QStringLiteral("; ")).toUtf8().constData());
    std::fflush(stderr);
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
    nomeDoPrograma = NomeDoPrograma(argv_[0]);
    if (!PreparaPlataforma()) SemTela("falta o plugin de plataforma do Qt");
    QList<MensagemRetida> mensagens;
    esperando = &mensagens;
    anterior = qInstallMessageHandler(RetemMensagem);
    aplicacao_.emplace(argc_, argv_);
    qInstallMessageHandler(anterior);
    esperando = nullptr;
    for (const MensagemRetida &mensagem : std::as_const(mensagens)) {
        const QMessageLogContext contexto(nullptr, 0, nullptr, mensagem.categoria.constData());
        qt_message_output(mensagem.tipo, contexto, mensagem.texto);
    }
}
