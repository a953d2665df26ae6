#pragma once

#include "base/fb/value.h"
#include "framework/forms/d_form_fib.h"

#include <QList>
#include <QPair>

class QGroupBox;
class QuyGrid;

// Confirms a delete by listing the records concerned, with their count; the OK button reads
// "Löschen".
class Tam_FrageSelect : public Td_FormFIB
{
    Q_OBJECT

public:
    using Params = QList<QPair<QString, fb::Value>>;

    explicit Tam_FrageSelect(QWidget* owner = nullptr);

    // Lists the rows of the statement, its ":NAME" parameters bound to the values; true on
    // "Löschen". Callers build the statement from program constants and pass every value as a
    // parameter.
    bool Execute(const QString& caption, const QString& selectStatement, const Params& params = {});

private:
    void dtAfterOpen();

    QGroupBox* bp;
    QuyGrid* gr;
};

Tam_FrageSelect* am_FrageSelect();
