#pragma once

#include <QDialog>
#include <functional>

class TRadioGroup;

// Where a dragged tree entry goes relative to the entry it was dropped on.
enum class TQuyNodeAttach
{
    VorZiel,        // before the target
    ErsterEintrag,  // first of the target's siblings
    LetzterEintrag, // last of the target's siblings
    ErsterUnter,    // first child of the target
    LetzterUnter,   // last child of the target
};

// Asks where a dragged tree entry goes; the first choice is preselected.
class Tam_TVNodeDrop : public QDialog
{
    Q_OBJECT

public:
    explicit Tam_TVNodeDrop(QWidget* parent = nullptr);

    // Shows the dialog; on OK returns true with the chosen place.
    bool Ausfuehren(TQuyNodeAttach& mode);

    TRadioGroup* Ziel() const { return ziel_; }

private:
    TRadioGroup* ziel_;
};

// Runs the question in place of the dialog (tests); an empty runner restores the dialog.
using QuyNodeDropRunner = std::function<bool(TQuyNodeAttach& mode)>;
void QuySetNodeDropRunner(QuyNodeDropRunner runner);
// Asks through the runner when one is set, else through the one dialog of the run.
bool QuyAskNodeDrop(TQuyNodeAttach& mode);
