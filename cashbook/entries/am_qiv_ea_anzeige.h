#pragma once

#include "base/dates/date_time.h"
#include "framework/forms/zym_form.h"

class Tam_QivEAFrame;

// A modal window that lists the entries of a condition in one entry frame, for windows that
// want to show the entries behind a figure (a chart point, a sum).
class Tam_QivEAAnzeige : public TZymForm
{
    Q_OBJECT

public:
    explicit Tam_QivEAAnzeige(QWidget* owner = nullptr);

    // Lists the entries of the condition (on VQ_QIVEA E with VQ_QIV B joined) in a new window
    // captioned with the title and shows it modally. The condition may take a period as :VON
    // and :BIS.
    static void Show(const QString& condition, const QString& title, TDateTime von = {},
                     TDateTime bis = {});

    Tam_QivEAFrame* Frame() const { return fr_EA; }

private:
    Tam_QivEAFrame* fr_EA;
};
