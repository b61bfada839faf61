// The length limit of a field, for what the user types, pastes or drops only.
//
// QLineEdit::maxLength also cuts the text the program sets, and the year from
// the settings file must stay whole. This validator lets an edit add
// characters only up to the limit (a paste keeps the part that fits, as a
// Windows field does) and never shortens what is already there, so text the
// program put into a field survives every later keystroke that does not
// delete it.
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
