/*
 * Builds display names for addresses from three shared helpers: personName joins the name or falls
 * back to the short name, parentNumber turns the kind into 1, 2 or 0, and withParentMark appends
 * the mark. The public functions differ in what they show for a kind that gives 0.
 */
#include "services/tools/tools_display_names.h"

#include "base/text/string_join.h"

namespace {

QString personName(const QString& kurz, const QString& name, const QString& vorname)
{
    const QString joined = QuyJoinComma(name, vorname);
    return joined.isEmpty() ? kurz : joined;
}

// 1 or 2 for the persons with parental authority, 0 for any other kind.
int parentNumber(const QString& art)
{
    const QString kind = art.trimmed();
    if (kind == QLatin1String("1"))
        return 1;
    if (kind == QLatin1String("2"))
        return 2;
    return 0;
}

// For parent 2, "Name, Vorname" becomes "Name, Vorname (2.EB)". The number is filled in before
// joining, so a "%1" within a name stays untouched.
QString withParentMark(const QString& personName, int parent)
{
    return personName + QStringLiteral(" (%1.EB)").arg(parent);
}

} // namespace

QString AdrAnzeigeMitEB(const QString& kurz, const QString& name, const QString& vorname,
                        const QString& art)
{
    const QString person = personName(kurz, name, vorname);
    const int parent = parentNumber(art);
    return parent ? withParentMark(person, parent) : person;
}

QString AdrAnzeigeMitArt(const QString& kurz, const QString& name, const QString& vorname,
                         const QString& art)
{
    const int parent = parentNumber(art);
    if (parent)
        return withParentMark(personName(kurz, name, vorname), parent);
    // The kind is shown untrimmed here, and an empty one gives empty brackets.
    return kurz + QStringLiteral(" (") + art + QLatin1Char(')');
}

QString AdrAnzeigeNameOderKurz(const QString& kurz, const QString& name, const QString& vorname,
                               const QString& art)
{
    return parentNumber(art) ? personName(kurz, name, vorname) : kurz;
}
