#pragma once

#include "base/currency.h"
#include "framework/reportpages/rv_vorlage.h"

#include <QList>
#include <optional>

// The status page of the start page: the program's identity, the user, and every cash book and
// bank account the user may see with its balance and the date of its last entry. Each account
// line is a link of jump type 21 with the account id, which opens its cash book.
class Tam_rvQIVStatus : public Tam_rvVorlage
{
    Q_OBJECT

public:
    explicit Tam_rvQIVStatus(QWidget* parent = nullptr);

    // Remembers whose accounts are "own" and rebuilds the page.
    void SetBearbeiter(int id);
    int BearbeiterID() const { return bearbeiterId_; }

    void BuildHeader() override;

private:
    struct Konto
    {
        Currency betrag;
        QString datum; // of the last entry, empty without entries
        QString kurz;
        int id;
        QString art;
        std::optional<int> bearbeiter;
        int kitaId;
    };
    // Every cash book and bank account the user may see, with balance and last date.
    QList<Konto> kontenMitStand(bool alle);
    // One section of accounts of the kind ('K' or 'B'), own or of the others; left out
    // completely when it has no account.
    void addSection(const QString& title, const QList<Konto>& konten, const QString& art,
                    bool eigene);

    int bearbeiterId_ = 0;
    Currency summe_;
};
