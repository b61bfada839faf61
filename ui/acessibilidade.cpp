// SPDX-License-Identifier: MIT
#include "acessibilidade.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>

namespace {

// A field as a screen reader reads and edits it. Qt's own interface for
// QLineEdit is private; this one uses the field's public API only.
class CampoAcessivel : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface {
public:
    explicit CampoAcessivel(QLineEdit *campo) : QAccessibleWidget(campo, QAccessible::EditableText) {}

    void *interface_cast(QAccessible::InterfaceType tipo) override {
        if (tipo == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface *>(this);
        // A read-only field offers no editing.
        if (tipo == QAccessible::EditableTextInterface)
            return Campo()->isReadOnly() ? nullptr : static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(tipo);
    }

    QAccessible::State state() const override {
        QAccessible::State estado = QAccessibleWidget::state();
        estado.selectableText = true;
        estado.readOnly = Campo()->isReadOnly();
        estado.editable = !Campo()->isReadOnly();
        estado.passwordEdit = Campo()->echoMode() != QLineEdit::Normal;
        return estado;
    }

    QString text(QAccessible::Text tipo) const override {
        if (tipo == QAccessible::Value) return Campo()->displayText();
        return QAccessibleWidget::text(tipo);
    }

    void setText(QAccessible::Text tipo, const QString &texto) override {
        if (tipo != QAccessible::Value) {
            QAccessibleWidget::setText(tipo, texto);
            return;
        }
        replaceText(0, characterCount(), texto);
    }

    // QAccessibleTextInterface
    void selection(int indice, int *inicio, int *fim) const override {
        *inicio = *fim = 0;
        if (indice != 0 || !Campo()->hasSelectedText()) return;
        *inicio = Campo()->selectionStart();
        *fim = Campo()->selectionEnd();
    }
    int selectionCount() const override { return Campo()->hasSelectedText() ? 1 : 0; }
    void addSelection(int inicio, int fim) override { setSelection(0, inicio, fim); }
    void removeSelection(int indice) override {
        if (indice == 0) Campo()->deselect();
    }
    void setSelection(int indice, int inicio, int fim) override {
        if (indice == 0) Campo()->setSelection(inicio, fim - inicio);
    }
    int cursorPosition() const override { return Campo()->cursorPosition(); }
    void setCursorPosition(int posicao) override { Campo()->setCursorPosition(posicao); }
    QString text(int inicio, int fim) const override { return Campo()->displayText().mid(inicio, fim - inicio); }
    int characterCount() const override { return static_cast<int>(Campo()->displayText().size()); }

    // -2 stands for the caret.
    QString textBeforeOffset(int posicao, QAccessible::TextBoundaryType limite, int *inicio, int *fim) const override {
        return QAccessibleTextInterface::textBeforeOffset(Posicao(posicao), limite, inicio, fim);
    }
    QString textAtOffset(int posicao, QAccessible::TextBoundaryType limite, int *inicio, int *fim) const override {
        return QAccessibleTextInterface::textAtOffset(Posicao(posicao), limite, inicio, fim);
    }
    QString textAfterOffset(int posicao, QAccessible::TextBoundaryType limite, int *inicio, int *fim) const override {
        return QAccessibleTextInterface::textAfterOffset(Posicao(posicao), limite, inicio, fim);
    }

    QRect characterRect(int posicao) const override {
        const QString texto = Campo()->displayText();
        if (posicao < 0 || posicao >= texto.size()) return {};
        // Measured from the caret, whose place the field knows (scrolling included).
        const QFontMetrics metricas(Campo()->font());
        const QRect cursor = Campo()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int x = cursor.x() + metricas.horizontalAdvance(texto.left(posicao)) -
                      metricas.horizontalAdvance(texto.left(Campo()->cursorPosition()));
        QRect retangulo(x, cursor.y(), metricas.horizontalAdvance(texto.mid(posicao, 1)), cursor.height());
        retangulo.moveTopLeft(Campo()->mapToGlobal(retangulo.topLeft()));
        return retangulo;
    }
    int offsetAtPoint(const QPoint &ponto) const override {
        return Campo()->cursorPositionAt(Campo()->mapFromGlobal(ponto));
    }
    void scrollToSubstring(int inicio, int fim) override {
        Campo()->setCursorPosition(fim);
        Campo()->setCursorPosition(inicio);
    }
    // The field draws its text in one font and colour: one run without
    // attributes covers all of it.
    QString attributes(int, int *inicio, int *fim) const override {
        *inicio = 0;
        *fim = characterCount();
        return {};
    }

    // QAccessibleEditableTextInterface: what a tool types comes as an input
    // method's commit, which passes what typing passes (the keystroke rule
    // of a part field, the length limit) and is one step for Ctrl+Z.
    void deleteText(int inicio, int fim) override {
        if (Campo()->isReadOnly()) return;
        Campo()->setSelection(inicio, fim - inicio);
        Campo()->del();
    }
    void insertText(int posicao, const QString &texto) override { replaceText(posicao, posicao, texto); }
    void replaceText(int inicio, int fim, const QString &texto) override {
        if (Campo()->isReadOnly()) return;
        if (texto.isEmpty()) {
            deleteText(inicio, fim);
            return;
        }
        Campo()->setSelection(inicio, fim - inicio);
        QInputMethodEvent entrada;
        entrada.setCommitString(texto);
        QCoreApplication::sendEvent(Campo(), &entrada);
    }

private:
    QLineEdit *Campo() const { return static_cast<QLineEdit *>(widget()); }
    int Posicao(int posicao) const { return posicao == -2 ? cursorPosition() : posicao; }
};

// The window's announcer: never drawn, it holds what it was last told to say.
class Anunciador : public QWidget {
    Q_OBJECT

public:
    explicit Anunciador(QWidget *janela) : QWidget(janela) {
        setObjectName(QStringLiteral("Anunciador"));
        hide();
    }
    QString texto;
};

// The announcer as a screen reader sees it: a notification whose name is
// what it says.
class AnunciadorAcessivel : public QAccessibleWidget {
public:
    explicit AnunciadorAcessivel(Anunciador *anunciador) : QAccessibleWidget(anunciador, QAccessible::Notification) {}

    QString text(QAccessible::Text tipo) const override {
        if (tipo == QAccessible::Name) return static_cast<Anunciador *>(widget())->texto;
        return QAccessibleWidget::text(tipo);
    }
};

QAccessibleInterface *AcessivelDoPrograma(const QString &classe, QObject *objeto) {
    if (!objeto || !objeto->isWidgetType()) return nullptr;
    auto *controle = static_cast<QWidget *>(objeto);
    // A screen reader presents the main window as a frame with its title, as
    // every application's main window; a plain QWidget would be a "filler".
    if (classe == QLatin1String("TForm1")) return new QAccessibleWidget(controle, QAccessible::Window);
    if (classe == QLatin1String("QLineEdit")) return new CampoAcessivel(static_cast<QLineEdit *>(controle));
    if (classe == QLatin1String("Anunciador")) return new AnunciadorAcessivel(static_cast<Anunciador *>(controle));
    if (classe == QLatin1String("QFrame"))
        return new QAccessibleWidget(controle, static_cast<QFrame *>(controle)->frameShape() == QFrame::NoFrame
                                                   ? QAccessible::Client
                                                   : QAccessible::Grouping);
    if (classe == QLatin1String("QWidget") && qobject_cast<QStackedWidget *>(controle->parentWidget()))
        return new QAccessibleWidget(controle, QAccessible::Grouping);
    return nullptr;
}

// Installed on the window's fields: while a Tab moves the focus, the field
// that takes it hears of a focus for some other reason, which QLineEdit does
// not answer with a selection; the move selects its text once Qt has told of
// the focus.
class SelecaoAposOFoco : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    bool Move(const std::function<bool()> &moveDoQt) {
        // Leaving a part field can open a box, whose event loop may close
        // the window.
        const QPointer<SelecaoAposOFoco> vivo(this);
        movendo_ = true;
        campo_.clear();
        const bool movido = moveDoQt();
        if (!vivo) return movido;
        movendo_ = false;
        if (campo_ && campo_->hasFocus() && !campo_->hasSelectedText()) campo_->selectAll();
        campo_.clear();
        return movido;
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override {
        if (movendo_ && evento->type() == QEvent::FocusIn) {
            const Qt::FocusReason motivo = static_cast<const QFocusEvent *>(evento)->reason();
            if (motivo == Qt::TabFocusReason || motivo == Qt::BacktabFocusReason) {
                campo_ = qobject_cast<QLineEdit *>(objeto);
                QFocusEvent semSelecao(QEvent::FocusIn, Qt::OtherFocusReason);
                QCoreApplication::sendEvent(objeto, &semSelecao);
                return true;
            }
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    bool movendo_ = false;
    QPointer<QLineEdit> campo_;
};

}  // namespace

void PreparaAcessibilidade() {
    // Factories installed last are asked first: this one goes after the one
    // QApplication installs for Qt's widgets.
    QAccessible::removeFactory(AcessivelDoPrograma);
    QAccessible::installFactory(AcessivelDoPrograma);
}

void PreparaAcessibilidadeDaJanela(QWidget *janela) {
    new Anunciador(janela);
    auto *selecao = new SelecaoAposOFoco(janela);
    for (QLineEdit *campo : janela->findChildren<QLineEdit *>()) campo->installEventFilter(selecao);
}

bool MoveFocoPorTab(QWidget *janela, const std::function<bool()> &moveDoQt) {
    auto *selecao = janela->findChild<SelecaoAposOFoco *>(QString(), Qt::FindDirectChildrenOnly);
    return selecao ? selecao->Move(moveDoQt) : moveDoQt();
}

void AnunciaResultado(const QLabel *resultado) {
    auto *anunciador = resultado->window()->findChild<Anunciador *>(QString(), Qt::FindDirectChildrenOnly);
    if (!anunciador) return;
    anunciador->texto = resultado->text();
    // Told as shown: what a screen reader speaks a notification for. It
    // stays hidden, so that a page switch never shows it again.
    QAccessibleEvent mostrado(anunciador, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&mostrado);
}

#include "acessibilidade.moc"
