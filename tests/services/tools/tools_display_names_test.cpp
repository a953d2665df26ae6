/*
 * Runs three ways of displaying an address over the same table of inputs. Kinds 1 and 2 lead with
 * the person's name, and the other kinds differ from function to function.
 */
#include "services/tools/tools_display_names.h"

#include <gtest/gtest.h>

TEST(ToolsDisplayNames, NamesByAddressKind)
{
    struct Case
    {
        const char* kurz;
        const char* name;
        const char* vorname;
        const char* art;
        const char* mitEB;
        const char* mitArt;
        const char* nameOderKurz;
    };
    // A missing name or first name is dropped together with the comma, and without both the short
    // name steps in. The kind is trimmed, so " 2 " works like "2". For kind K the first function
    // shows the name without a suffix, while the other two use the short name.
    const Case cases[] = {
        {"MUELLER", "Müller", "Anna", "1", "Müller, Anna (1.EB)", "Müller, Anna (1.EB)",
         "Müller, Anna"},
        {"MUELLER", "Müller", "", " 2 ", "Müller (2.EB)", "Müller (2.EB)", "Müller"},
        {"MUELLER", "", "Anna", "1", "Anna (1.EB)", "Anna (1.EB)", "Anna"},
        {"Kita Sonne", "", "", "1", "Kita Sonne (1.EB)", "Kita Sonne (1.EB)", "Kita Sonne"},
        {"Kita Sonne", "Sonne", "", "K", "Sonne", "Kita Sonne (K)", "Kita Sonne"},
        {"Amt", "Meier", "Jo", "", "Meier, Jo", "Amt ()", "Amt"},
    };
    for (const Case& c : cases) {
        // The table holds UTF-8 texts with umlauts, which have to be decoded as such.
        const QString kurz = QString::fromUtf8(c.kurz);
        const QString name = QString::fromUtf8(c.name);
        const QString vorname = QString::fromUtf8(c.vorname);
        const QString art = QString::fromUtf8(c.art);
        EXPECT_EQ(AdrAnzeigeMitEB(kurz, name, vorname, art), QString::fromUtf8(c.mitEB));
        EXPECT_EQ(AdrAnzeigeMitArt(kurz, name, vorname, art), QString::fromUtf8(c.mitArt));
        EXPECT_EQ(AdrAnzeigeNameOderKurz(kurz, name, vorname, art),
                  QString::fromUtf8(c.nameOderKurz));
    }
}
