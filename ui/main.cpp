// SPDX-License-Identifier: MIT
// The program's entry: the application, its one window, the event loop.
// Closing the window ends the loop and the program; what it copied stays.
#include "Udigito.h"
#include "copia.h"
#include "partida.h"

int main(int argc, char *argv[]) {
    Partida partida(argc, argv);
    TForm1 Form1(CaminhoDoExecutavel());
    Form1.show();
    const int estado = partida.Aplicacao().exec();
    // What was copied stays on the clipboard after the program.
    GuardaCopiaAoSair(CaminhoDoExecutavel());
    return estado;
}
