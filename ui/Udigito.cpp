// SPDX-License-Identifier: MIT
#include "Udigito.h"

#include "caixas.h"
#include "configuracoes.h"
#include "geracao.h"
#include "limite.h"
#include "mensagens.h"
#include "ponte.h"
#include "ui_Udigito.h"
#include "verificacao.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QMouseEvent>
#include <QScreen>
#include <QStyleHints>
#include <QTimer>
#include <QWindow>
#include <QTranslator>

#include <algorithm>
#include <iterator>

using namespace quilmera;

namespace {

template <typename... Casos>
struct Sobrecarga : Casos... {
    using Casos::operator()...;
};
template <typename... Casos>
Sobrecarga(Casos...) -> Sobrecarga<Casos...>;

// A screen reader presents the main window as a frame with its title, as
// every application's main window; a plain QWidget would be a "filler".
QAccessibleInterface *AcessivelDaJanela(const QString &classe, QObject *objeto) {
    if (classe == QLatin1String("TForm1") && objeto && objeto->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(objeto), QAccessible::Window);
    return nullptr;
}

// When the application starts, before the first window: the fonts, Qt's own
// texts and the window's accessible role. The design's fonts are Windows
// fonts; Debian's fonts-liberation and fonts-dejavu-core stand in for them
// (DejaVu Sans is as wide as Verdana; Liberation Sans, set 5% tighter, as
// wide as MS Sans Serif, so that the design's captions fit their buttons).
// The window is Portuguese whatever the locale, and so are the texts Qt
// draws in it (a field's context menu): Debian's qt6-translations-l10n has
// them.
void PreparaAplicacao() {
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));
    auto *traducao = new QTranslator(QCoreApplication::instance());
    if (traducao->load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(traducao);
    QAccessible::installFactory(AcessivelDaJanela);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(PreparaAplicacao)

namespace {

// A font of the form as the design draws it: at its pixel size (the form's
// points at 96 dpi) and with its own spacing, so that none takes the
// window's: only the MS Sans Serif stand-in is narrowed.
QFont FonteDoDesenho(QFont fonte) {
    if (fonte.pointSizeF() > 0) fonte.setPixelSize(qRound(fonte.pointSizeF() * 96 / 72));
    fonte.setLetterSpacing(QFont::PercentageSpacing, fonte.family() == QLatin1String("MS Sans Serif") ? 95 : 100);
    return fonte;
}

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

const QColor kMarrom(128, 0, 0);
const QColor kAzulValido(0, 128, 255);  // the blue of "Válido."

void PintaTexto(QWidget *controle, const QColor &cor) {
    QPalette paleta = controle->palette();
    paleta.setColor(QPalette::WindowText, cor);
    paleta.setColor(QPalette::ButtonText, cor);
    controle->setPalette(paleta);
}

// A label sizes itself to its caption, as the design's labels do.
void PoeLegenda(QLabel *rotulo, const QString &texto) {
    rotulo->setText(texto);
    rotulo->adjustSize();
}

// Tells a screen reader that a caption changed, so that it can say the new one.
void Anuncia(QWidget *controle) {
    QAccessibleEvent evento(controle, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&evento);
}

// The design's fields have a flat one-pixel frame.
constexpr auto kMolduraPlana = "QLineEdit { border: 1px solid palette(shadow); padding: 0 1px; }";

// A group's caption sits on its frame's top line, as Windows draws it, so
// that the positions of the design fall inside the frame: the line runs at
// half the caption's height, broken where the caption stands.
constexpr auto kMolduraDoGrupo =
    "QGroupBox { border: 1px solid palette(mid); margin-top: %1px; }"
    "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 7px; padding: 0 1px; }";

// The error box's text for a refused text: control characters drawn as
// their pictures (a tab as "\u2409"), so that none disappears or breaks the
// line; and a refused text holding right-to-left characters isolated, with a
// left-to-right mark before the sentence, so that it still reads left to
// right (Qt takes a paragraph's direction from its first strong character,
// isolated or not).
QString TextoDaFalha(const FalhaConversao &falha) {
    const QString legivel = Texto(Legivel(falha.recusado));
    bool isola = false;
    for (const QChar c : legivel) {
        switch (c.direction()) {
        case QChar::DirR: case QChar::DirAL: case QChar::DirAN: case QChar::DirRLE: case QChar::DirRLO:
        case QChar::DirLRE: case QChar::DirLRO: case QChar::DirPDF: case QChar::DirRLI: case QChar::DirLRI:
        case QChar::DirFSI: case QChar::DirPDI: isola = true; break;
        default: break;
        }
    }
    const QString nomeado = isola ? QChar(0x2068) + legivel + QChar(0x2069) : legivel;
    const QString texto = Texto(FalhaConversao{Regra(nomeado)}.texto());
    return isola ? QChar(0x200E) + texto : texto;
}

// The character a key types, as the keystroke rule sees it; nothing for keys
// that type none (arrows, Home, Delete, Tab…), which keep their usual work.
// Ctrl+H types a backspace (code 8), Ctrl+Backspace a DEL (127), as on Windows.
std::optional<char32_t> CaractereDaTecla(const QKeyEvent &tecla) {
    const bool controle = tecla.modifiers() & Qt::ControlModifier;
    switch (tecla.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    // X11 and Wayland give Delete the text DEL (U+007F); the key types
    // nothing, as on Windows, and deletes, cuts (Shift) or deletes a word (Ctrl).
    case Qt::Key_Delete: return std::nullopt;
    case Qt::Key_Backspace: return controle ? 127 : 8;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    default: break;
    }
    // Ctrl with a letter types its control character (Ctrl+C is 3), whatever
    // text the platform puts in the event.
    if (controle && tecla.key() >= Qt::Key_A && tecla.key() <= Qt::Key_Z)
        return static_cast<char32_t>(tecla.key() - Qt::Key_A + 1);
    const QList<uint> caracteres = tecla.text().toUcs4();
    if (caracteres.isEmpty()) return std::nullopt;
    return static_cast<char32_t>(caracteres.front());
}

}  // namespace

TForm1::TForm1(const QString &caminhoExecutavel, QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::TForm1>()), caminhoExecutavel_(caminhoExecutavel),
      titulo_(TituloAplicacao(caminhoExecutavel)) {
    ui->setupUi(this);
    // The form's fonts are the design's, given in points at 96 dpi since uic
    // knows no pixel sizes; each is drawn at the design's pixel size with its
    // stand-in's spacing.
    for (QWidget *controle : findChildren<QWidget *>())
        if (controle->testAttribute(Qt::WA_SetFont)) controle->setFont(FonteDoDesenho(controle->font()));
    setFont(FonteDoDesenho(font()));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    move(172, 118);

    // Every size of the icon, and the emblem at the screens' density: sharp everywhere.
    QIcon icone;
    for (const QFileInfo &figura : QDir(QStringLiteral(":/quilmera/icones")).entryInfoList())
        icone.addFile(figura.filePath());
    setWindowIcon(icone);
    // The form shows the emblem at 1x; denser screens get the 2x picture (a
    // file named @2x carries its density).
    if (qApp->devicePixelRatio() > 1) ui->Image1->setPixmap(QPixmap(QStringLiteral(":/quilmera/emblema@2x.jpg")));

    QStringList glossario;
    for (int i = 0; i < mensagens::kLinhasGlossario; ++i) glossario << Texto(mensagens::kLinhaGlossario);
    glossario << QString();
    ui->Memo1->setPlainText(glossario.join(u'\n'));
    ui->Memo1->moveCursor(QTextCursor::Start);

    for (const DefinicaoParte &definicao : kPartes) {
        const ControlesDaParte &controles = kControlesDasPartes[static_cast<std::size_t>(definicao.parte)];
        QLineEdit *campo = ui.get()->*controles.campo;
        campos_[static_cast<std::size_t>(definicao.parte)] = campo;
        (ui.get()->*controles.rotulo)->adjustSize();  // a label sizes itself to its caption
        if (!Editavel(definicao)) continue;
        new LimiteDeComprimento(campo, static_cast<int>(definicao.largura));
        // Digits come from the keyboard only; an input method could commit
        // other characters without a key event.
        campo->setAttribute(Qt::WA_InputMethodEnabled, false);
        campo->installEventFilter(this);
    }
    new LimiteDeComprimento(ui->EvMatricula, static_cast<int>(kDigitosVerificados));
    new LimiteDeComprimento(ui->EvDigitoVerificador, 2);
    ui->EvMatricula->installEventFilter(this);
    ui->EvDigitoVerificador->installEventFilter(this);
    for (auto *campo : findChildren<QLineEdit *>()) campo->setStyleSheet(QString::fromLatin1(kMolduraPlana));
    for (auto *grupo : findChildren<QGroupBox *>())
        grupo->setStyleSheet(QString::fromLatin1(kMolduraDoGrupo).arg(grupo->fontMetrics().height() / 2));
    for (QLabel *rotulo : {ui->Label10, ui->Label11, ui->Label12, ui->Label9}) rotulo->adjustSize();

    // Enter clicks the focused button, as Space does (see eventFilter).
    for (auto *botao : findChildren<QPushButton *>()) botao->installEventFilter(this);

    connect(ui->BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TForm1::BitBtn3Click);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &TForm1::BitBtn4Click);
    connect(ui->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(ui->Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(ui->Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
    conexaoDoFoco_ = connect(qApp, &QApplication::focusChanged, this, &TForm1::FocoMudou);
    qApp->installEventFilter(&segundoClique_);

    FormCreate();
}

TForm1::~TForm1() {
    // QWidget's destructor deletes the controls, moving the focus as it goes,
    // when this object is a TForm1 no more.
    disconnect(conexaoDoFoco_);
}

template <typename Resultado, typename... Casos>
void TForm1::Aplica(const Resultado &resultado, Casos &&...casos) {
    std::visit(Sobrecarga{std::forward<Casos>(casos)..., [this](const FalhaConversao &falha) { MostraFalha(falha); }},
               resultado);
}

void TForm1::Informa(const QString &texto) { CaixaComTitulo(this, titulo_, texto); }

void TForm1::MostraFalha(const FalhaConversao &falha) {
    CaixaDeErro(this, titulo_, TextoDaFalha(falha));
}

void TForm1::FormCreate() {
    // The path goes to the file system as the system's bytes, not as UTF-8 by hand.
    const Configuracoes configuracoes =
        LeConfiguracoes(CaminhoDasConfiguracoes(QFile::encodeName(caminhoExecutavel_).toStdString()));
    const std::optional<std::string> &ano = configuracoes.ano;
    LimiteDeComprimento::PoeTexto(Campo(Parte::anoRegistro), ano ? Texto(*ano) : QString());
}

void TForm1::BitBtn4Click() {
    Aplica(
        VerificaMatricula(Regra(ui->EvMatricula->text()), Regra(ui->EvDigitoVerificador->text())),
        [this](const MatriculaCurta &curta) {
            Informa(Texto(curta.mensagem));
            ui->EvMatricula->clear();
            ui->EvDigitoVerificador->clear();
        },
        [this](const ResultadoVerificacao &resultado) {
            ui->Panel6->setVisible(true);
            PintaTexto(ui->Panel6, resultado.valida ? kAzulValido : kMarrom);
            ui->Panel6->setText(Texto(resultado.legenda));
            Anuncia(ui->Panel6);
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
        textosDosCampos[i] = Regra(campos_[i]->text());
        partes[i] = textosDosCampos[i];
    }
    Aplica(
        GeraMatricula(partes),
        [this](const GeracaoRecusada &recusa) { CaixaComTitulo(this, Texto(recusa.titulo), Texto(recusa.texto)); },
        [this](const MatriculaGerada &gerada) {
            PoeLegenda(ui->Label9, Texto(gerada.exibicao));
            Anuncia(ui->Label9);
            PoeCampos(false);
            ui->Button3->setEnabled(true);
            ui->Button2->setEnabled(true);
        });
}

void TForm1::Button2Click() {
    const QString matricula = ui->Label9->text();
    QGuiApplication::clipboard()->setText(matricula);
    Informa(Texto(mensagens::kCopiadaInicio) + matricula + Texto(mensagens::kCopiadaFim));
}

void TForm1::Button3Click() {
    PoeCampos(true);
    for (const DefinicaoParte &definicao : kPartes)
        if (Editavel(definicao)) Campo(definicao.parte)->clear();
    PoeLegenda(ui->Label9, Texto(mensagens::kCliqueEmGerarAposLimpar));
    Anuncia(ui->Label9);
    Campo(Parte::cns)->setFocus(Qt::OtherFocusReason);
    ui->Button3->setEnabled(false);
    ui->Button2->setEnabled(false);
}

void TForm1::PoeCampos(bool habilitados) {
    for (const DefinicaoParte &definicao : kPartes)
        if (Editavel(definicao)) Campo(definicao.parte)->setEnabled(habilitados);
}

bool TForm1::ParteKeyPress(const QKeyEvent &tecla) const {
    const std::optional<char32_t> caractere = CaractereDaTecla(tecla);
    return !caractere || AceitaTecla(*caractere);
}

void TForm1::ParteExit(Parte parte) {
    QLineEdit *campo = Campo(parte);
    const Normalizacao resultado = NormalizaParte(parte, Regra(campo->text()));
    // A message and a failure each show a box.
    const bool caixa = std::holds_alternative<AvisoParte>(resultado) || std::holds_alternative<FalhaConversao>(resultado);
    normalizando_ = true;
    Aplica(
        resultado, [](const NadaAFazer &) {},
        [campo](const NovoTexto &novo) { LimiteDeComprimento::PoeTexto(campo, Texto(novo.texto)); },
        [this](const AvisoParte &aviso) {
            ui->Button1->setFocus(Qt::OtherFocusReason);
            Informa(Texto(aviso.mensagem));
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
    // Leaving a field means another control of this window takes the focus:
    // a box opening or the window losing activation is no leaving.
    if (normalizando_ || !antes || !agora || agora->window() != this) return;
    if (const std::optional<Parte> parte = ParteDoCampo(antes)) ParteExit(*parte);
}

std::optional<Parte> TForm1::ParteDoCampo(const QObject *objeto) const {
    for (const DefinicaoParte &definicao : kPartes)
        if (Editavel(definicao) && Campo(definicao.parte) == objeto) return definicao.parte;
    return std::nullopt;
}

bool TForm1::eventFilter(QObject *objeto, QEvent *evento) {
    switch (evento->type()) {
    case QEvent::KeyPress: {
        const auto &tecla = static_cast<const QKeyEvent &>(*evento);
        if (auto *campo = qobject_cast<QLineEdit *>(objeto)) {
            if (ParteDoCampo(objeto) && !ParteKeyPress(tecla)) return true;
            // Ctrl+H types a backspace, which Qt's field, taking no text
            // typed with Ctrl, would leave undone.
            if (tecla.key() != Qt::Key_Backspace && CaractereDaTecla(tecla) == U'\b') {
                campo->backspace();
                return true;
            }
            break;
        }
        // Qt's push buttons take Enter only inside dialogs, and there only by
        // drawing themselves as default buttons, which costs their captions
        // room; the window's buttons take it here instead.
        // A held key is one press, as Space is.
        auto *botao = qobject_cast<QPushButton *>(objeto);
        if (botao && (tecla.key() == Qt::Key_Return || tecla.key() == Qt::Key_Enter) &&
            !(tecla.modifiers() & ~Qt::KeypadModifier)) {
            if (!tecla.isAutoRepeat()) botao->click();
            return true;
        }
        break;
    }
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
    segundoClique_.Arma();
    if (!focoNoCaderno) return;
    if (QWidget *primeiro = PrimeiroFocavel(pagina)) primeiro->setFocus(Qt::TabFocusReason);
}

void TForm1::showEvent(QShowEvent *evento) {
    QWidget::showEvent(evento);
    CabeNaTela();
}

bool TForm1::event(QEvent *evento) {
    // The window manager adds its frame once the window is mapped; only then
    // is the whole frame known, to be kept on the screen.
    if (evento->type() == QEvent::WindowActivate && !molduraConferida_) {
        molduraConferida_ = true;
        CabeNaTela();
    }
    return QWidget::event(evento);
}

void TForm1::CabeNaTela() {
    const QScreen *tela = QGuiApplication::screenAt(pos());
    if (!tela) tela = screen();
    const QRect area = tela->availableGeometry();
    const QRect moldura = frameGeometry();
    // Up and left as little as needed, never past the area's top-left corner,
    // so that the title bar stays within reach.
    const int x = std::max(area.left(), std::min(moldura.left(), area.right() + 1 - moldura.width()));
    const int y = std::max(area.top(), std::min(moldura.top(), area.bottom() + 1 - moldura.height()));
    if (x != moldura.left() || y != moldura.top()) move(x, y);
}

SegundoCliqueAposTroca::SegundoCliqueAposTroca(QWidget *janela) : janela_(janela) {}

bool SegundoCliqueAposTroca::eventFilter(QObject *objeto, QEvent *evento) {
    const QEvent::Type tipo = evento->type();
    if (tipo != QEvent::MouseButtonPress && tipo != QEvent::MouseButtonDblClick && tipo != QEvent::MouseButtonRelease)
        return false;
    // Taken where the platform hands it to the window, before Qt gives the
    // focus to the control under the pointer.
    if (objeto != janela_->windowHandle()) return false;
    const quint64 instante = static_cast<QMouseEvent *>(evento)->timestamp();
    if (tipo == QEvent::MouseButtonPress) {
        const bool segundo = armado_ && instante - ultimaPressao_ <=
                                            static_cast<quint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
        armado_ = false;
        ultimaPressao_ = instante;
        descartando_ = segundo;
        return segundo;
    }
    if (!descartando_) return false;
    if (tipo == QEvent::MouseButtonRelease) descartando_ = false;
    return true;
}

QWidget *TForm1::PrimeiroFocavel(QWidget *pagina) const {
    for (QWidget *controle = nextInFocusChain(); controle != this; controle = controle->nextInFocusChain()) {
        if (pagina->isAncestorOf(controle) && controle->isVisibleTo(pagina) && controle->isEnabled() &&
            (controle->focusPolicy() & Qt::TabFocus) == Qt::TabFocus)
            return controle;
    }
    return nullptr;
}
