/*
 * Tests the SEPA country list and the BIC checks built around it. The syntax code judges a BIC by
 * itself, the IBAN variant excuses a missing BIC for German accounts, and the full check compares
 * both countries and returns the user's message. The tables of cases fix which finding wins and
 * how blanks are treated at each level.
 */
#include "base/banking/bic.h"
#include "base/banking/sepa_countries.h"

#include <QSet>
#include <gtest/gtest.h>

TEST(BicCheck, SepaCountryCodesAreDistinctTwoLetterCodes)
{
    QSet<QString> codes;
    for (const TSEPA_Laender_Record& land : SEPALaender()) {
        const QString code = QString::fromUtf16(land.LaenderCode);
        EXPECT_EQ(code.size(), 2) << code.toStdString();
        EXPECT_EQ(code, code.toUpper()) << code.toStdString();
        codes.insert(code);
    }
    // A set drops duplicates, so equal sizes prove that no code is listed twice.
    EXPECT_EQ(codes.size(), qsizetype(SEPALaender().size()));
    EXPECT_TRUE(IsSEPALaenderCode(QStringLiteral("DE")));
    EXPECT_FALSE(IsSEPALaenderCode(QStringLiteral("de")));
    EXPECT_FALSE(IsSEPALaenderCode(QStringLiteral("US")));
}

TEST(BicCheck, SyntaxCodes)
{
    struct Case
    {
        const char* bic;
        int code;
    };
    // Code 0 is accepted, 1 means blank, 2 a length other than 8 or 11, and 3 covers both a
    // country outside SEPA and lower-case letters. Outer blanks are ignored.
    const Case cases[] = {
        {"COBADEFFXXX", 0}, {"COBADEFF", 0},  {" COBADEFF ", 0},   {"CHASUS33XXX", 3},
        {"COBAdeFFXXX", 3}, {"COBADEFFX", 2}, {"COBADEFFXXXX", 2}, {"", 1},
        {"   ", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BICSyntaxCode(QString::fromLatin1(c.bic)), c.code) << c.bic;
}

TEST(BicCheck, GermanIbanNeedsNoBicButABlankBicIsNotEmpty)
{
    const QString german = QStringLiteral("DE89370400440532013000");
    EXPECT_EQ(BICSyntaxCodeForIBAN(QString(), german), 0);
    // The exemption needs a truly empty BIC; a single blank goes through the normal syntax check
    // and yields 1.
    EXPECT_EQ(BICSyntaxCodeForIBAN(QStringLiteral(" "), german), 1);
    EXPECT_EQ(BICSyntaxCodeForIBAN(QString(), QStringLiteral("AT611904300234573201")), 1);
    // A BIC that is given is checked even if the German IBAN could do without it.
    EXPECT_EQ(BICSyntaxCodeForIBAN(QStringLiteral("CHASUS33XXX"), german), 3);
}

TEST(BicCheck, BicAgainstIban)
{
    const QString german = QStringLiteral("DE89370400440532013000");
    struct Case
    {
        QString bic;
        QString iban;
        bool withoutBicForGerman;
        bool ok;
        QString message;
    };
    // Unlike the syntax code, this check wants 11 characters, so COBADEFF fails here, and it
    // counts blanks as empty. The flag excuses a missing BIC for German IBANs only. In the last
    // case both countries agree, yet US is refused as not being in SEPA.
    const Case cases[] = {
        {QStringLiteral("COBADEFFXXX"), german, false, true, QString()},
        {QString(), german, true, true, QString()},
        {QStringLiteral("  "), german, true, true, QString()},
        {QString(), german, false, false, QStringLiteral("BIC fehlt")},
        {QString(), QStringLiteral("AT611904300234573201"), true, false,
         QStringLiteral("BIC fehlt")},
        {QStringLiteral("COBADEFF"), german, false, false,
         QStringLiteral("Der BIC COBADEFF muss 11 Stellen lang sein.")},
        {QStringLiteral("BKAUATWWXXX"), german, false, false,
         QStringLiteral("Der BIC-Ländercode AT unterscheidet sich vom IBAN-Ländercode DE.")},
        {QStringLiteral("CHASUS33XXX"), QStringLiteral("US12345"), false, false,
         QStringLiteral("Der BIC CHASUS33XXX enthält einen falschen Ländercode: \"US\".")},
    };
    for (const Case& c : cases) {
        // Starting with old text shows that the check clears the message on success too.
        QString message = QStringLiteral("stale");
        EXPECT_EQ(CheckBICAgainstIBAN(c.bic, c.iban, c.withoutBicForGerman, message), c.ok)
            << c.bic.toStdString();
        EXPECT_EQ(message, c.message) << c.bic.toStdString();
    }
}
