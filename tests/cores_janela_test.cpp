// SPDX-License-Identifier: MIT
// The window's colours on any desktop: whatever colour scheme the desktop
// hands the application, light or dark, every text of the window is drawn
// as legibly as the design draws it, measured on the drawn window.
#include "aparencia.h"
#include "janela.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionGroupBox>

#include <algorithm>
#include <cmath>

namespace {

// WCAG's relative luminance and contrast ratio.
double Luminancia(const QColor &cor) {
    const auto canal = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * canal(cor.redF()) + 0.7152 * canal(cor.greenF()) + 0.0722 * canal(cor.blueF());
}
double Contraste(const QColor &a, const QColor &b) {
    const double la = Luminancia(a), lb = Luminancia(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A palette as a desktop's scheme gives it: its colours in the order of
// QPalette::ColorRole, the same in every group.
QPalette Paleta(const QStringList &cores) {
    QPalette paleta;
    for (int papel = 0; papel < cores.size(); ++papel)
        paleta.setColor(QPalette::ColorRole(papel), QColor(cores[papel]));
    return paleta;
}

// What Qt makes of each dark scheme, read from the application's palette
// under each: WindowText, Button, Light, Midlight, Dark, Mid, Text,
// BrightText, ButtonText, Base, Window, Shadow, Highlight, HighlightedText.
const QPalette kBreezeDark = Paleta({"#fcfcfc", "#292c30", "#151618", "#1f2124", "#525860", "#373b40", "#fcfcfc",
                                     "#ffffff", "#fcfcfc", "#141618", "#202326", "#767676", "#3daee9", "#fcfcfc"});
const QPalette kAdwaitaDark = Paleta({"#f0f0f0", "#323232", "#4b4b4b", "#2a2a2a", "#212121", "#262626", "#f0f0f0",
                                      "#4b4b4b", "#f0f0f0", "#242424", "#323232", "#191919", "#308cc6", "#f0f0f0"});
// qt6ct's "darker" scheme, as its file lists the colours.
const QPalette kQt6ctDarker = Paleta({"#ffffff", "#424245", "#979797", "#5e5c5b", "#302f2e", "#4a4947", "#ffffff",
                                      "#ffffff", "#ffffff", "#3d3d3d", "#222020", "#e7e4e0", "#12608a", "#f9f9f9"});

// The colour seen most often in a part of a picture: what lies under a text.
QColor MaisFrequente(const QImage &imagem, const QRect &area) {
    QHash<QRgb, int> contagem;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) ++contagem[imagem.pixel(x, y)];
    QRgb maior = 0;
    int vezes = -1;
    for (auto it = contagem.cbegin(); it != contagem.cend(); ++it)
        if (it.value() > vezes) std::tie(maior, vezes) = std::pair(it.key(), it.value());
    return QColor::fromRgb(maior);
}

// The contrast of the pixel of a part that stands out most from the
// background: how the text was really drawn, smoothing included.
double ContrasteDesenhado(const QImage &imagem, const QRect &area, const QColor &fundo) {
    double maior = 1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            maior = std::max(maior, Contraste(QColor::fromRgb(imagem.pixel(x, y)), fundo));
    return maior;
}

}  // namespace

class CoresJanelaTest : public TesteDaJanela {
    Q_OBJECT

private:
    // Where a control draws its text, in the window, and with which colour.
    struct Texto {
        QString nome;
        QRect area;
        QColor cor;
    };

    Texto TextoDe(QWidget *controle) const {
        QRect area = controle->rect();
        QPalette::ColorRole papel = controle->foregroundRole();
        if (qobject_cast<QLineEdit *>(controle)) {
            area.adjust(2, 2, -2, -2);  // inside the frame
            papel = QPalette::Text;
        } else if (qobject_cast<QPushButton *>(controle)) {
            area.adjust(4, 4, -4, -4);  // inside the frame and the focus ring
            papel = QPalette::ButtonText;
        } else if (auto *memo = qobject_cast<QPlainTextEdit *>(controle)) {
            controle = memo->viewport();
            area = controle->rect();
            papel = QPalette::Text;
        } else if (auto *grupo = qobject_cast<QGroupBox *>(controle)) {
            QStyleOptionGroupBox opcao;
            opcao.initFrom(grupo);
            opcao.text = grupo->title();
            opcao.subControls = QStyle::SC_GroupBoxLabel;
            area = grupo->style()->subControlRect(QStyle::CC_GroupBox, &opcao, QStyle::SC_GroupBoxLabel, grupo);
            papel = QPalette::WindowText;
        } else if (auto *rotulo = qobject_cast<QLabel *>(controle)) {
            area = rotulo->contentsRect();
        }
        const QColor cor = controle->palette().color(controle->isEnabled() ? QPalette::Active : QPalette::Disabled, papel);
        return {controle->objectName(), QRect(controle->mapTo(t->janela.get(), area.topLeft()), area.size()), cor};
    }

    // Every text shown on the current page and in the header is drawn in
    // its colour at a contrast of 3 : 1 at least against what lies under it,
    // as the design's lowest (the blue "Válido." on the face); a disabled
    // text, which the clerk still reads (the parts after a generation), at
    // 4.5 : 1, as the design's platform draws its grey text.
    void ConfereTextos(const QStringList &nomes, bool habilitados = true) {
        const qreal escala = t->janela->devicePixelRatioF();
        const QImage imagem = t->janela->grab().toImage();
        const double minimo = habilitados ? 3.0 : 4.5;
        for (const QString &nome : nomes) {
            QWidget *controle = t->Controle(qPrintable(nome));
            QVERIFY2(controle->isVisible() && controle->isEnabled() == habilitados, qPrintable(nome));
            const Texto texto = TextoDe(controle);
            const QRect area(texto.area.topLeft() * escala, texto.area.size() * escala);
            const QColor fundo = MaisFrequente(imagem, area);
            const double contraste = Contraste(texto.cor, fundo);
            const double desenhado = ContrasteDesenhado(imagem, area, fundo);
            QVERIFY2(contraste >= minimo && desenhado >= minimo,
                     qPrintable(QString("%1: %2 on %3, %4 : 1, drawn %5 : 1")
                                    .arg(nome, texto.cor.name(), fundo.name())
                                    .arg(contraste, 0, 'f', 2)
                                    .arg(desenhado, 0, 'f', 2)));
        }
    }

private slots:
    void cleanup() {
        TesteDaJanela::cleanup();
        QApplication::setPalette(QPalette());
    }

    // On a desktop without a scheme the window looks as it always has, but
    // for its disabled texts, darker to be read (see the contrast below).
    void theDesignsPaletteIsTheLightDesktops() {
        const QPalette sem = QApplication::palette();
        const QPalette desenho = PaletaDoDesenho();
        for (int grupo = 0; grupo < QPalette::NColorGroups; ++grupo)
            for (int papel = 0; papel < QPalette::NColorRoles; ++papel) {
                const auto g = QPalette::ColorGroup(grupo);
                const auto p = QPalette::ColorRole(papel);
                if (g == QPalette::Disabled && (p == QPalette::Text || p == QPalette::WindowText || p == QPalette::ButtonText)) {
                    QVERIFY(desenho.color(g, p) != sem.color(g, p));
                    continue;
                }
                QVERIFY2(desenho.color(g, p) == sem.color(g, p), qPrintable(QString("group %1, role %2").arg(grupo).arg(papel)));
            }
    }

    void everyTextStaysLegibleWhateverTheDesktopsScheme_data() {
        QTest::addColumn<QPalette>("paleta");
        QTest::addColumn<bool>("aoAbrir");  // the scheme is there before the window opens, or changes while it is open
        QTest::newRow("no scheme") << QApplication::palette() << true;
        QTest::newRow("KDE Breeze Dark") << kBreezeDark << true;
        QTest::newRow("GTK Adwaita-dark") << kAdwaitaDark << true;
        QTest::newRow("qt6ct darker") << kQt6ctDarker << true;
        QTest::newRow("qt6ct darker, chosen while open") << kQt6ctDarker << false;
    }
    void everyTextStaysLegibleWhateverTheDesktopsScheme() {
        QFETCH(QPalette, paleta);
        QFETCH(bool, aoAbrir);
        if (aoAbrir) QApplication::setPalette(paleta);
        Abre();
        if (!aoAbrir) QApplication::setPalette(paleta);
        QCOMPARE(QApplication::palette().color(QPalette::Window), paleta.color(QPalette::Window));

        // The verification page with a number typed and each verdict.
        QTest::keyClicks(t->Campo("EvMatricula"), "123456015520101000010010000001");
        QTest::keyClicks(t->Campo("EvDigitoVerificador"), "41");
        const QStringList cabecalho = {"Label10", "Label11"};
        const QStringList verificacao = {"Label12", "EvMatricula", "EvDigitoVerificador", "BitBtn4", "BitBtn3", "BitBtn2"};
        ConfereTextos(cabecalho + verificacao);
        if (QTest::currentTestFailed()) return;
        for (const char *digitos : {"41", "40"}) {
            t->Campo("EvDigitoVerificador")->setText(digitos);
            QVERIFY(leitor.Durante([&] { Clica(t->Botao("BitBtn4")); }).isEmpty());
            QCOMPARE(t->Controle<QLabel>("Panel6")->text(), QString(digitos == QString("41") ? "Válido." : "Não identificado."));
            ConfereTextos({"Panel6"});
            if (QTest::currentTestFailed()) return;
        }

        // The generation page, before and after generating.
        Clica(t->Botao("BitBtn2"));
        QCOMPARE(t->Controle<QStackedWidget>("Notebook1")->currentWidget()->objectName(), QString("principal"));
        t->Preenche(kPartesDoExemplo);
        QStringList geracao = {"GroupBox1", "Memo1", "GroupBox2", "Label9", "BitBtn1", "Button1", "Button5"};
        for (int i = 0; i < kCamposDasPartes.size(); ++i) geracao << kCamposDasPartes[i] << kRotulosDasPartes[i];
        ConfereTextos(geracao);
        if (QTest::currentTestFailed()) return;
        ConfereTextos({"Button2", "Button3"}, false);
        if (QTest::currentTestFailed()) return;
        QVERIFY(leitor.Durante([&] { Clica(t->Botao("Button1")); }).isEmpty());
        QCOMPARE(t->Controle<QLabel>("Label9")->text(), kNumeroDoExemplo);
        ConfereTextos({"Label9", "Button2", "Button3", "EAtribuicao"});
        if (QTest::currentTestFailed()) return;
        // The locked parts, which the clerk reads back.
        QStringList travados;
        for (const char *campo : kEditaveis) travados << campo;
        ConfereTextos(travados, false);
    }
};

QTEST_MAIN(CoresJanelaTest)
#include "cores_janela_test.moc"
