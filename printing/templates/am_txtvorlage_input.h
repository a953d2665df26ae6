#pragma once

#include <QDialog>
#include <QStringList>

class QPushButton;
class QScrollArea;
class QWidget;

// Asks once per print job for the values the templates declare with ".INPUT_" lines: one field
// per declaration, labelled with its name and filled with its default.
class Tam_TXTVorlage_Input : public QDialog
{
    Q_OBJECT

public:
    explicit Tam_TXTVorlage_Input(QWidget* parent = nullptr);

    // Shows the fields of the name=default lines; whatever closes the dialog, every line with a
    // name becomes name=field text. True when "Speichern" closed it; false for a missing list.
    bool Execute(QStringList* list);

    QScrollArea* sc;
    QWidget* Panel1;
    QPushButton* Button1;
    QPushButton* Button2;
};
