// SPDX-License-Identifier: MIT
// What a screen reader gets from the window: a name for every control that
// takes the focus, the result texts and the boxes' texts, and the accessible
// events the window sends as the user works (the offscreen platform has no
// accessibility bridge: a recorder takes the bridge's place and keeps each
// event with its object's role and name at the moment it was sent).
#include "janela.h"

#include <QAccessible>
#include <QLabel>
#include <QMessageBox>
#include <QMetaEnum>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

// The accessible name of every focusable control in the tree below `raiz`.
void Nomes(QAccessibleInterface *raiz, QMap<QString, QString> &nomes) {
    for (int i = 0; i < raiz->childCount(); ++i) {
        QAccessibleInterface *filho = raiz->child(i);
        if (!filho) continue;
        auto *controle = qobject_cast<QWidget *>(filho->object());
        if (controle && controle->isVisible() && (controle->focusPolicy() & Qt::TabFocus) == Qt::TabFocus)
            nomes[controle->objectName()] = filho->text(QAccessible::Name);
        Nomes(filho, nomes);
    }
}

// Every text the tree below `raiz` offers.
void Textos(QAccessibleInterface *raiz, QStringList &textos) {
    textos << raiz->text(QAccessible::Name);
    for (int i = 0; i < raiz->childCount(); ++i)
        if (QAccessibleInterface *filho = raiz->child(i)) Textos(filho, textos);
}

// One accessible event as a screen reader receives it: its type, the
// object's name in the form, its role and its accessible name then.
struct EventoAcessivel {
    QAccessible::Event tipo;
    QString objeto;
    QAccessible::Role papel;
    QString nome;
    int inicioSelecao = -1;
    int fimSelecao = -1;

    QString Descricao() const {
        return QString::fromLatin1("%1 %2 %3 \"%4\"")
            .arg(QLatin1String(QMetaEnum::fromType<QAccessible::Event>().valueToKey(tipo)), objeto,
                 QLatin1String(QMetaEnum::fromType<QAccessible::Role>().valueToKey(papel)), nome);
    }
};

// Takes the platform's place for the events the window sends.
class GravadorDeEventos {
public:
    GravadorDeEventos() {
        gravador_ = this;
        QAccessible::installUpdateHandler(&Grava);
        // Accessibility is on where a screen reader listens; the offscreen
        // platform's own switch is turned on by hand.
        if (QPlatformAccessibility *plataforma = QGuiApplicationPrivate::platformIntegration()->accessibility())
            plataforma->setActive(true);
    }
    ~GravadorDeEventos() {
        QAccessible::installUpdateHandler(nullptr);
        if (QPlatformAccessibility *plataforma = QGuiApplicationPrivate::platformIntegration()->accessibility())
            plataforma->setActive(false);
        gravador_ = nullptr;
    }

    // The events sent while `acao` runs, in order.
    QList<EventoAcessivel> Durante(const std::function<void()> &acao) {
        eventos_.clear();
        acao();
        return std::exchange(eventos_, {});
    }

private:
    static void Grava(QAccessibleEvent *evento) {
        if (!gravador_) return;
        QAccessibleInterface *interface = evento->accessibleInterface();
        EventoAcessivel gravado{evento->type(), evento->object() ? evento->object()->objectName() : QString(),
                                interface ? interface->role() : QAccessible::NoRole,
                                interface ? interface->text(QAccessible::Name) : QString()};
        if (evento->type() == QAccessible::TextSelectionChanged) {
            const auto *selecao = static_cast<QAccessibleTextSelectionEvent *>(evento);
            gravado.inicioSelecao = selecao->selectionStart();
            gravado.fimSelecao = selecao->selectionEnd();
        }
        gravador_->eventos_ << gravado;
    }

    static inline GravadorDeEventos *gravador_ = nullptr;
    QList<EventoAcessivel> eventos_;
};

// The descriptions of the events that concern the given objects.
QStringList DeObjetos(const QList<EventoAcessivel> &eventos, const QStringList &objetos) {
    QStringList descricoes;
    for (const EventoAcessivel &evento : eventos)
        if (objetos.contains(evento.objeto)) descricoes << evento.Descricao();
    return descricoes;
}

// What the window does before and during a step of the result rows.
enum class Passo { ValidoVerificado, NaoIdentificadoVerificado, ParaGeracao, Gerado, Limpo, ParaValidacao };

// Reads every text a screen reader gets from a message box as it shows.
class LeAoMostrar : public QObject {
public:
    explicit LeAoMostrar(QStringList &lidos) : lidos_(lidos) {}

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override {
        if (evento->type() == QEvent::Show)
            if (auto *caixa = qobject_cast<QMessageBox *>(objeto)) Textos(QAccessible::queryAccessibleInterface(caixa), lidos_);
        return false;
    }

private:
    QStringList &lidos_;
};

}  // namespace

Q_DECLARE_METATYPE(QList<Passo>)
Q_DECLARE_METATYPE(Passo)

class AcessibilidadeJanelaTest : public TesteDaJanela {
    Q_OBJECT

private:
    QMap<QString, QString> NomesDaJanela() {
        QMap<QString, QString> nomes;
        Nomes(QAccessible::queryAccessibleInterface(t->janela.get()), nomes);
        return nomes;
    }
    QString Nome(const char *controle) {
        return QAccessible::queryAccessibleInterface(t->Controle(controle))->text(QAccessible::Name);
    }
    QAccessibleInterface *Acessivel(const QString &controle) {
        return QAccessible::queryAccessibleInterface(t->Controle(qPrintable(controle)));
    }
    // A button pressed as the keyboard does: focused, then Space.
    void Aperta(const char *botao) {
        t->Botao(botao)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(t->Botao(botao), Qt::Key_Space);
    }
    void Faz(Passo passo) {
        switch (passo) {
        case Passo::ValidoVerificado:
        case Passo::NaoIdentificadoVerificado:
            t->Campo("EvMatricula")->setText(kMatricula);
            t->Campo("EvDigitoVerificador")->setText(passo == Passo::ValidoVerificado ? "41" : "40");
            Aperta("BitBtn4");
            break;
        case Passo::ParaGeracao: Aperta("BitBtn2"); break;
        case Passo::Gerado:
            t->Preenche(kPartesDoExemplo);
            Aperta("Button1");
            break;
        case Passo::Limpo: Aperta("Button3"); break;
        case Passo::ParaValidacao: Aperta("BitBtn1"); break;
        }
    }

    const QString kMatricula = QString::fromLatin1(desenho::kMatriculaDoExemplo);
    std::unique_ptr<GravadorDeEventos> gravador;

private slots:
    // The recorder is in place before the window is built, as a screen
    // reader would be.
    void init() {
        gravador = std::make_unique<GravadorDeEventos>();
        Abre();
    }
    void cleanup() {
        TesteDaJanela::cleanup();
        gravador.reset();
    }

    // Each result is said once where it appears, by the announcer, with the
    // label's own name change beside it (one a change: none when the text
    // stays the same), and the focus stays where the user left it.
    void everyResultIsAnnouncedOnceWithoutMovingTheFocus_data() {
        QTest::addColumn<QList<Passo>>("antes");
        QTest::addColumn<Passo>("passo");
        QTest::addColumn<QString>("foco");
        QTest::addColumn<QStringList>("eventos");
        const QString limpo = QString::fromUtf8(" Clique em gerar número de matrícula");
        QTest::newRow("first verdict, valid")
            << QList<Passo>{} << Passo::ValidoVerificado << "BitBtn4"
            << QStringList{"NameChanged Panel6 StaticText \"Válido.\"", "ObjectShow Panel6 StaticText \"Válido.\"",
                           "ObjectShow Anunciador Notification \"Válido.\""};
        QTest::newRow("first verdict, not identified")
            << QList<Passo>{} << Passo::NaoIdentificadoVerificado << "BitBtn4"
            << QStringList{"NameChanged Panel6 StaticText \"Não identificado.\"",
                           "ObjectShow Panel6 StaticText \"Não identificado.\"",
                           "ObjectShow Anunciador Notification \"Não identificado.\""};
        QTest::newRow("not identified after valid")
            << QList<Passo>{Passo::ValidoVerificado} << Passo::NaoIdentificadoVerificado << "BitBtn4"
            << QStringList{"NameChanged Panel6 StaticText \"Não identificado.\"",
                           "ObjectShow Anunciador Notification \"Não identificado.\""};
        QTest::newRow("the same verdict again")
            << QList<Passo>{Passo::ValidoVerificado} << Passo::ValidoVerificado << "BitBtn4"
            << QStringList{"ObjectShow Anunciador Notification \"Válido.\""};
        QTest::newRow("generated number")
            << QList<Passo>{Passo::ParaGeracao} << Passo::Gerado << "Button1"
            << QStringList{"NameChanged Label9 StaticText \"" + kNumeroDoExemplo + "\"",
                           "ObjectShow Anunciador Notification \"" + kNumeroDoExemplo + "\""};
        QTest::newRow("the same number again")
            << QList<Passo>{Passo::ParaGeracao, Passo::Gerado} << Passo::Gerado << "Button1"
            << QStringList{"ObjectShow Anunciador Notification \"" + kNumeroDoExemplo + "\""};
        QTest::newRow("cleared")
            << QList<Passo>{Passo::ParaGeracao, Passo::Gerado} << Passo::Limpo << "Ecns"
            << QStringList{"NameChanged Label9 StaticText \"" + limpo + "\"",
                           "ObjectShow Anunciador Notification \"" + limpo + "\""};
        // A page switch shows the page's result label again, which is no new
        // result: the announcer says nothing.
        QTest::newRow("to the generation page")
            << QList<Passo>{Passo::ValidoVerificado} << Passo::ParaGeracao << "Memo1"
            << QStringList{"ObjectHide Panel6 StaticText \"Válido.\"",
                           "ObjectShow Label9 StaticText \"Clique em gerar número de matrícula\""};
        QTest::newRow("back to the verification page")
            << QList<Passo>{Passo::ValidoVerificado, Passo::ParaGeracao, Passo::Gerado} << Passo::ParaValidacao
            << "BitBtn3"
            << QStringList{"ObjectHide Label9 StaticText \"" + kNumeroDoExemplo + "\"",
                           "ObjectShow Panel6 StaticText \"Válido.\""};
    }
    void everyResultIsAnnouncedOnceWithoutMovingTheFocus() {
        QFETCH(QList<Passo>, antes);
        QFETCH(Passo, passo);
        QFETCH(QString, foco);
        QFETCH(QStringList, eventos);
        for (Passo anterior : antes) Faz(anterior);
        const QList<EventoAcessivel> gravados = gravador->Durante([&] { Faz(passo); });
        QCOMPARE(DeObjetos(gravados, {"Panel6", "Label9", "Anunciador"}), eventos);
        QCOMPARE(t->Foco(), foco);
    }

    // Tab and Backtab through both pages: the control reached tells of its
    // focus before anything else (a caret or selection told first makes a
    // screen reader follow it there silently), with its role and name; a
    // field then selects its whole text.
    void everyFocusMoveIsToldBeforeTheSelection_data() {
        QTest::addColumn<bool>("geracao");
        QTest::addColumn<QString>("de");
        QTest::addColumn<bool>("paraTras");
        QTest::addColumn<QString>("para");
        QTest::addColumn<QAccessible::Role>("papel");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("selecao");
        const auto linha = [](const char *nome, bool geracao, const char *de, bool paraTras, const char *para,
                              QAccessible::Role papel, const QString &acessivel, const QString &selecao) {
            QTest::newRow(nome) << geracao << QString(de) << paraTras << QString(para) << papel << acessivel << selecao;
        };
        using R = QAccessible::Role;
        linha("Sair to Matrícula", false, "BitBtn3", false, "EvMatricula", R::EditableText, "Matrícula",
              QString::fromLatin1(desenho::kMatriculaDoExemplo));
        linha("Matrícula to check digits", false, "EvMatricula", false, "EvDigitoVerificador", R::EditableText,
              "Dígitos verificadores", "41");
        linha("check digits to Verificar", false, "EvDigitoVerificador", false, "BitBtn4", R::Button, "Verificar", "");
        linha("Verificar to Gerar", false, "BitBtn4", false, "BitBtn2", R::Button, "Gerar número de matrícula", "");
        linha("back into the check digits", false, "BitBtn4", true, "EvDigitoVerificador", R::EditableText,
              "Dígitos verificadores", "41");
        linha("back into Matrícula", false, "EvDigitoVerificador", true, "EvMatricula", R::EditableText, "Matrícula",
              QString::fromLatin1(desenho::kMatriculaDoExemplo));
        linha("Validar to CNS", true, "BitBtn1", false, "Ecns", R::EditableText, "Identificação da Serventia (CNS)",
              kPartesDoExemplo[0]);
        // The seven moves between the part fields, the fixed "55" among them.
        const char *const nomes[] = {"Identificação da Serventia (CNS)", "Acervo", "Atribuição", "Ano do registro",
                                     "Tipo do livro", "Número do livro", "Número da folha", "Número do termo"};
        for (qsizetype i = 1; i < kCamposDasPartes.size(); ++i)
            linha(qPrintable(QString::fromLatin1("%1 to %2").arg(kCamposDasPartes[i - 1], kCamposDasPartes[i])), true,
                  kCamposDasPartes[i - 1], false, kCamposDasPartes[i], R::EditableText, QString::fromUtf8(nomes[i]),
                  kPartesDoExemplo[i]);
        linha("back into Número da folha", true, "EnumeroTermo", true, "EnumeroFolha", R::EditableText,
              "Número da folha", kPartesDoExemplo[6]);
        linha("the last part to the glossary", true, "EnumeroTermo", false, "Memo1", R::EditableText, "Glossário", "");
    }
    void everyFocusMoveIsToldBeforeTheSelection() {
        QFETCH(bool, geracao);
        QFETCH(QString, de);
        QFETCH(bool, paraTras);
        QFETCH(QString, para);
        QFETCH(QAccessible::Role, papel);
        QFETCH(QString, nome);
        QFETCH(QString, selecao);
        t->Campo("EvMatricula")->setText(kMatricula);
        t->Campo("EvDigitoVerificador")->setText("41");
        if (geracao) {
            Clica(t->Botao("BitBtn2"));
            t->Preenche(kPartesDoExemplo);
        }
        t->Controle(qPrintable(de))->setFocus(Qt::OtherFocusReason);
        QCOMPARE(t->Foco(), de);
        const QList<EventoAcessivel> gravados = gravador->Durante([&] {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, paraTras ? Qt::ShiftModifier : Qt::NoModifier);
        });
        QCOMPARE(t->Foco(), para);

        QList<EventoAcessivel> doNovo;
        for (const EventoAcessivel &evento : gravados)
            if (evento.objeto == para) doNovo << evento;
        QVERIFY(!doNovo.isEmpty());
        const EventoAcessivel foco{QAccessible::Focus, para, papel, nome};
        QCOMPARE(doNovo[0].Descricao(), foco.Descricao());
        const auto focos =
            std::count_if(doNovo.begin(), doNovo.end(), [](const auto &e) { return e.tipo == QAccessible::Focus; });
        QCOMPARE(focos, 1);
        if (!selecao.isEmpty()) {
            // The field's last word on its selection: all of its text.
            const auto ultima = std::find_if(doNovo.rbegin(), doNovo.rend(),
                                             [](const auto &e) { return e.tipo == QAccessible::TextSelectionChanged; });
            QVERIFY(ultima != doNovo.rend());
            QCOMPARE(ultima->inicioSelecao, 0);
            QCOMPARE(ultima->fimSelecao, selecao.size());
            QCOMPARE(t->Campo(qPrintable(para))->selectedText(), selecao);
        }
    }

    void everyFocusableControlOfBothPagesHasAName() {
        const QMap<QString, QString> validar = {
            {"BitBtn3", "Sair"},
            {"EvMatricula", "Matrícula"},
            {"EvDigitoVerificador", "Dígitos verificadores"},
            {"BitBtn4", "Verificar"},
            {"BitBtn2", "Gerar número de matrícula"},
        };
        QCOMPARE(NomesDaJanela(), validar);

        Clica(t->Botao("BitBtn2"));
        const QMap<QString, QString> principal = {
            {"Memo1", "Glossário"},
            {"Button1", "Gerar número de matrícula"},
            {"Button2", "Copiar para área de transferência"},
            {"Button3", "Limpar dados"},
            {"Button5", "Sair"},
            {"BitBtn1", "Validar número de matrícula"},
            {"Ecns", "Identificação da Serventia (CNS)"},
            {"Eacervo", "Acervo"},
            {"EAtribuicao", "Atribuição"},
            {"EanoRegistro", "Ano do registro"},
            {"EtipoLivro", "Tipo do livro"},
            {"EnumeroLivro", "Número do livro"},
            {"EnumeroFolha", "Número da folha"},
            {"EnumeroTermo", "Número do termo"},
        };
        QCOMPARE(NomesDaJanela(), principal);
    }

    // The window's containers and its emblem as a screen reader lists them:
    // the header and the pages are named panels (a page's name is said when
    // the focus enters it), the body and the plain panels are fillers, which
    // screen readers pass over, the emblem is a named picture.
    void containersAndTheEmblemAreNamedOrPassedOver_data() {
        QTest::addColumn<QString>("controle");
        QTest::addColumn<QAccessible::Role>("papel");
        QTest::addColumn<QString>("nome");
        QTest::newRow("header") << "Panel1" << QAccessible::Grouping << "Cabeçalho";
        QTest::newRow("emblem") << "Image1" << QAccessible::Graphic << "Emblema de Orvendal";
        QTest::newRow("body") << "Panel2" << QAccessible::Client << "Conteúdo";
        QTest::newRow("generation page") << "principal" << QAccessible::Grouping << "Geração de matrícula";
        QTest::newRow("verification page") << "validar" << QAccessible::Grouping << "Validação de matrícula";
        QTest::newRow("part fields' panel") << "Panel3" << QAccessible::Client << "";
        QTest::newRow("glossary's panel") << "Panel4" << QAccessible::Client << "";
        QTest::newRow("verification fields' panel") << "Panel5" << QAccessible::Grouping << "";
    }
    void containersAndTheEmblemAreNamedOrPassedOver() {
        QFETCH(QString, controle);
        QFETCH(QAccessible::Role, papel);
        QFETCH(QString, nome);
        QAccessibleInterface *acessivel = Acessivel(controle);
        QCOMPARE(acessivel->role(), papel);
        QCOMPARE(acessivel->text(QAccessible::Name), nome);
    }

    // A screen reader takes a frame for a window of its own: the window is
    // the only one.
    void theWindowIsTheOnlyFrame() {
        QList<QAccessibleInterface *> pendentes{QAccessible::queryAccessibleInterface(t->janela.get())};
        QStringList molduras;
        while (!pendentes.isEmpty()) {
            QAccessibleInterface *acessivel = pendentes.takeFirst();
            if (acessivel->role() == QAccessible::Window || acessivel->role() == QAccessible::Border)
                molduras << acessivel->object()->objectName();
            for (int i = 0; i < acessivel->childCount(); ++i)
                if (QAccessibleInterface *filho = acessivel->child(i)) pendentes << filho;
        }
        QCOMPARE(molduras, QStringList{"TForm1"});
    }

    // The fixed "55" is read only and offers no editing; every other field
    // is editable and not read only.
    void onlyTheFixedFieldIsReadOnly_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<bool>("fixo");
        for (const desenho::Parte &parte : desenho::kPartes)
            QTest::newRow(parte.campo) << QString(parte.campo) << !parte.editavel;
        QTest::newRow("EvMatricula") << "EvMatricula" << false;
        QTest::newRow("EvDigitoVerificador") << "EvDigitoVerificador" << false;
    }
    void onlyTheFixedFieldIsReadOnly() {
        QFETCH(QString, campo);
        QFETCH(bool, fixo);
        QAccessibleInterface *acessivel = Acessivel(campo);
        QCOMPARE(acessivel->role(), QAccessible::EditableText);
        QCOMPARE(bool(acessivel->state().readOnly), fixo);
        QCOMPARE(bool(acessivel->state().editable), !fixo);
        QCOMPARE(acessivel->editableTextInterface() == nullptr, fixo);
        QVERIFY(acessivel->textInterface());
    }

    // A screen reader reads a field's line through its attribute runs: each
    // covers the whole text, so that "41" is read as "41", not "4".
    void aFieldsTextIsOneRunOfAttributes_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::newRow("check digits") << "EvDigitoVerificador" << "41";
        QTest::newRow("number") << "EvMatricula" << kMatricula;
        QTest::newRow("fixed field") << "EAtribuicao" << "55";
        QTest::newRow("empty") << "EvDigitoVerificador" << "";
    }
    void aFieldsTextIsOneRunOfAttributes() {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        if (!t->Campo(qPrintable(campo))->isReadOnly()) t->Campo(qPrintable(campo))->setText(texto);
        QAccessibleTextInterface *textoAcessivel = Acessivel(campo)->textInterface();
        QCOMPARE(textoAcessivel->text(0, textoAcessivel->characterCount()), texto);
        for (int posicao = 0; posicao < texto.size(); ++posicao) {
            int inicio = -1;
            int fim = -1;
            textoAcessivel->attributes(posicao, &inicio, &fim);
            QCOMPARE(inicio, 0);
            QCOMPARE(fim, texto.size());
        }
    }

    // What an assistive tool types passes what typing passes: the length
    // limit keeps what fits, a part field keeps the digits, and the fixed
    // field takes nothing.
    void anAssistiveEditPassesWhatTypingPasses() {
        QAccessibleEditableTextInterface *digitos = Acessivel("EvDigitoVerificador")->editableTextInterface();
        digitos->insertText(0, "4123");
        QCOMPARE(t->Campo("EvDigitoVerificador")->text(), QString("41"));
        digitos->replaceText(0, 2, "07");
        QCOMPARE(t->Campo("EvDigitoVerificador")->text(), QString("07"));
        digitos->deleteText(0, 1);
        QCOMPARE(t->Campo("EvDigitoVerificador")->text(), QString("7"));
        Acessivel("EAtribuicao")->setText(QAccessible::Value, "12");
        QCOMPARE(t->Campo("EAtribuicao")->text(), QString("55"));

        Clica(t->Botao("BitBtn2"));
        Acessivel("Ecns")->editableTextInterface()->insertText(0, "12ab34");
        QCOMPARE(t->Campo("Ecns")->text(), QString("1234"));
    }

    void theWindowIsAFrameWithItsTitle() {
        QAccessibleInterface *janela = QAccessible::queryAccessibleInterface(t->janela.get());
        QCOMPARE(janela->role(), QAccessible::Window);
        QCOMPARE(janela->text(QAccessible::Name), QString("Quilmera"));
    }

    void resultsAndBoxesAreReadable() {
        t->Campo("EvMatricula")->setText("123456015520101000010010000001");
        t->Campo("EvDigitoVerificador")->setText("41");
        Clica(t->Botao("BitBtn4"));
        QCOMPARE(Nome("Panel6"), QString("Válido."));

        Clica(t->Botao("BitBtn2"));
        t->Preenche(kPartesDoExemplo);
        Clica(t->Botao("Button1"));
        QCOMPARE(Nome("Label9"), kNumeroDoExemplo);

        // What a screen reader gets from the box, read as the box shows: before
        // the box reader closes it, whichever timer the platform runs first.
        QStringList lidos;
        LeAoMostrar leitorAcessivel(lidos);
        qApp->installEventFilter(&leitorAcessivel);
        const QList<CaixaLida> caixas = leitor.Durante([&] { Clica(t->Botao("Button2")); });
        qApp->removeEventFilter(&leitorAcessivel);
        QCOMPARE(caixas.size(), 1);
        QVERIFY2(lidos.contains(caixas[0].texto), qPrintable(lidos.join(" | ")));
    }
};

QTEST_MAIN(AcessibilidadeJanelaTest)
#include "acessibilidade_janela_test.moc"
