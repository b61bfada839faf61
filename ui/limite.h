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
// character outside the Basic Multilingual Plane once and never keeps half
// of it.
#pragma once

#include <QString>
#include <QValidator>

class QLineEdit;

class LimiteDeComprimento : public QValidator {
    Q_OBJECT

public:
    LimiteDeComprimento(QLineEdit *campo, int limite);

    State validate(QString &texto, int &posicao) const override;

    // Puts a text into the field whole, whatever its length.
    static void PoeTexto(QLineEdit *campo, const QString &texto);

private:
    int limite_;
    QString anterior_;  // the field's text before the edit being validated
};
