// SPDX-License-Identifier: MIT
// What the window tests share: a real TForm1 on the offscreen platform, and a
// reader that sees every message box the window opens, records what it
// shows, and closes it as a user would.
#pragma once

#include "Udigito.h"
#include "desenho.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QList>
#include <QMap>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

struct CaixaLida {
    QString titulo;
    QString texto;
    QMessageBox::Icon icone = QMessageBox::NoIcon;
    QStringList botoes;
    QString focoNaJanela;             // the window's focus widget while the box was up
    QMap<QString, QString> campos;    // every field's text while the box was up
    int abertas = 0;                  // boxes open at that moment
};

// Polls for the active modal box, records it and clicks its "OK" button.
class LeitorDeCaixas : public QObject {
public:
    LeitorDeCaixas() {
        relogio_.setInterval(2);
        QObject::connect(&relogio_, &QTimer::timeout, this, [this] { Le(); });
        relogio_.start();
    }

    // Forgets every box read before: each test starts with a clean reader.
    void Reinicia() {
        lidas.clear();
        vistas_.clear();
        ilegiveis_.clear();
        janela_.clear();
    }

    // Runs the action and gives every box it opened, in order. A modal
    // window that is no message box, or a box that stays open once its
    // "OK" was clicked, fails the test at once.
    QList<CaixaLida> Durante(const std::function<void()> &acao) {
        lidas.clear();
        acao();
        if (!ilegiveis_.isEmpty())
            QTest::qFail(qPrintable("a modal window the reader cannot read: " + ilegiveis_.join(", ")), __FILE__,
                         __LINE__);
        for (const QPointer<QMessageBox> &caixa : std::as_const(vistas_))
            if (caixa && caixa->isVisible() && !QTest::qWaitFor([&] { return !caixa || !caixa->isVisible(); }, 1000))
                QTest::qFail(qPrintable("a box stayed open after its OK: " + caixa->text()), __FILE__, __LINE__);
        // A window manager hands the activation back to the window when a box
        // closes; the offscreen platform has none, so the reader does it.
        if (!lidas.isEmpty() && !QApplication::activeWindow() && janela_) {
            janela_->activateWindow();
            if (!QTest::qWaitForWindowActive(janela_))
                QTest::qFail("the window did not become active again after its box", __FILE__, __LINE__);
        }
        return lidas;
    }

    QList<CaixaLida> lidas;

private:
    void Le() {
        QWidget *modal = QApplication::activeModalWidget();
        auto *caixa = qobject_cast<QMessageBox *>(modal);
        if (modal && !caixa && modal->isVisible()) {
            ilegiveis_ << QString::fromLatin1(modal->metaObject()->className()) + " \"" + modal->windowTitle() + "\"";
            modal->close();
            return;
        }
        if (!caixa || !caixa->isVisible() || vistas_.contains(caixa)) return;
        vistas_ << caixa;
        CaixaLida lida{caixa->windowTitle(), caixa->text(), caixa->icon(), {}, {}, {}, 0};
        for (QAbstractButton *botao : caixa->buttons()) lida.botoes << botao->text();
        if (QWidget *janela = caixa->parentWidget() ? caixa->parentWidget()->window() : nullptr) {
            janela_ = janela;
            if (QWidget *foco = janela->focusWidget()) lida.focoNaJanela = foco->objectName();
            for (QLineEdit *campo : janela->findChildren<QLineEdit *>()) lida.campos[campo->objectName()] = campo->text();
        }
        for (QWidget *topo : QApplication::topLevelWidgets())
            if (qobject_cast<QMessageBox *>(topo) && topo->isVisible()) ++lida.abertas;
        lidas << lida;
        if (QAbstractButton *ok = caixa->button(QMessageBox::Ok)) ok->click();
        else caixa->reject();
    }

    QTimer relogio_;
    QList<QPointer<QMessageBox>> vistas_;
    QStringList ilegiveis_;  // modal windows that were no message box
    QPointer<QWidget> janela_;
};

// The part fields in the order of the number, the labels above them, the
// editable ones, and the worked example, as the window tests read them.
inline QList<const char *> NomesDe(const char *desenho::Parte::*membro, bool soEditaveis = false) {
    QList<const char *> nomes;
    for (const desenho::Parte &parte : desenho::kPartes)
        if (parte.editavel || !soEditaveis) nomes << parte.*membro;
    return nomes;
}
inline const QList<const char *> kCamposDasPartes = NomesDe(&desenho::Parte::campo);
inline const QList<const char *> kRotulosDasPartes = NomesDe(&desenho::Parte::rotulo);
inline const QList<const char *> kEditaveis = NomesDe(&desenho::Parte::campo, true);
inline const QStringList kPartesDoExemplo = [] {
    QStringList partes;
    for (const char *parte : desenho::kPartesDoExemplo) partes << QString::fromLatin1(parte);
    return partes;
}();
inline const QString kNumeroDoExemplo = QString::fromLatin1(desenho::kNumeroDoExemplo);

// A window as the program opens it, its executable in a folder of its own so
// that each test has its own settings file.
class JanelaDeTeste {
public:
    explicit JanelaDeTeste(const QByteArray &configuracoes = {}, bool comArquivo = false)
        : JanelaDeTeste([&](const QString &caminho) {
              if (!comArquivo) return;
              QFile arquivo(caminho);
              if (arquivo.open(QIODevice::WriteOnly)) arquivo.write(configuracoes);
          }) {}

    // `prepara` makes whatever stands at the settings file's path.
    explicit JanelaDeTeste(const std::function<void(const QString &)> &prepara) {
        prepara(CaminhoDasConfiguracoes());
        janela = std::make_unique<TForm1>(QFile::encodeName(Executavel()).toStdString());
        janela->show();
        janela->activateWindow();
    }

    QString Executavel() const { return pasta.filePath(QStringLiteral("Quilmera")); }
    QString CaminhoDasConfiguracoes() const { return pasta.filePath(QStringLiteral("Quilmera.ini")); }

    template <typename T = QWidget>
    T *Controle(const char *nome) const {
        T *controle = janela->findChild<T *>(QString::fromLatin1(nome));
        if (!controle) qFatal("no control named %s", nome);
        return controle;
    }
    QLineEdit *Campo(const char *nome) const { return Controle<QLineEdit>(nome); }
    QPushButton *Botao(const char *nome) const { return Controle<QPushButton>(nome); }
    // Fills the part fields in order as the program would, without leaving any.
    void Preenche(const QStringList &textos) const {
        for (int i = 0; i < textos.size(); ++i) Campo(kCamposDasPartes[i])->setText(textos[i]);
    }
    QString Foco() const { return janela->focusWidget() ? janela->focusWidget()->objectName() : QString(); }

    QTemporaryDir pasta;
    std::unique_ptr<TForm1> janela;
};

// What every window test class has: its window, a reader for the boxes, and
// a clean slate between tests (no window or box left for the next one).
class TesteDaJanela : public QObject {
    Q_OBJECT

protected:
    // Opens the window, with a settings file holding `configuracoes` when
    // `comArquivo`, and waits until it is active with "Sair" focused.
    void Abre(const QByteArray &configuracoes = {}, bool comArquivo = false) {
        leitor.Reinicia();
        t = std::make_unique<JanelaDeTeste>(configuracoes, comArquivo);
        QVERIFY(QTest::qWaitForWindowActive(t->janela.get()));
        QTRY_COMPARE(t->Foco(), QString("BitBtn3"));
    }

    std::unique_ptr<JanelaDeTeste> t;
    LeitorDeCaixas leitor;

protected slots:
    void cleanup() {
        t.reset();
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    }
};

// Runs the event loop as the program does, presses the keys or makes the
// move, and tells whether the loop ended because the window closed (false
// when it had to be stopped after some seconds).
inline bool EncerraOPrograma(const std::function<void()> &acao) {
    QTimer::singleShot(0, qApp, acao);
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(&limite, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
    limite.start(5000);
    return QApplication::exec() == 0;
}

// Types each character as a key carrying that text, non-ASCII ones included
// (QTest::keyClicks takes ASCII only).
inline void DigitaCaracteres(QWidget *destino, const QString &texto) {
    for (const QChar c : texto) QTest::sendKeyEvent(QTest::Click, destino, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Gives focus as a click would, then clicks.
inline void Clica(QWidget *controle) { QTest::mouseClick(controle, Qt::LeftButton); }
