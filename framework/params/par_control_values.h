#pragma once

#include <QString>

class QObject;

// How the settings forms store a control's value as text and apply a stored text to it, by the
// control's kind: edits their text, check boxes "Ja"/"Nein", date edits the date (empty when
// none), key combo boxes the key, colour buttons and radio groups an integer, check group boxes
// "Ja"/"Nein", typed edits their text (integers read back as numbers), labels (where allowed)
// their caption. Any other kind stops with the internal error "Control <name> wird nicht
// unterstützt." of the module.
struct QuyParControlKinds
{
    QString module;
    bool labels = false;
};

QString QuyParControlValue(const QObject* control, const QuyParControlKinds& kinds);
void QuyParApplyValue(QObject* control, const QString& value, const QuyParControlKinds& kinds);

// The suffix of per-workstation settings: the upper-cased local host name.
QString QuyParClientSuffix();
