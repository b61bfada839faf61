// SPDX-License-Identifier: MIT
#include "copia.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

extern char **environ;
#endif

namespace {

#ifdef Q_OS_LINUX
// How long the program waits, as it ends, for the holder to take the clipboard.
constexpr int kEspera = 5000;  // ms

// Hands the text to quilmera-guarda and waits for its word: true once it
// holds the clipboard.
bool Entrega(const std::string &ajudante, const QByteArray &texto) {
    int entrada[2], saida[2];
    if (pipe2(entrada, O_CLOEXEC) != 0) return false;
    if (pipe2(saida, O_CLOEXEC) != 0) {
        close(entrada[0]);
        close(entrada[1]);
        return false;
    }
    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    posix_spawn_file_actions_adddup2(&acoes, entrada[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&acoes, saida[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&acoes, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // A session of its own: a terminal's hang-up or Ctrl+C ends this
    // program, not the holder of what it copied.
    posix_spawnattr_t atributos;
    posix_spawnattr_init(&atributos);
    posix_spawnattr_setflags(&atributos, POSIX_SPAWN_SETSID);
    char nome[] = "quilmera-guarda";
    char *argumentos[] = {nome, nullptr};
    pid_t filho = 0;
    const int erro = posix_spawn(&filho, ajudante.c_str(), &acoes, &atributos, argumentos, environ);
    posix_spawnattr_destroy(&atributos);
    posix_spawn_file_actions_destroy(&acoes);
    close(entrada[0]);
    close(saida[1]);
    QByteArray palavra;
    if (erro == 0) {
        // A holder that ended early must not end this program with SIGPIPE.
        std::signal(SIGPIPE, SIG_IGN);
        for (qsizetype escrito = 0; escrito < texto.size();) {
            const ssize_t n = write(entrada[1], texto.constData() + escrito, static_cast<std::size_t>(texto.size() - escrito));
            if (n <= 0) break;
            escrito += n;
        }
        close(entrada[1]);
        pollfd espera{saida[0], POLLIN, 0};
        char bloco[64];
        while (!palavra.contains('\n') && poll(&espera, 1, kEspera) > 0) {
            const ssize_t n = read(saida[0], bloco, sizeof bloco);
            if (n <= 0) break;
            palavra.append(bloco, n);
        }
        // One that has answered and ended is reaped; one that holds the
        // clipboard outlives this program.
        waitpid(filho, nullptr, WNOHANG);
    } else {
        close(entrada[1]);
    }
    close(saida[0]);
    return palavra == "guardado\n";
}
#endif

}  // namespace

void GuardaCopiaAoSair(const std::filesystem::path &executavel) {
#ifdef Q_OS_LINUX
    if (QGuiApplication::platformName() != QLatin1String("xcb") || executavel.empty()) return;
    QClipboard *area = QGuiApplication::clipboard();
    if (!area->ownsClipboard()) return;
    const QByteArray texto = area->text().toUtf8();
    if (texto.isEmpty()) return;
    // Where it holds the text, Qt's own hand-over at the end finds the
    // clipboard another's; where a manager runs, Qt hands it over.
    Entrega((executavel.parent_path() / "quilmera-guarda").native(), texto);
#else
    (void)executavel;
#endif
}
