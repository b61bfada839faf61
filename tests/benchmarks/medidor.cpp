// SPDX-License-Identifier: MIT
// Starts two programs alternately, each many times, and measures for each
// run the wall time from the start of the process to its first painted frame
// (which the program prints, see primeiro_quadro.h) and its peak resident
// memory; prints every run, the medians and the ratios first / second.
//   medidor RUNS WARMUP PROGRAM_A PROGRAM_B
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// A sample is one call of Executa: it notes the clock, spawns the program with its standard output
// on a pipe, drains the pipe, reaps the child and subtracts the noted time from the moment the
// program printed. The subtraction is meaningful because CLOCK_MONOTONIC is one clock for all
// processes of the machine. main drops the warm-up samples, keeps the rest in parallel vectors and
// reduces them with Mediana. A child that cannot start or does not report ends the benchmark with
// status 2, so no median covers a partial set.
extern char **environ;

namespace {

struct Medida {
    double milissegundos = 0;
    long kib = 0;
};

long long Agora() {
    timespec agora{};
    clock_gettime(CLOCK_MONOTONIC, &agora);
    return static_cast<long long>(agora.tv_sec) * 1000000000LL + agora.tv_nsec;
}

Medida Executa(const char *programa) {
    int tubo[2];
    if (pipe(tubo) != 0) std::exit(2);
    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    posix_spawn_file_actions_adddup2(&acoes, tubo[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&acoes, tubo[0]);
    char *argumentos[] = {const_cast<char *>(programa), nullptr};
    pid_t filho = 0;
    // Read just before the spawn, so creating the process and loading its libraries count as
    // start-up time.
    const long long inicio = Agora();
    if (posix_spawn(&filho, programa, &acoes, nullptr, argumentos, environ) != 0) {
        std::fprintf(stderr, "medidor: cannot start %s\n", programa);
        std::exit(2);
    }
    // The parent's copy of the writing end has to go, or the read below would never see the end of
    // the output.
    close(tubo[1]);
    std::string saida;
    char pedaco[256];
    // Drained before the wait: a child blocked on a full pipe would never exit.
    for (ssize_t lidos; (lidos = read(tubo[0], pedaco, sizeof pedaco)) > 0;) saida.append(pedaco, lidos);
    close(tubo[0]);
    int estado = 0;
    rusage uso{};
    // wait4 gives the usage of this child alone; RUSAGE_CHILDREN would keep the largest peak of
    // all the runs so far.
    wait4(filho, &estado, 0, &uso);
    posix_spawn_file_actions_destroy(&acoes);
    long long quadro = 0;
    const std::size_t marca = saida.find("first-frame ");
    if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0 || marca == std::string::npos ||
        std::sscanf(saida.c_str() + marca, "first-frame %lld", &quadro) != 1) {
        std::fprintf(stderr, "medidor: %s did not report its first frame\n", programa);
        std::exit(2);
    }
    return {static_cast<double>(quadro - inicio) / 1e6, uso.ru_maxrss};
}

// Takes a copy, so sorting leaves the caller's run order alone. Sorted values 1, 2, 3, 10 give (2
// + 3) / 2 = 2.5.
double Mediana(std::vector<double> valores) {
    std::sort(valores.begin(), valores.end());
    const std::size_t meio = valores.size() / 2;
    return valores.size() % 2 ? valores[meio] : (valores[meio - 1] + valores[meio]) / 2;
}

}  // namespace

int main(int argc, char *argv[]) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: medidor RUNS WARMUP PROGRAM_A PROGRAM_B\n");
        return 2;
    }
    const int execucoes = std::atoi(argv[1]);
    const int aquecimento = std::atoi(argv[2]);
    for (int i = 0; i < aquecimento; ++i) {
        Executa(argv[3]);
        Executa(argv[4]);
    }
    std::vector<double> tempoA, tempoB, memoriaA, memoriaB, razaoTempo, razaoMemoria;
    std::printf("run  A ms     B ms     A/B    A KiB   B KiB   A/B\n");
    for (int i = 0; i < execucoes; ++i) {
        // Alternate which goes first, so that neither always runs on a warmer machine.
        Medida a, b;
        if (i % 2 == 0) {
            a = Executa(argv[3]);
            b = Executa(argv[4]);
        } else {
            b = Executa(argv[4]);
            a = Executa(argv[3]);
        }
        tempoA.push_back(a.milissegundos);
        tempoB.push_back(b.milissegundos);
        memoriaA.push_back(static_cast<double>(a.kib));
        memoriaB.push_back(static_cast<double>(b.kib));
        // The ratio is taken within a pair run back to back, and its median is not the ratio of
        // the two medians.
        razaoTempo.push_back(a.milissegundos / b.milissegundos);
        razaoMemoria.push_back(static_cast<double>(a.kib) / static_cast<double>(b.kib));
        std::printf("%3d  %-7.2f  %-7.2f  %-5.2f  %-6ld  %-6ld  %-5.2f\n", i + 1, a.milissegundos, b.milissegundos,
                    razaoTempo.back(), a.kib, b.kib, razaoMemoria.back());
    }
    std::printf("median  A %.2f ms  B %.2f ms  A/B %.2f   A %.0f KiB  B %.0f KiB  A/B %.2f\n", Mediana(tempoA),
                Mediana(tempoB), Mediana(razaoTempo), Mediana(memoriaA), Mediana(memoriaB), Mediana(razaoMemoria));
    return 0;
}
