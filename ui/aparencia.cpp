// SPDX-License-Identifier: MIT
#include "aparencia.h"

#include "plataforma.h"

#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

namespace {

// A font of the form as the design draws it: at its pixel size (the form's
// points at 96 dpi) and with its own spacing, so that none takes the
// window's: only the MS Sans Serif stand-in is narrowed.
QFont FonteDoDesenho(QFont fonte) {
    if (fonte.pointSizeF() > 0) fonte.setPixelSize(qRound(fonte.pointSizeF() * 96 / 72));
    fonte.setLetterSpacing(QFont::PercentageSpacing, fonte.family() == QLatin1String("MS Sans Serif") ? 95 : 100);
    return FonteNaPlataforma(fonte);
}

// The design's fields have a flat one-pixel frame. Qt's style sheets take
// the colours they draw from the application's palette, not the window's,
// so the sheets name the design's colours themselves.
constexpr auto kMolduraPlana =
    "QLineEdit { border: 1px solid %1; padding: 0 1px; background: %2; color: %3;"
    " selection-background-color: %4; selection-color: %5; }"
    "QLineEdit:disabled { background: %6; color: %7; }";

// A group's caption sits on its frame's top line, as Windows draws it, so
// that the positions of the design fall inside the frame: the line runs at
// half the caption's height, broken where the caption stands.
constexpr auto kMolduraDoGrupo =
    "QGroupBox { border: 1px solid %1; margin-top: %2px; }"
    "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 7px; padding: 0 1px; }";

}  // namespace

QPalette PaletaDoDesenho() {
    // The design's colours are those of a light desktop: black window text
    // on a light grey button face, white fields. Its shades are derived from
    // the face as Qt's Fusion style derives its own light ones, so that the
    // window looks the same as on a desktop without a colour scheme.
    const QColor face(239, 239, 239);
    const QColor escuro = face.darker(150);
    const QColor medio = face.darker(130);
    const QColor sombra = escuro.darker(135);
    QPalette paleta(Qt::black, face, face.lighter(150), escuro, medio, Qt::black, Qt::white);
    paleta.setColor(QPalette::Midlight, medio.lighter(110));
    paleta.setColor(QPalette::Button, face);
    paleta.setColor(QPalette::Shadow, sombra);
    paleta.setColor(QPalette::HighlightedText, Qt::white);
    // Disabled texts are read too (the parts after a generation): Fusion's
    // light grey is 1.6 : 1 on the face. This grey, a little darker than the
    // design's platform's grey text, is 6 : 1, so that a thin digit drawn
    // smooth keeps 4.5 : 1, and still tells a disabled control from an
    // enabled one.
    const QColor desabilitado(88, 88, 88);
    for (const QPalette::ColorRole papel : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        paleta.setColor(QPalette::Disabled, papel, desabilitado);
    paleta.setColor(QPalette::Disabled, QPalette::Base, face);
    paleta.setColor(QPalette::Disabled, QPalette::Dark, QColor(209, 209, 209).darker(110));
    paleta.setColor(QPalette::Disabled, QPalette::Shadow, sombra.lighter(150));
    paleta.setColor(QPalette::Active, QPalette::Highlight, QColor(48, 140, 198));
    paleta.setColor(QPalette::Inactive, QPalette::Highlight, QColor(48, 140, 198));
    paleta.setColor(QPalette::Disabled, QPalette::Highlight, QColor(145, 145, 145));
    QColor indicacao(Qt::black);
    indicacao.setAlpha(128);
    paleta.setColor(QPalette::PlaceholderText, indicacao);
    return paleta;
}

void DesenhaComoOProjeto(QWidget *janela) {
    // The design's colours were chosen against its light window: a dark
    // desktop scheme would draw its light texts on the white header and
    // its maroon and blue on dark grey. The window keeps the design's
    // colours whatever the desktop's scheme.
    const QPalette cores = PaletaDoDesenho();
    janela->setPalette(cores);
    // The form's fonts are the design's, given in points at 96 dpi since uic
    // knows no pixel sizes; each is drawn at the design's pixel size with its
    // stand-in's spacing.
    for (QWidget *controle : janela->findChildren<QWidget *>())
        if (controle->testAttribute(Qt::WA_SetFont)) controle->setFont(FonteDoDesenho(controle->font()));
    janela->setFont(FonteDoDesenho(janela->font()));
    const auto cor = [&](QPalette::ColorGroup grupo, QPalette::ColorRole papel) { return cores.color(grupo, papel).name(); };
    const QString moldura = QString::fromLatin1(kMolduraPlana)
                                .arg(cor(QPalette::Active, QPalette::Shadow), cor(QPalette::Active, QPalette::Base),
                                     cor(QPalette::Active, QPalette::Text), cor(QPalette::Active, QPalette::Highlight),
                                     cor(QPalette::Active, QPalette::HighlightedText),
                                     cor(QPalette::Disabled, QPalette::Base), cor(QPalette::Disabled, QPalette::Text));
    for (auto *campo : janela->findChildren<QLineEdit *>()) campo->setStyleSheet(moldura);
    for (auto *grupo : janela->findChildren<QGroupBox *>())
        grupo->setStyleSheet(QString::fromLatin1(kMolduraDoGrupo)
                                 .arg(cor(QPalette::Active, QPalette::Mid))
                                 .arg(grupo->fontMetrics().height() / 2));
}

void PintaTexto(QWidget *controle, const QColor &cor) {
    QPalette paleta = controle->palette();
    paleta.setColor(QPalette::WindowText, cor);
    paleta.setColor(QPalette::ButtonText, cor);
    controle->setPalette(paleta);
}

void PoeLegenda(QLabel *rotulo, const QString &texto) {
    rotulo->setText(texto);
    rotulo->adjustSize();
}
