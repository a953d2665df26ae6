#pragma once

#include <QString>
#include <optional>

// The conditions of the template language: "(left op right)" with one of =, >, <, >=, <=, <>.
// Operands are plain text by the time a condition is read (variables replaced, the line upper
// case); two decimal numbers compare as German numbers, other operands as texts.

struct TBedingung
{
    QString left;
    QString right;
    double leftNumber = 0;
    double rightNumber = 0;
    int op = 0; // 0 none, 1 "=", 2 ">", 3 "<", 4 ">=", 5 "<=", 6 "<>"
    bool numbers = false;

    // The condition of a text, or none when the text is no condition.
    static std::optional<TBedingung> parse(const QString& text);
    bool value() const;
};

// One open ".IF(" block of the interpreter's condition stack.
struct TPunktIfKommandoObject
{
    enum State
    {
        Visible = 1,
        Suppressed = 2
    };
    State state = Visible;
    QString line;
};
