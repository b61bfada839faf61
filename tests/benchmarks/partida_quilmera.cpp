// SPDX-License-Identifier: MIT
// Quilmera's entry as ui/main.cpp has it, with the first-frame probe.
#include "Udigito.h"
#include "partida.h"
#include "primeiro_quadro.h"

int main(int argc, char *argv[]) {
    Partida partida(argc, argv);
    TForm1 Form1(CaminhoDoExecutavel());
    new PrimeiroQuadro(&Form1);
    Form1.show();
    return partida.Aplicacao().exec();
}
