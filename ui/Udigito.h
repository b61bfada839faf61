// SPDX-License-Identifier: MIT
// Unit Udigito: the program's one window, TForm1.
//
// How it works: every control is built from Udigito.ui and keeps the name the
// design gives it. A user action arrives as a Qt signal or, for the part
// fields' keys and for leaving them, through eventFilter() and the
// application's focusChanged signal. Each handler reads the texts of a few
// controls, converts them to the rules' UTF-8 (ponte.h), calls one rule and
// hands the outcome to Aplica(), which runs the handler's branch for each
// kind of outcome and turns every conversion failure into the error box. The
// rules keep nothing; all state lives in the controls.
//
// The seven part fields share one body per event: ParteKeyPress is the
// keystroke handler of each of them (EcnsKeyPress … EnumeroTermoKeyPress) and
// ParteExit(parte) the leave-field handler (EcnsExit … EnumeroTermoExit), the
// field and its part looked up in the part table.
#pragma once

#include "conversao.h"
#include "partes.h"

#include <QString>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <variant>

class QKeyEvent;
class QLineEdit;

namespace Ui {
class TForm1;
}

// After a click switched the page, the second click of a double click would
// land on whatever control of the new page lies under the pointer. Installed
// on the application, it drops that press, its double click and its release:
// a press on the window within the double-click interval of the press that
// switched.
class SegundoCliqueAposTroca : public QObject {
public:
    explicit SegundoCliqueAposTroca(QWidget *janela);
    void Arma() { armado_ = true; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QWidget *janela_;
    quint64 ultimaPressao_ = 0;  // time of the window's last press
    bool armado_ = false;        // a page switch, with no press since
    bool descartando_ = false;   // inside a dropped click, until its release
};

class TForm1 : public QWidget {
    Q_OBJECT

public:
    // `caminhoExecutavel` is the executable's own full path: it names the
    // application title and the settings file.
    explicit TForm1(const QString &caminhoExecutavel, QWidget *parent = nullptr);
    ~TForm1() override;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    bool event(QEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    void FormCreate();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button5Click();
    bool ParteKeyPress(const QKeyEvent &tecla) const;
    void ParteExit(quilmera::Parte parte);

    void FocoMudou(QWidget *antes, QWidget *agora);
    // Keeps the whole window on its screen: the design's position when it
    // fits, else moved up and left as little as needed (a small or scaled screen).
    void CabeNaTela();
    void MostraPagina(QWidget *pagina);
    QWidget *PrimeiroFocavel(QWidget *pagina) const;
    std::optional<quilmera::Parte> ParteDoCampo(const QObject *objeto) const;
    QLineEdit *Campo(quilmera::Parte parte) const { return campos_[static_cast<std::size_t>(parte)]; }
    void PoeCampos(bool habilitados);

    void Informa(const QString &texto);
    void MostraFalha(const quilmera::FalhaConversao &falha);
    template <typename Resultado, typename... Casos>
    void Aplica(const Resultado &resultado, Casos &&...casos);

    std::unique_ptr<Ui::TForm1> ui;
    QString caminhoExecutavel_;
    QString titulo_;
    std::array<QLineEdit *, quilmera::kNumeroPartes> campos_{};
    bool normalizando_ = false;               // inside ParteExit: its own focus moves are no leaving
    Qt::FocusReason motivoDaSaida_ = Qt::OtherFocusReason;  // of the last part field that lost focus
    bool descartaClique_ = false;             // a box interrupted the click that left a part field
    QMetaObject::Connection conexaoDoFoco_;
    SegundoCliqueAposTroca segundoClique_{this};
    bool molduraConferida_ = false;  // the window manager's frame was kept on the screen
};
