// SPDX-License-Identifier: MIT
// The cost of each user-visible action, in the real window on the offscreen
// platform: the handler and the repaint it causes, many times over; prints
// the median of each.
#include "../desenho.h"
#include "Udigito.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kRepeticoes = 2000;

// Times `acao` (after an untimed `prepara`) and the events it leaves behind.
double MedianaEmMicrossegundos(const std::function<void()> &prepara, const std::function<void()> &acao) {
    std::vector<double> tempos;
    tempos.reserve(kRepeticoes);
    QElapsedTimer relogio;
    for (int i = 0; i < kRepeticoes; ++i) {
        prepara();
        QCoreApplication::processEvents();
        relogio.start();
        acao();
        QCoreApplication::processEvents();
        tempos.push_back(static_cast<double>(relogio.nsecsElapsed()) / 1000.0);
    }
    std::nth_element(tempos.begin(), tempos.begin() + kRepeticoes / 2, tempos.end());
    return tempos[kRepeticoes / 2];
}

}  // namespace

int main(int argc, char *argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacao(argc, argv);
    TForm1 janela(QFile::encodeName(QCoreApplication::applicationDirPath() + QStringLiteral("/Quilmera")).toStdString());
    janela.show();
    janela.activateWindow();
    if (!QTest::qWaitForWindowActive(&janela)) return 1;
    // None of the measured actions opens a box; should one open, the
    // measurement is wrong, and it ends here rather than waiting for a user.
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [] {
        if (QApplication::activeModalWidget()) {
            std::fprintf(stderr, "acoes_bench: a box opened: the actions are not the ones meant\n");
            std::exit(1);
        }
    });
    vigia.start(50);
    const auto campo = [&](const char *nome) { return janela.findChild<QLineEdit *>(nome); };
    const auto botao = [&](const char *nome) { return janela.findChild<QPushButton *>(nome); };
    const auto preenche = [&] {
        for (std::size_t i = 0; i < desenho::kNumeroPartes; ++i)
            if (desenho::kPartes[i].editavel) campo(desenho::kPartes[i].campo)->setText(desenho::kPartesDoExemplo[i]);
    };

    // Valid and not identified in turn, so that every verification changes the panel.
    campo("EvMatricula")->setText(desenho::kMatriculaDoExemplo);
    bool valida = false;
    const double verificacao = MedianaEmMicrossegundos(
        [&] {
            valida = !valida;
            campo("EvDigitoVerificador")->setText(valida ? desenho::kDigitosDoExemplo : "14");
        },
        [&] { botao("BitBtn4")->click(); });

    bool naGeracao = false;
    botao("BitBtn4")->setFocus();
    const double pagina = MedianaEmMicrossegundos([] {}, [&] {
        botao(naGeracao ? "BitBtn1" : "BitBtn2")->click();
        naGeracao = !naGeracao;
    });
    if (!naGeracao) botao("BitBtn2")->click();

    botao("Button1")->setFocus();
    const double geracao = MedianaEmMicrossegundos(
        [&] {
            if (botao("Button3")->isEnabled()) botao("Button3")->click();
            preenche();  // before the focus leaves the cleared Ecns
            botao("Button1")->setFocus();
        },
        [&] { botao("Button1")->click(); });
    const double limpeza = MedianaEmMicrossegundos(
        [&] {
            preenche();
            botao("Button1")->setFocus();
            botao("Button1")->click();
        },
        [&] { botao("Button3")->click(); });

    preenche();
    const double saida = MedianaEmMicrossegundos(
        [&] {
            campo("EnumeroTermo")->setText("7");
            campo("EnumeroTermo")->setFocus();
        },
        [&] { botao("Button1")->setFocus(); });

    std::printf("verification %.1f us\ngeneration %.1f us\nclear %.1f us\npage switch %.1f us\n"
                "leave-field with padding %.1f us\n",
                verificacao, geracao, limpeza, pagina, saida);
    return 0;
}
