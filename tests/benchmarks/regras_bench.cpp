// SPDX-License-Identifier: MIT
// The rules' cost: time per call and heap allocations per call. Every
// operator new in this binary is counted, so a benchmark can report how many
// allocations one call makes.
#include "../desenho.h"
#include "digitos.h"
#include "geracao.h"
#include "partes.h"
#include "verificacao.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

namespace {
std::atomic<long> alocacoes{0};
}

// GCC 12 takes the malloc and free inside these replacements for a mismatch
// with new and delete; they are the standard way to replace them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void *operator new(std::size_t tamanho) {
    alocacoes.fetch_add(1, std::memory_order_relaxed);
    if (void *memoria = std::malloc(tamanho ? tamanho : 1)) return memoria;
    throw std::bad_alloc();
}
void operator delete(void *memoria) noexcept { std::free(memoria); }
void operator delete(void *memoria, std::size_t) noexcept { std::free(memoria); }
#pragma GCC diagnostic pop

namespace {

using namespace quilmera;

// Runs the call in the benchmark loop and reports its heap allocations per call.
template <typename Chamada>
void Mede(benchmark::State &estado, Chamada chamada) {
    const long antes = alocacoes.load();
    for (auto _ : estado) benchmark::DoNotOptimize(chamada());
    estado.counters["allocs/call"] =
        benchmark::Counter(static_cast<double>(alocacoes.load() - antes), benchmark::Counter::kAvgIterations);
    estado.counters["calls/s"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}

const std::string kVinteENove = desenho::kComposicaoDoExemplo;
const std::string kTrinta = desenho::kMatriculaDoExemplo;

void CalculaDigitos29(benchmark::State &estado) {
    Mede(estado, [&] { return CalculaDigitos(kVinteENove, 29); });
}
void CalculaDigitos30(benchmark::State &estado) {
    Mede(estado, [&] { return CalculaDigitos(kTrinta, 30); });
}
void VerificaValida(benchmark::State &estado) {
    Mede(estado, [&] { return VerificaMatricula(kTrinta, "41"); });
}
void VerificaNaoIdentificada(benchmark::State &estado) {
    Mede(estado, [&] { return VerificaMatricula(kTrinta, "14"); });
}
void VerificaCurta(benchmark::State &estado) {
    Mede(estado, [&] { return VerificaMatricula(kVinteENove, "41"); });
}
void VerificaFalha(benchmark::State &estado) {
    const std::string comLetra = "12a456015520101000010010000001";
    Mede(estado, [&] { return VerificaMatricula(comLetra, "41"); });
}
void NormalizaPreenche(benchmark::State &estado) {
    Mede(estado, [&] { return NormalizaParte(Parte::numeroTermo, "7"); });
}
void NormalizaAviso(benchmark::State &estado) {
    Mede(estado, [&] { return NormalizaParte(Parte::anoRegistro, "210"); });
}
void GeraGerada(benchmark::State &estado) {
    TextosDasPartes partes;
    for (std::size_t i = 0; i < partes.size(); ++i) partes[i] = desenho::kPartesDoExemplo[i];
    Mede(estado, [&] { return GeraMatricula(partes); });
}

}  // namespace

BENCHMARK(CalculaDigitos29);
BENCHMARK(CalculaDigitos30);
BENCHMARK(VerificaValida);
BENCHMARK(VerificaNaoIdentificada);
BENCHMARK(VerificaCurta);
BENCHMARK(VerificaFalha);
BENCHMARK(NormalizaPreenche);
BENCHMARK(NormalizaAviso);
BENCHMARK(GeraGerada);
BENCHMARK_MAIN();
