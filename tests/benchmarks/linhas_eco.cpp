// SPDX-License-Identifier: MIT
// The I/O yardstick of the command line's benchmark: a plain loop that reads
// each line of standard input and writes it back, with the C library's
// buffered streams.
#include <cstdio>
#include <cstdlib>

int main() {
    char *linha = nullptr;
    std::size_t capacidade = 0;
    ssize_t tamanho;
    while ((tamanho = getline(&linha, &capacidade, stdin)) > 0) std::fwrite(linha, 1, static_cast<std::size_t>(tamanho), stdout);
    std::free(linha);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
