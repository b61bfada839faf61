// SPDX-License-Identifier: MIT
// The program's entry: the application, its one window, the event loop.
// Closing the window ends the loop and the program.
#include "Udigito.h"
#include "partida.h"

int main(int argc, char *argv[]) {
    Partida partida(argc, argv);
    TForm1 Form1(CaminhoDoExecutavel());
    Form1.show();
    return partida.Aplicacao().exec();
}
