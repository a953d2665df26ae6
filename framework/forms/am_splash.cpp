/*
 * Serves as the start window of the program, switching one form between picture, progress and
 * login. SetMode shows the parts a mode needs and fixes the height to match. In progress mode,
 * script steps and the database statement hook both end in pulse, which limits repainting and
 * keeps the window responsive. Login first tries the command line and otherwise runs the dialog,
 * whose handlers set the modal result. The hook refers to the window, so hiding or destroying the
 * window removes it.
 */
#include "framework/forms/am_splash.h"

#include "base/command_line.h"
#include "base/fb/activity.h"
#include "base/instances.h"
#include "base/text/string_numbers.h"
#include "base/ui/qt_edge.h"
#include "database/datenbank.h"
#include "database/start_password.h"
#include "framework/controls/quy_key_combo_box.h"
#include "framework/forms/component_tag.h"
#include "framework/forms/quy_parameter.h"
#include "services/dm_recht.h"

#include <QAction>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// SetMode adds these heights up: 213 for the picture alone, 213 + 16 = 229 with the progress bar
// and 213 + 100 = 313 with the login group.
constexpr int BildHoehe = 213;
constexpr int GruppenHoehe = 100;
constexpr int TachoHoehe = 16;
constexpr int Breite = 320;
// Given to the user list and to PAR alike; the two must agree for the list to belong to the stored
// settings.
constexpr int ParTag = 99;
// The bar without a step count runs through its range in steps, one per repaint.
constexpr int MovingRange = 100;
constexpr int MovingStep = 5;
constexpr qint64 PaintInterval = 100; // milliseconds
// Script steps reach the bar when they fill at least this share of it, else with the next paint.
constexpr int VisibleParts = 200;

// Shared by the three access functions at the end; it turns null when the window is deleted.
QPointer<Tam_Splash> instance;

// Reports a refused login: the reason appears in the status line, and the beep draws attention to
// it.
void setMessage(Tam_Splash* splash, const QString& text)
{
    splash->SetStatus(text);
    messageSink().beep();
}

} // namespace

Tam_Splash::Tam_Splash(QWidget* owner) : TZymForm(owner)
{
    setObjectName(QStringLiteral("am_Splash"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    setFont(font);
    // The window can be created before there is a database object; it then gets no title here.
    if (Datenbank())
        setWindowTitle(Datenbank()->GetProgNameVersionBuild());

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedHeight(BildHoehe);
    Image1->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    Image1->setText(QStringLiteral("<p style='font-size:20pt;color:#1f4e79'><b>Vaxo "
                                   "Tessaro</b></p>"));

    // A child of the picture outside any layout, so the status text lies over the picture.
    la = new QLabel(Image1);
    la->setObjectName(QStringLiteral("la"));
    la->setGeometry(16, 16, 285, 77);
    la->setWordWrap(true);
    la->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    la->setAttribute(Qt::WA_TranslucentBackground);
    la->setStyleSheet(QStringLiteral("color: navy; background: transparent;"));

    gb_Anmeldung = new QGroupBox(QStringLiteral("Anmeldung"), this);
    gb_Anmeldung->setObjectName(QStringLiteral("gb_Anmeldung"));
    gb_Anmeldung->setFixedHeight(GruppenHoehe);
    cb_Bearbeiter = new TQuyKeyComboBox(gb_Anmeldung);
    cb_Bearbeiter->setObjectName(QStringLiteral("cb_Bearbeiter"));
    QuySetTag(cb_Bearbeiter, ParTag);
    ed_Passwort = new QLineEdit(gb_Anmeldung);
    ed_Passwort->setObjectName(QStringLiteral("ed_Passwort"));
    ed_Passwort->setEchoMode(QLineEdit::Password);
    bb_PasswortEdit = new QPushButton(QStringLiteral("Passwort ändern"), gb_Anmeldung);
    bb_PasswortEdit->setObjectName(QStringLiteral("bb_PasswortEdit"));
    // Leaves the button out of the tab order, so Tab does not stop on it after the password.
    bb_PasswortEdit->setFocusPolicy(Qt::ClickFocus);
    bb_OK = new QPushButton(QStringLiteral("Anmelden"), gb_Anmeldung);
    bb_OK->setObjectName(QStringLiteral("bb_OK"));
    bb_Cancel = new QPushButton(QStringLiteral("Abbruch"), gb_Anmeldung);
    bb_Cancel->setObjectName(QStringLiteral("bb_Cancel"));

    // Equal margins left and right keep the list and the password field centred when the
    // window is resized; the button row sets the least width.
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bb_PasswortEdit);
    buttons->addStretch();
    buttons->addWidget(bb_OK);
    buttons->addWidget(bb_Cancel);
    auto* group = new QVBoxLayout(gb_Anmeldung);
    group->setContentsMargins(8, 4, 8, 4);
    group->addWidget(cb_Bearbeiter);
    group->addWidget(ed_Passwort);
    group->addLayout(buttons);

    tacho = new QProgressBar(this);
    tacho->setObjectName(QStringLiteral("tacho"));
    tacho->setFixedHeight(TachoHoehe);
    tacho->setTextVisible(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Image1);
    layout->addWidget(gb_Anmeldung);
    layout->addWidget(tacho);
    layout->addStretch();

    PAR = new TQuyParameter(this);
    PAR->setObjectName(QStringLiteral("PAR"));
    PAR->SetTagInclusive(ParTag);
    PAR->SetFormPosSizeSave(false);

    pu = new QMenu(this);
    pu->setObjectName(QStringLiteral("pu"));
    mi_Admin = pu->addAction(QStringLiteral("Als Administrator anmelden"));
    mi_Admin->setObjectName(QStringLiteral("mi_Admin"));
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pu->popup(mapToGlobal(at)); });

    connect(bb_OK, &QPushButton::clicked, this, QuyGuard(this, &Tam_Splash::anmeldenClick));
    connect(bb_Cancel, &QPushButton::clicked, this,
            QuyGuard([this] { SetModalResult(ModalResult::Cancel); }));
    connect(bb_PasswortEdit, &QPushButton::clicked, this,
            QuyGuard(this, &Tam_Splash::passwortEditClick));
    connect(mi_Admin, &QAction::triggered, this, QuyGuard(this, &Tam_Splash::adminClick));
    connect(cb_Bearbeiter, &TQuyKeyComboBox::changed, this,
            QuyGuard(this, &Tam_Splash::bearbeiterChanged));
    // The login inputs are hidden in the other modes, so only the login mode moves the focus.
    connect(this, &TZymForm::activated, this, QuyGuard([this] {
                if (mode_ == ModeLogin)
                    focusInput();
            }));

    resize(Breite, BildHoehe + GruppenHoehe + TachoHoehe);
    // Comes last, since it needs the group and the bar to exist.
    SetMode(ModeBild);
}

void Tam_Splash::ZymFormCreate()
{
    // A larger font or style can make the button row wider than 320 pixels, and the window then
    // follows it.
    setMinimumWidth(qMax(Breite, gb_Anmeldung->minimumSizeHint().width()));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void Tam_Splash::SetStatus(const QString& text)
{
    // A new step: a count given before was that of the previous one.
    counting_ = false;
    la->setText(text);
    // Lets the label paint while the caller is still busy. Unlike pulse, this also delivers user
    // input, so handlers can run inside the call.
    QCoreApplication::processEvents();
}

QString Tam_Splash::Status() const
{
    return la->text();
}

void Tam_Splash::ShowProgress()
{
    // Hidden first, as Qt needs the window shown anew after a change of its flags.
    hide();
    SetMode(ModeProgress);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    show();
    sincePaint_.start();
    // Set last, because hiding the window runs hideEvent, which removes the hook again.
    fb::setStatementHook([this] { pulse(); });
}

void Tam_Splash::hideEvent(QHideEvent* event)
try {
    // Statements that run after the window is hidden no longer drive its bar.
    fb::setStatementHook({});
    TZymForm::hideEvent(event);
} catch (...) {
    QuyShowCaught();
}

void Tam_Splash::SetMode(int mode)
{
    mode_ = mode;
    gb_Anmeldung->setVisible(mode == ModeLogin);
    tacho->setVisible(mode == ModeProgress);
    int height = BildHoehe;
    if (mode == ModeProgress)
        height += TachoHoehe;
    else if (mode == ModeLogin)
        height += GruppenHoehe;
    setFixedHeight(height);
}

// Goes through SetStatus and so ends the previous count; ScriptStart has to follow it, not precede
// it, for a counted bar.
void Tam_Splash::ScriptName(const QString& name)
{
    SetStatus(name);
}

void Tam_Splash::ScriptStart(int lineCount)
{
    // Without a positive count the bar gets the range 0 to 100 and pulse moves it on its own.
    counting_ = lineCount > 0;
    steps_ = 0;
    tacho->setRange(0, counting_ ? lineCount : MovingRange);
    tacho->setValue(0);
}

void Tam_Splash::ScriptStep()
{
    // With 2000 steps the bar is set once it lags 10 behind, as 10 * 200 reaches 2000; with 200
    // steps or fewer, each step sets it.
    ++steps_;
    // A script runs thousands of steps: the bar takes them once they move it visibly.
    if (counting_ && (steps_ - tacho->value()) * VisibleParts >= tacho->maximum())
        showSteps();
    pulse();
}

void Tam_Splash::showSteps()
{
    // Painted with the next round of events, not at once.
    tacho->setUpdatesEnabled(false);
    // QProgressBar can repaint directly from setValue; with updates off it does not, and turning
    // them on again schedules one paint.
    tacho->setValue(steps_);
    tacho->setUpdatesEnabled(true);
}

void Tam_Splash::pulse()
{
    // Called for each script step and from the statement hook, so most of the work is skipped
    // here: nothing happens outside progress mode or within 100 ms of the last pass.
    if (mode_ != ModeProgress || (sincePaint_.isValid() && sincePaint_.elapsed() < PaintInterval))
        return;
    // Restarted before events are processed, so a nested call made by one of them returns at once.
    sincePaint_.start();
    if (counting_) {
        // Catches up on steps that ScriptStep held back as too small to see.
        if (tacho->value() != steps_)
            showSteps();
    } else {
        // After a counted script the bar still has that script's range, and the moving bar needs
        // its own.
        if (tacho->maximum() != MovingRange)
            tacho->setRange(0, MovingRange);
        // Runs 0, 5, up to 100 and then wraps: 105 % 101 = 4, so the next pass starts at 4.
        tacho->setValue((tacho->value() + MovingStep) % (MovingRange + 1));
    }
    // Clicks wait: the work that calls this cannot be interrupted by them.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Tam_Splash::fillBearbeiter()
{
    cb_Bearbeiter->Clear();
    // The key 0 stands for no user chosen; the login handlers test for it.
    cb_Bearbeiter->AddKeyNZ(QStringLiteral("0"));
    for (const auto& [id, kurz] : dmRecht()->GetAktiveBearbeiter())
        cb_Bearbeiter->AddKeyInt(id, kurz);
}

// Logs in without the dialog when a start password and a user or a Kita are given. False is no
// error: Login then goes on to the dialog.
bool Tam_Splash::autoLogin()
{
    const QString kita = QuyCmdLineValue(QStringLiteral("/NurDieseKita_ID="));
    const QString bearbeiter = QuyCmdLineValue(QStringLiteral("/BEARBEITER="));
    const QString passwort = QuyStartPasswort();
    if (passwort.isEmpty() || (bearbeiter.isEmpty() && kita.isEmpty()))
        return false;
    // A named user takes precedence over the Kita. The name is looked up in the list, so
    // fillBearbeiter must have run before.
    const int user = !bearbeiter.isEmpty()
                         ? cb_Bearbeiter->KeyOfTextAsInteger(bearbeiter)
                         : dmRecht()->GetErsterBearbeiterDerKita(QuyStrToIntDef(kita, 0));
    if (user == 0 || !dmRecht()->CheckPasswort(user, passwort, false))
        return false;
    Datenbank()->SetBearbeiterID(user);
    return true;
}

bool Tam_Splash::Login()
{
    EnsureCreated();
    SetMode(ModeLogin);
    // Qt hides a visible window when its flags change; ShowModal shows it again for the dialog.
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    SetStatus(QStringLiteral("Anmeldung"));
    bb_PasswortEdit->setVisible(dmRecht()->SplashPasswortAenderbar);
    fillBearbeiter();
    // Returns before PAR is loaded or saved, so an automatic login leaves the stored settings as
    // they are.
    if (autoLogin())
        return true;

    PAR->Laden();
    // Called directly, so the button state fits the list even if loading the settings changed
    // nothing in it.
    bearbeiterChanged();
    ed_Passwort->clear();
    if (ShowModal() != ModalResult::OK)
        return false;
    // The admin way also ends in OK and takes its user from the list here.
    Datenbank()->SetBearbeiterID(cb_Bearbeiter->KeyAsInteger());
    // Reached only after a login, so a cancelled dialog does not alter the stored settings.
    PAR->Speichern();
    return true;
}

void Tam_Splash::anmeldenClick()
{
    const int user = cb_Bearbeiter->KeyAsInteger();
    if (user == 0) {
        setMessage(this, QStringLiteral("Es muss ein Bearbeiter ausgewählt werden."));
        cb_Bearbeiter->setFocus();
        return;
    }
    // Only a matching password ends the dialog; otherwise it stays open for another try.
    if (dmRecht()->CheckPasswort(user, ed_Passwort->text())) {
        SetModalResult(ModalResult::OK);
        return;
    }
    setMessage(this, QStringLiteral("Das Passwort ist falsch."));
    ed_Passwort->setFocus();
}

void Tam_Splash::passwortEditClick()
{
    dmRecht()->ChangePasswort(cb_Bearbeiter->KeyAsInteger());
    ed_Passwort->setFocus();
}

void Tam_Splash::adminClick()
{
    // Login takes the user id from the list in this case too, so 0 must not get through.
    if (cb_Bearbeiter->KeyAsInteger() == 0) {
        SetStatus(QStringLiteral("Auch als Admin müssen Sie einen Bearbeiter auswählen."));
        cb_Bearbeiter->setFocus();
        return;
    }
    dmRecht()->SetAdmin(true);
    // The request may be declined, so the flag is read afterwards; while it is not set, the dialog
    // stays open.
    if (dmRecht()->Admin)
        SetModalResult(ModalResult::OK);
}

void Tam_Splash::bearbeiterChanged()
{
    // Without a chosen user there is no password to change.
    bb_PasswortEdit->setEnabled(cb_Bearbeiter->KeyAsInteger() != 0);
}

void Tam_Splash::focusInput()
{
    // With a user already chosen, only the password is left to type.
    if (cb_Bearbeiter->KeyAsInteger() != 0)
        ed_Passwort->setFocus();
    else
        cb_Bearbeiter->setFocus();
}

Tam_Splash* am_Splash()
{
    return QuyModuleInstance(instance, [] {
        auto* form = new Tam_Splash;
        form->EnsureCreated();
        return form;
    });
}

// Does not create the window, so it suits callers that only want to reach a splash already there.
Tam_Splash* am_SplashIfExists()
{
    return instance;
}

Tam_Splash::~Tam_Splash()
{
    // The hook captures this object, and the base destructor no longer reaches the hideEvent
    // above, so it is removed here as well.
    fb::setStatementHook({});
}

void FreeAmSplash()
{
    // Deleting a null pointer does nothing, so this may be called without a window or twice;
    // afterwards the QPointer is null.
    delete instance.data();
}
