// SPDX-License-Identifier: MIT
// The length limit of a field, for what the user types, pastes or drops only.
//
// QLineEdit::maxLength also cuts the text the program sets, and the year from
// the settings file must stay whole. This validator works on the edit the
// user makes instead, as a Windows field does: the inserted text keeps what
// precedes its first line break (a one-line field has no second line), and
// of that at most as many characters as the limit leaves beside the text that
// stays (nothing when the field is already at or over it). Deleting is always
// allowed, so text the program put into a field survives every later
// keystroke that does not delete it.
//
// A character is a code point, as for the rules: the limit counts a
// character outside the Basic Multilingual Plane once. What is kept ends
// where a user-perceived character ends (QTextBoundaryFinder's graphemes): a
// flag, an emoji with its modifier or joined to others, a letter with its
// combining marks go in whole or not at all.
//
// Undo: a validator that changed the text would make the field start its
// history afresh. An edit that does not fit is refused instead, which the
// field takes back without touching its history, and what fits of it then
// goes in as an edit of its own, one step for Ctrl+Z. That happens once the
// event that made the edit has been handled: this object sees the field's
// events last (it is the field's first event filter) and shows the field's
// context menu itself.
#pragma once

#include <QString>
#include <QValidator>

#include <optional>

class QLineEdit;

class LimiteDeComprimento : public QValidator {
    Q_OBJECT

public:
    // Install before any other event filter of the field.
    LimiteDeComprimento(QLineEdit *campo, int limite);

    State validate(QString &texto, int &posicao) const override;

    // Replaces the field's text by the program's, whole, as one step the
    // user can undo.
    static void TrocaTexto(QLineEdit *campo, const QString &texto);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // What fits of a refused edit: the old text's characters from `inicio`
    // to `fim` replaced by `guardado`.
    struct Corte {
        qsizetype inicio, fim;
        QString guardado;
    };
    void AplicaOQueCabe();
    void SeparaPasso();

    QLineEdit *campo_;
    int limite_;
    QString anterior_;                      // the field's text before the edit being validated
    bool inteiro_ = false;                  // inside TrocaTexto: the program's text goes in whole
    mutable std::optional<Corte> pendente_;  // of the edit just refused
};
