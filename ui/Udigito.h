// SPDX-License-Identifier: MIT
// Unit Udigito: the program's one window, TForm1.
//
// How it works: every control is built from Udigito.ui and keeps the name the
// design gives it. A user action arrives as a Qt signal or, for the part
// fields' keys, input-method commits and leaving them, through eventFilter()
// and the application's focusChanged signal. Each handler reads the texts of a few
// controls, converts them to the rules' UTF-8 (ponte.h), calls one rule and
// hands the outcome to Aplica(), which runs the handler's branch for each
// kind of outcome and turns every conversion failure into the error box. The
// rules keep nothing; all state lives in the controls.
//
// The seven part fields each have their keystroke handler (EcnsKeyPress …
// EnumeroTermoKeyPress) and leave-field handler (EcnsExit … EnumeroTermoExit),
// each passing its part to the one body of its event (ParteKeyPress,
// ParteExit); eventFilter() and FocoMudou() find the field's handlers in the
// part table's order (kEventosDasPartes).
//
// Beside this file: aparencia (fonts, frames, colours), teclas (keys as a
// Windows form takes them), clique (the double click on a page switch), tela
// (the window kept on its screen), caixas (the boxes), limite (the fields'
// length limit, which keeps their undo history), acessibilidade (what a
// screen reader hears), partida (the application's start).
#pragma once

#include "conversao.h"
#include "partes.h"

#include <QString>
#include <QWidget>

#include <array>
#include <filesystem>
#include <memory>
#include <optional>

class QKeyEvent;
class QLineEdit;
class SegundoCliqueAposTroca;

namespace Ui {
class TForm1;
}

class TForm1 : public QWidget {
    Q_OBJECT

public:
    // `executavel` is the executable's own full path, as the system's bytes:
    // it names the application title and the settings file beside it. An
    // empty or relative path reads no settings.
    explicit TForm1(const std::filesystem::path &executavel, QWidget *parent = nullptr);
    ~TForm1() override;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    bool event(QEvent *evento) override;
    bool focusNextPrevChild(bool proximo) override;

private:
    // The steps of the constructor.
    void PreparaAparencia();
    void PreparaCampos();
    void Conecta();

    // Creating the window: the year from the settings file.
    void FormCreate();
    // "Validar número de matrícula" on the generation page ("principal"): shows "validar".
    void BitBtn1Click();
    // "Gerar número de matrícula" on the verification page ("validar"): shows "principal".
    void BitBtn2Click();
    // "Sair" on the verification page: closes the window.
    void BitBtn3Click();
    // "Verificar" on the verification page: the verdict in Panel6.
    void BitBtn4Click();
    // "Gerar número de matrícula" on the generation page: the number in Label9.
    void Button1Click();
    // "Copiar para área de transferência" on the generation page.
    void Button2Click();
    // "Limpar dados" on the generation page: empties and unlocks the part fields.
    void Button3Click();
    // "Sair" on the generation page: closes the window.
    void Button5Click();
    // A key in a part field of "principal": false discards it.
    bool EcnsKeyPress(const QKeyEvent &tecla) const { return ParteKeyPress(quilmera::Parte::cns, tecla); }
    bool EacervoKeyPress(const QKeyEvent &tecla) const { return ParteKeyPress(quilmera::Parte::acervo, tecla); }
    bool EanoRegistroKeyPress(const QKeyEvent &tecla) const { return ParteKeyPress(quilmera::Parte::anoRegistro, tecla); }
    bool EtipoLivroKeyPress(const QKeyEvent &tecla) const { return ParteKeyPress(quilmera::Parte::tipoLivro, tecla); }
    bool EnumeroLivroKeyPress(const QKeyEvent &tecla) const { return ParteKeyPress(quilmera::Parte::numeroLivro, tecla); }
    bool EnumeroFolhaKeyPress(const QKeyEvent &tecla) const { return ParteKeyPress(quilmera::Parte::numeroFolha, tecla); }
    bool EnumeroTermoKeyPress(const QKeyEvent &tecla) const { return ParteKeyPress(quilmera::Parte::numeroTermo, tecla); }
    // Leaving a part field of "principal" for another control: pads it or shows its message.
    void EcnsExit() { ParteExit(quilmera::Parte::cns); }
    void EacervoExit() { ParteExit(quilmera::Parte::acervo); }
    void EanoRegistroExit() { ParteExit(quilmera::Parte::anoRegistro); }
    void EtipoLivroExit() { ParteExit(quilmera::Parte::tipoLivro); }
    void EnumeroLivroExit() { ParteExit(quilmera::Parte::numeroLivro); }
    void EnumeroFolhaExit() { ParteExit(quilmera::Parte::numeroFolha); }
    void EnumeroTermoExit() { ParteExit(quilmera::Parte::numeroTermo); }
    // The bodies the handlers above share: the part's keystroke rule, its
    // leave-field rule.
    bool ParteKeyPress(quilmera::Parte parte, const QKeyEvent &tecla) const;
    void ParteExit(quilmera::Parte parte);
    // A part field's two handlers; none for the fixed attribution.
    struct EventosDaParte {
        bool (TForm1::*keyPress)(const QKeyEvent &) const;
        void (TForm1::*exit)();
    };
    static const EventosDaParte kEventosDasPartes[quilmera::kNumeroPartes];

    void FocoMudou(QWidget *antes, QWidget *agora);
    void MostraPagina(QWidget *pagina);
    QWidget *PrimeiroFocavel(QWidget *pagina) const;
    std::optional<quilmera::Parte> ParteDoCampo(const QObject *objeto) const;
    QLineEdit *Campo(quilmera::Parte parte) const { return campos_[static_cast<std::size_t>(parte)]; }
    static const EventosDaParte &Eventos(quilmera::Parte parte) { return kEventosDasPartes[static_cast<std::size_t>(parte)]; }
    void HabilitaCampos(bool habilitados);

    void Informa(const QString &texto);
    void MostraFalha(const quilmera::FalhaConversao &falha);
    template <typename Resultado, typename... Casos>
    void Aplica(const Resultado &resultado, Casos &&...casos);

    std::unique_ptr<Ui::TForm1> ui;
    std::filesystem::path executavel_;
    QString titulo_;
    std::array<QLineEdit *, quilmera::kNumeroPartes> campos_{};
    bool normalizando_ = false;               // inside ParteExit: its own focus moves are no leaving
    Qt::FocusReason motivoDaSaida_ = Qt::OtherFocusReason;  // of the last part field that lost focus
    bool descartaClique_ = false;             // a box interrupted the click that left a part field
    QMetaObject::Connection conexaoDoFoco_;
    SegundoCliqueAposTroca *segundoClique_ = nullptr;
    bool molduraConferida_ = false;  // the window manager's frame was kept on the screen
    QSize tamanhoDoDesenho_;         // the window's size in the form, kept where the screen has room
};
