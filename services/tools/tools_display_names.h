#pragma once

#include <QString>

// Display names of addresses. The name is "surname, first name" (an empty part left out), or
// the short name when both are empty. Address kinds "1" and "2" are the first and second
// person with parental authority; the kind is compared trimmed.

// The name, with " (1.EB)" or " (2.EB)" for kinds "1" and "2".
QString AdrAnzeigeMitEB(const QString& kurz, const QString& name, const QString& vorname,
                        const QString& art);
// Kinds "1" and "2" as AdrAnzeigeMitEB; any other kind the short name and the kind in brackets.
QString AdrAnzeigeMitArt(const QString& kurz, const QString& name, const QString& vorname,
                         const QString& art);
// The name for kinds "1" and "2"; the short name for any other kind.
QString AdrAnzeigeNameOderKurz(const QString& kurz, const QString& name, const QString& vorname,
                               const QString& art);
