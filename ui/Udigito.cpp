// SPDX-License-Identifier: MIT
#include "Udigito.h"

#include "acessibilidade.h"
#include "aparencia.h"
#include "caixas.h"
#include "clique.h"
#include "configuracoes.h"
#include "geracao.h"
#include "limite.h"
#include "mensagens.h"
#include "ponte.h"
#include "tela.h"
#include "teclas.h"
#include "ui_Udigito.h"
#include "verificacao.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>

#include <iterator>
#include <variant>

using namespace quilmera;

namespace {

template <typename... Casos>
struct Sobrecarga : Casos... {
    using Casos::operator()...;
};
template <typename... Casos>
Sobrecarga(Casos...) -> Sobrecarga<Casos...>;

// The part fields and the labels above them, in the order of the part table.
struct ControlesDaParte {
    QLineEdit *Ui::TForm1::*campo;
    QLabel *Ui::TForm1::*rotulo;
};
constexpr ControlesDaParte kControlesDasPartes[] = {
    {&Ui::TForm1::Ecns, &Ui::TForm1::Label1},         {&Ui::TForm1::Eacervo, &Ui::TForm1::Label2},
    {&Ui::TForm1::EAtribuicao, &Ui::TForm1::Label3},  {&Ui::TForm1::EanoRegistro, &Ui::TForm1::Label4},
    {&Ui::TForm1::EtipoLivro, &Ui::TForm1::Label8},   {&Ui::TForm1::EnumeroLivro, &Ui::TForm1::Label5},
    {&Ui::TForm1::EnumeroFolha, &Ui::TForm1::Label6}, {&Ui::TForm1::EnumeroTermo, &Ui::TForm1::Label7},
};
static_assert(std::size(kControlesDasPartes) == kNumeroPartes, "a field and a label for every part");

// What an input method commits into a part field passes the keystroke rule
// as the characters typed one by one would. A backspace, which the rule
// lets through as a key, types no text: an input method deletes with the
// event's replacement range, which stays.
void SoOQueATeclaAceita(QInputMethodEvent &entrada) {
    QString aceito;
    for (const char32_t caractere : entrada.commitString().toUcs4())
        if (caractere != U'\b' && AceitaTecla(caractere)) aceito += QString::fromUcs4(&caractere, 1);
    if (aceito != entrada.commitString())
        entrada.setCommitString(aceito, entrada.replacementStart(), entrada.replacementLength());
}

}  // namespace

// In the order of the part table, as kControlesDasPartes.
const TForm1::EventosDaParte TForm1::kEventosDasPartes[kNumeroPartes] = {
    {&TForm1::EcnsKeyPress, &TForm1::EcnsExit},
    {&TForm1::EacervoKeyPress, &TForm1::EacervoExit},
    {nullptr, nullptr},
    {&TForm1::EanoRegistroKeyPress, &TForm1::EanoRegistroExit},
    {&TForm1::EtipoLivroKeyPress, &TForm1::EtipoLivroExit},
    {&TForm1::EnumeroLivroKeyPress, &TForm1::EnumeroLivroExit},
    {&TForm1::EnumeroFolhaKeyPress, &TForm1::EnumeroFolhaExit},
    {&TForm1::EnumeroTermoKeyPress, &TForm1::EnumeroTermoExit},
};

TForm1::TForm1(const std::filesystem::path &executavel, QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::TForm1>()), executavel_(executavel),
      titulo_(TituloAplicacao(DeCaminho(executavel.filename()))) {
    PreparaAcessibilidade();
    ui->setupUi(this);
    if (titulo_.isEmpty()) titulo_ = windowTitle();  // no path: the program's own name
    PreparaAparencia();
    PreparaCampos();
    Conecta();
    PreparaAcessibilidadeDaJanela(this);
    FormCreate();
}

TForm1::~TForm1() {
    // QWidget's destructor deletes the controls, moving the focus as it goes,
    // when this object is a TForm1 no more.
    disconnect(conexaoDoFoco_);
}

// The design's look beyond what the form holds: its fonts at their pixel
// sizes, its frames, the icon, the emblem for dense screens, the glossary.
void TForm1::PreparaAparencia() {
    DesenhaComoOProjeto(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // Placed before the system window exists: a move once it exists but is
    // not yet framed would place the window, not its frame, there.
    move(172, 118);
    tamanhoDoDesenho_ = size();
    MantemNaTela(this, tamanhoDoDesenho_);

    // Every size of the icon, and the emblem at the screens' density: sharp everywhere.
    QIcon icone;
    for (const QFileInfo &figura : QDir(QStringLiteral(":/quilmera/icones")).entryInfoList())
        icone.addFile(figura.filePath());
    setWindowIcon(icone);
    // The form shows the emblem at 1x; denser screens get the 2x picture (a
    // file named @2x carries its density).
    if (qApp->devicePixelRatio() > 1) ui->Image1->setPixmap(QPixmap(QStringLiteral(":/quilmera/emblema@2x.jpg")));

    QStringList glossario;
    for (int i = 0; i < mensagens::kLinhasGlossario; ++i) glossario << DeUtf8(mensagens::kLinhaGlossario);
    glossario << QString();
    ui->Memo1->setPlainText(glossario.join(u'\n'));
    ui->Memo1->moveCursor(QTextCursor::Start);
    for (QLabel *rotulo : {ui->Label10, ui->Label11, ui->Label12, ui->Label9}) rotulo->adjustSize();
}

// The fields from the part table: their limits and key handling.
void TForm1::PreparaCampos() {
    qApp->installEventFilter(new TeclasSeguradas(this));
    auto *teclas = new TeclasDoFormulario(this);
    for (const DefinicaoParte &definicao : kPartes) {
        const ControlesDaParte &controles = kControlesDasPartes[static_cast<std::size_t>(definicao.parte)];
        QLineEdit *campo = ui.get()->*controles.campo;
        campos_[static_cast<std::size_t>(definicao.parte)] = campo;
        (ui.get()->*controles.rotulo)->adjustSize();  // a label sizes itself to its caption
        if (!Editavel(definicao)) continue;
        // Every editable part has its two handlers in kEventosDasPartes.
        if (!Eventos(definicao.parte).keyPress || !Eventos(definicao.parte).exit)
            qFatal("part field %s has no handlers", qPrintable(campo->objectName()));
        new LimiteDeComprimento(campo, static_cast<int>(definicao.largura));
        // Digits come from the keyboard; what an input method commits all
        // the same (Wayland's do) passes the keystroke rule (eventFilter).
        campo->setAttribute(Qt::WA_InputMethodEnabled, false);
        // The keys filter first installed runs last: the keystroke rule
        // (this window's filter) sees a key before Ctrl+H is taken.
        campo->installEventFilter(teclas);
        campo->installEventFilter(this);
    }
    new LimiteDeComprimento(ui->EvMatricula, static_cast<int>(kDigitosVerificados));
    new LimiteDeComprimento(ui->EvDigitoVerificador, 2);
    ui->EvMatricula->installEventFilter(teclas);
    ui->EvDigitoVerificador->installEventFilter(teclas);
    // Enter clicks the focused button, as Space does; a press may have to be
    // dropped (see eventFilter).
    for (auto *botao : findChildren<QPushButton *>()) {
        botao->installEventFilter(teclas);
        botao->installEventFilter(this);
    }
}

void TForm1::Conecta() {
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TForm1::BitBtn3Click);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &TForm1::BitBtn4Click);
    connect(ui->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(ui->Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(ui->Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
    conexaoDoFoco_ = connect(qApp, &QApplication::focusChanged, this, &TForm1::FocoMudou);
    segundoClique_ = new SegundoCliqueAposTroca(this);
    qApp->installEventFilter(segundoClique_);
}

template <typename Resultado, typename... Casos>
void TForm1::Aplica(const Resultado &resultado, Casos &&...casos) {
    std::visit(Sobrecarga{std::forward<Casos>(casos)..., [this](const FalhaConversao &falha) { MostraFalha(falha); }},
               resultado);
}

void TForm1::Informa(const QString &texto) { CaixaComTitulo(this, titulo_, texto); }

void TForm1::MostraFalha(const FalhaConversao &falha) { CaixaDeErro(this, titulo_, falha); }

void TForm1::FormCreate() {
    // Only the file beside the executable counts, never one in the working directory.
    const Configuracoes configuracoes =
        executavel_.is_absolute() ? LeConfiguracoes(CaminhoDasConfiguracoes(executavel_)) : Configuracoes{};
    const std::optional<std::string> &ano = configuracoes.ano;
    // Whole, whatever its length: the field's limit works on the user's edits only.
    Campo(Parte::anoRegistro)->setText(ano ? DeUtf8(*ano) : QString());
}

void TForm1::BitBtn4Click() {
    Aplica(
        VerificaMatricula(ParaUtf8(ui->EvMatricula->text()), ParaUtf8(ui->EvDigitoVerificador->text())),
        [this](const MatriculaCurta &curta) {
            Informa(DeUtf8(curta.mensagem));
            ui->EvMatricula->clear();
            ui->EvDigitoVerificador->clear();
        },
        [this](const ResultadoVerificacao &resultado) {
            PintaTexto(ui->Panel6, resultado.valida ? kAzulValido : kMarrom);
            ui->Panel6->setText(DeUtf8(resultado.legenda));
            ui->Panel6->setVisible(true);  // hidden until the first verdict
            AnunciaResultado(ui->Panel6);
        });
}

void TForm1::BitBtn3Click() { close(); }

void TForm1::Button5Click() { close(); }

void TForm1::BitBtn1Click() { MostraPagina(ui->validar); }

void TForm1::BitBtn2Click() { MostraPagina(ui->principal); }

void TForm1::Button1Click() {
    std::array<std::string, kNumeroPartes> textosDosCampos;
    TextosDasPartes partes;
    for (std::size_t i = 0; i < kNumeroPartes; ++i) {
        textosDosCampos[i] = ParaUtf8(campos_[i]->text());
        partes[i] = textosDosCampos[i];
    }
    Aplica(
        GeraMatricula(partes),
        [this](const GeracaoRecusada &recusa) { CaixaComTitulo(this, DeUtf8(recusa.titulo), DeUtf8(recusa.texto)); },
        [this](const MatriculaGerada &gerada) {
            PoeLegenda(ui->Label9, DeUtf8(gerada.exibicao));
            AnunciaResultado(ui->Label9);
            HabilitaCampos(false);
            ui->Button3->setEnabled(true);
            ui->Button2->setEnabled(true);
        });
}

void TForm1::Button2Click() {
    const QString matricula = ui->Label9->text();
    QGuiApplication::clipboard()->setText(matricula);
    Informa(DeUtf8(mensagens::kCopiadaInicio) + matricula + DeUtf8(mensagens::kCopiadaFim));
}

void TForm1::Button3Click() {
    HabilitaCampos(true);
    for (const DefinicaoParte &definicao : kPartes)
        if (Editavel(definicao)) Campo(definicao.parte)->clear();
    PoeLegenda(ui->Label9, DeUtf8(mensagens::kCliqueEmGerarAposLimpar));
    AnunciaResultado(ui->Label9);
    Campo(Parte::cns)->setFocus(Qt::OtherFocusReason);
    ui->Button3->setEnabled(false);
    ui->Button2->setEnabled(false);
}

void TForm1::HabilitaCampos(bool habilitados) {
    for (const DefinicaoParte &definicao : kPartes)
        if (Editavel(definicao)) Campo(definicao.parte)->setEnabled(habilitados);
}

bool TForm1::ParteKeyPress(Parte, const QKeyEvent &tecla) const {
    // One keystroke rule for every part.
    const std::optional<char32_t> caractere = CaractereDaTecla(tecla);
    return !caractere || AceitaTecla(*caractere);
}

void TForm1::ParteExit(Parte parte) {
    QLineEdit *campo = Campo(parte);
    const Normalizacao resultado = NormalizaParte(parte, ParaUtf8(campo->text()));
    // A message and a failure each show a box.
    const bool caixa = std::holds_alternative<AvisoParte>(resultado) || std::holds_alternative<FalhaConversao>(resultado);
    normalizando_ = true;
    Aplica(
        resultado, [](const NadaAFazer &) {},
        [campo](const NovoTexto &novo) { LimiteDeComprimento::TrocaTexto(campo, DeUtf8(novo.texto)); },
        [this](const AvisoParte &aviso) {
            ui->Button1->setFocus(Qt::OtherFocusReason);
            Informa(DeUtf8(aviso.mensagem));
        });
    normalizando_ = false;
    // A box that opened while a click was leaving the field takes that click:
    // the press that moved the focus reaches its button only after the box
    // has closed, and must not start a click of its own.
    if (caixa && motivoDaSaida_ == Qt::MouseFocusReason) {
        descartaClique_ = true;
        QTimer::singleShot(0, this, [this] { descartaClique_ = false; });
    }
}

void TForm1::FocoMudou(QWidget *antes, QWidget *agora) {
    // On a screen too small for the window the body scrolls: the control
    // that takes the focus, by any means, comes into view.
    if (agora && ui->Corpo->isAncestorOf(agora)) {
        const QRect controle(agora->mapTo(ui->Corpo, QPoint()), agora->size());
        ui->Panel2->ensureVisible(controle.center().x(), controle.center().y(), controle.width() / 2 + 1,
                                  controle.height() / 2 + 1);
    }
    // Leaving a field means another control of this window takes the focus:
    // a box opening or the window losing activation is no leaving.
    if (normalizando_ || !antes || !agora || agora->window() != this) return;
    if (const std::optional<Parte> parte = ParteDoCampo(antes)) (this->*Eventos(*parte).exit)();
}

std::optional<Parte> TForm1::ParteDoCampo(const QObject *objeto) const {
    for (const DefinicaoParte &definicao : kPartes)
        if (Editavel(definicao) && Campo(definicao.parte) == objeto) return definicao.parte;
    return std::nullopt;
}

bool TForm1::eventFilter(QObject *objeto, QEvent *evento) {
    switch (evento->type()) {
    case QEvent::KeyPress:
        if (const std::optional<Parte> parte = ParteDoCampo(objeto);
            parte && !(this->*Eventos(*parte).keyPress)(static_cast<const QKeyEvent &>(*evento)))
            return true;
        break;
    case QEvent::InputMethod:
        if (ParteDoCampo(objeto)) SoOQueATeclaAceita(static_cast<QInputMethodEvent &>(*evento));
        break;
    case QEvent::FocusOut:
        if (ParteDoCampo(objeto)) motivoDaSaida_ = static_cast<const QFocusEvent *>(evento)->reason();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (descartaClique_ && qobject_cast<QAbstractButton *>(objeto)) {
            descartaClique_ = false;
            return true;
        }
        break;
    default: break;
    }
    return QWidget::eventFilter(objeto, evento);
}

void TForm1::MostraPagina(QWidget *pagina) {
    QWidget *foco = focusWidget();
    const bool focoNoCaderno = foco && ui->Notebook1->isAncestorOf(foco);
    // QStackedWidget would hand the focus to the control last focused on the
    // new page; park it on the notebook so that it does not.
    if (focoNoCaderno) ui->Notebook1->setFocus(Qt::OtherFocusReason);
    ui->Notebook1->setCurrentWidget(pagina);
    segundoClique_->Arma();
    if (!focoNoCaderno) return;
    if (QWidget *primeiro = PrimeiroFocavel(pagina)) primeiro->setFocus(Qt::TabFocusReason);
}

bool TForm1::event(QEvent *evento) {
    // The window manager adds its frame once the window is mapped; only then
    // is the whole frame known, to be kept on the screen.
    if (evento->type() == QEvent::WindowActivate && !molduraConferida_) {
        molduraConferida_ = true;
        MantemNaTela(this, tamanhoDoDesenho_);
        SegueATela(this, tamanhoDoDesenho_);
    }
    return QWidget::event(evento);
}

bool TForm1::focusNextPrevChild(bool proximo) {
    return MoveFocoPorTab(this, [this, proximo] { return QWidget::focusNextPrevChild(proximo); });
}

QWidget *TForm1::PrimeiroFocavel(QWidget *pagina) const {
    for (QWidget *controle = nextInFocusChain(); controle != this; controle = controle->nextInFocusChain()) {
        if (pagina->isAncestorOf(controle) && controle->isVisibleTo(pagina) && controle->isEnabled() &&
            (controle->focusPolicy() & Qt::TabFocus) == Qt::TabFocus)
            return controle;
    }
    return nullptr;
}
