#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// What one bank import did with the turnovers of a file: how many it took, how many it left out as
// already booked, and which it skipped for what reason. Told to the user in one box at the end.
class TQivImportBericht
{
public:
    void Clear();
    void Uebernommen() { ++uebernommen_; }
    void Doppelt() { ++doppelt_; }
    // One turnover skipped for the reason, a phrase such as "ohne Betrag".
    void Uebersprungen(const QString& grund);
    // A remark of its own line, once however often it is given.
    void Hinweis(const QString& text);

    int uebernommen() const { return uebernommen_; }
    int doppelt() const { return doppelt_; }
    int uebersprungen() const;

    // The box text for the file: counts first, then the reasons, then the remarks.
    QString Text(const QString& datei) const;

private:
    int uebernommen_ = 0;
    int doppelt_ = 0;
    // Reasons in the order they first came up, with their counts.
    QList<QPair<QString, int>> gruende_;
    QStringList hinweise_;
};
