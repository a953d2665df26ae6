#pragma once

#include <QString>

// The display texts that the variable resolvers take from the lookup cache; replaceable, so
// that a caller (a test) can answer them from tables of its own.
class TResolverLookups
{
public:
    virtual ~TResolverLookups() = default;

    // Short and long text of a code entry (VQ_UNIVERS).
    virtual QString GetUniversKurz(int id) = 0;
    virtual QString GetUniversBez(int id) = 0;
    // Short name of the bank of a bank code.
    virtual QString GetBankKurz(const QString& blz) = 0;
    // Short names of a user and of a staff member; empty when the id names none.
    virtual QString GetBearbeiterKurz(int id) = 0;
    virtual QString GetMitarbeiterKurz(int id) = 0;
    // Group forms 1 to 3 as numeral and as caption.
    virtual QString GetGruppenartNr(int art) = 0;
    virtual QString GetGruppenartBez(int art) = 0;
    // The caption of a status letter of a status title.
    virtual QString GetStatusBez(int titelId, const QString& status) = 0;
    // The caption of a free field by its setting name ("KITA_BEZ_FF_03").
    virtual QString GetFreiesFeldBez(const QString& key) = 0;
};

// The installed lookups, or those of the lookup cache.
TResolverLookups& resolverLookups();
// Installs the lookups (not owned); nullptr puts the lookup cache back.
void setResolverLookups(TResolverLookups* lookups);
