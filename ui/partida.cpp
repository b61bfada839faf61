// SPDX-License-Identifier: MIT
#include "partida.h"

#include <QByteArray>
#include <QList>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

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
