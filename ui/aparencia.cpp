// SPDX-License-Identifier: MIT
#include "aparencia.h"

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
    return fonte;
}

// The design's fields have a flat one-pixel frame.
constexpr auto kMolduraPlana = "QLineEdit { border: 1px solid palette(shadow); padding: 0 1px; }";

// A group's caption sits on its frame's top line, as Windows draws it, so
// that the positions of the design fall inside the frame: the line runs at
// half the caption's height, broken where the caption stands.
constexpr auto kMolduraDoGrupo =
    "QGroupBox { border: 1px solid palette(mid); margin-top: %1px; }"
    "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 7px; padding: 0 1px; }";

}  // namespace

void DesenhaComoOProjeto(QWidget *janela) {
    // The form's fonts are the design's, given in points at 96 dpi since uic
    // knows no pixel sizes; each is drawn at the design's pixel size with its
    // stand-in's spacing.
    for (QWidget *controle : janela->findChildren<QWidget *>())
        if (controle->testAttribute(Qt::WA_SetFont)) controle->setFont(FonteDoDesenho(controle->font()));
    janela->setFont(FonteDoDesenho(janela->font()));
    for (auto *campo : janela->findChildren<QLineEdit *>()) campo->setStyleSheet(QString::fromLatin1(kMolduraPlana));
    for (auto *grupo : janela->findChildren<QGroupBox *>())
        grupo->setStyleSheet(QString::fromLatin1(kMolduraDoGrupo).arg(grupo->fontMetrics().height() / 2));
    // Qt's style sheets give a field with a sheet of its own inside a group
    // with one the application's font, not the group's: every field gets
    // the window's font as its own.
    for (auto *campo : janela->findChildren<QLineEdit *>())
        if (!campo->testAttribute(Qt::WA_SetFont)) campo->setFont(janela->font());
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
