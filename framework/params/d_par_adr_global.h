#pragma once

#include "base/dates/date_time.h"
#include "framework/params/d_par_form.h"

// Base of the per-user settings dialogs (VQ_ADR_PAR): "ED_" + setting and "CLIENT_" + setting as
// in the program-wide dialogs, and "XX_" + setting for values kept scrambled with the setting's
// name (a peer format, not a protection: the decoded value is never logged, shown or copied).
// User 0 edits the settings without user.
class Td_ParAdrGlobal : public Td_ParForm
{
    Q_OBJECT

public:
    explicit Td_ParAdrGlobal(QWidget* owner = nullptr);
    ~Td_ParAdrGlobal() override;

    virtual void Speichern();
    virtual void InitControls() {}
    virtual void AfterLaden() {}
    virtual void AfterSpeichern() {}
    // For the last user: reads the values, shows the form and closes it again; true.
    virtual bool Initialisieren();

    // Edits the user's settings modally (0: those without user); the caption names the user.
    // True when closed with "Speichern".
    bool Bearbeiten(const QString& caption, int userId);
    void Laden();

    int UserId() const { return userId_; }

protected:
    void ZymFormCreate() override;

private:
    void apply(const QString& name, const QString& value);
    void store(const QString& name, const QString& value);

    int userId_ = 0;
    TDateTime validFrom_;
};
