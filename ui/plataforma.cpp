// SPDX-License-Identifier: MIT
#include "plataforma.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QJsonArray>
#include <QKeyEvent>
#include <QJsonObject>
#include <QPluginLoader>
#include <QtGlobal>

#include <cstdio>
#include <optional>
#include <string>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

#ifdef Q_OS_WIN
// The stand-ins' files, carried in the program's resources (see
// ui/CMakeLists.txt).
constexpr const char *kArquivosDasFontes[] = {
    ":/quilmera/fontes/LiberationSans-Regular.ttf",
    ":/quilmera/fontes/LiberationSans-Bold.ttf",
    ":/quilmera/fontes/DejaVuSans.ttf",
    ":/quilmera/fontes/DejaVuSans-Bold.ttf",
};
#endif

}  // namespace

#ifdef Q_OS_WIN
namespace {

// Whether a platform QT_QPA_PLATFORM asks for (a list split at ";", each
// with its options after ":") is compiled into the program.
bool PlataformaPresente(const QByteArray &pedido) {
    for (const QByteArray &item : pedido.split(';')) {
        const QString nome = QString::fromLatin1(item.split(':').constFirst().trimmed());
        for (const QStaticPlugin &modulo : QPluginLoader::staticPlugins()) {
            const QJsonObject dados = modulo.metaData();
            if (!dados.value(QLatin1String("IID")).toString().contains(QLatin1String("QPlatformIntegrationFactoryInterface")))
                continue;
            for (const QJsonValue chave : dados.value(QLatin1String("MetaData")).toObject().value(QLatin1String("Keys")).toArray())
                if (chave.toString().compare(nome, Qt::CaseInsensitive) == 0) return true;
        }
    }
    return false;
}

}  // namespace
#endif

bool PreparaPlataforma() {
#ifdef Q_OS_WIN
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
    return PlataformaPresente(qgetenv("QT_QPA_PLATFORM"));
#else
    return true;
#endif
}

void RegistraFontes() {
#ifdef Q_OS_WIN
    for (const char *arquivo : kArquivosDasFontes) QFontDatabase::addApplicationFont(QString::fromLatin1(arquivo));
    // What the design leaves to the system (the fields, which a style sheet
    // keeps from the window's font, and the boxes) in the application's
    // font, which on Debian is DejaVu Sans at 9 points: the same window on
    // both systems.
    QGuiApplication::setFont(FonteNaPlataforma(QFont(QStringLiteral("DejaVu Sans"), 9)));
#endif
}

#ifdef Q_OS_WIN
namespace {

// Whether the last Enter pressed was down already (bit 30 of the key's
// message: its previous state), until the press is looked at.
std::optional<bool> enterJaEstavaAbaixo;

class ObservadorDoEnter : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray &, void *mensagem, qintptr *) override {
        const MSG &msg = *static_cast<const MSG *>(mensagem);
        if ((msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) && msg.wParam == VK_RETURN)
            enterJaEstavaAbaixo = (msg.lParam & (LPARAM{1} << 30)) != 0;
        return false;
    }
};

}  // namespace
#endif

void ObservaTeclado() {
#ifdef Q_OS_WIN
    static ObservadorDoEnter observador;
    QCoreApplication::instance()->installNativeEventFilter(&observador);
#endif
}

bool RepeticaoDoEnter(const QKeyEvent &tecla) {
#ifdef Q_OS_WIN
    // A press with no message of the system's behind it (one a test makes)
    // has Qt's mark alone.
    if (enterJaEstavaAbaixo) {
        const bool abaixo = *enterJaEstavaAbaixo;
        enterJaEstavaAbaixo.reset();
        return tecla.isAutoRepeat() && abaixo;
    }
    return tecla.isAutoRepeat();
#else
    return tecla.isAutoRepeat();
#endif
}

bool TeclaRepetida(const QKeyEvent &tecla, bool abaixo, bool soltaNoInstante) {
#ifdef Q_OS_WIN
    (void)tecla;
    (void)abaixo;
    (void)soltaNoInstante;
    return false;
#else
    return tecla.isAutoRepeat() || abaixo || soltaNoInstante;
#endif
}

QFont FonteNaPlataforma(QFont fonte) {
#ifdef Q_OS_WIN
    for (const FonteSubstituta &s : kFontesSubstitutas)
        if (fonte.family().compare(QLatin1String(s.desenho), Qt::CaseInsensitive) == 0)
            fonte.setFamily(QString::fromLatin1(s.substituta));
    fonte.setHintingPreference(QFont::PreferVerticalHinting);
#endif
    return fonte;
}

const char *NomeDoPrograma(const char *caminho) {
    const char *nome = caminho;
    for (const char *c = caminho; *c; ++c) {
#ifdef Q_OS_WIN
        if (*c == '\\') nome = c + 1;
#endif
        if (*c == '/') nome = c + 1;
    }
#ifdef Q_OS_WIN
    // "Quilmera", as on Linux, not "Quilmera.exe".
    static std::string semExtensao;
    semExtensao = nome;
    const std::size_t tamanho = semExtensao.size();
    if (tamanho > 4 && QByteArray(nome + tamanho - 4).compare(".exe", Qt::CaseInsensitive) == 0) {
        semExtensao.resize(tamanho - 4);
        return semExtensao.c_str();
    }
#endif
    return nome;
}

void MostraSemConsole(const char *nomeDoPrograma, const QByteArray &motivo) {
#ifdef Q_OS_WIN
    // A program of the Windows subsystem started from the desktop or the
    // Start menu has no standard error: nobody would read the line.
    const HANDLE erro = GetStdHandle(STD_ERROR_HANDLE);
    if (erro != nullptr && erro != INVALID_HANDLE_VALUE && GetFileType(erro) != FILE_TYPE_UNKNOWN) return;
    QString frase = QString::fromUtf8(motivo);
    if (!frase.isEmpty()) frase[0] = frase[0].toUpper();
    frase += QLatin1Char('.');
    const QString titulo = QString::fromUtf8(nomeDoPrograma);
    MessageBoxW(nullptr, reinterpret_cast<const wchar_t *>(frase.utf16()), reinterpret_cast<const wchar_t *>(titulo.utf16()),
                MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
#else
    (void)nomeDoPrograma;
    (void)motivo;
#endif
}
