/*
 * Checks how an account number becomes text and how new numbers are drawn from a range. The
 * drawing tests rest on a database generator that moves on with a draw, so the order of calls
 * matters, and the last test sets the generator itself to start from a known number. Mode 5 is
 * compared with QuyMod11AccountNo, whose empty result marks a number without a valid check digit.
 */
#include "base/banking/check_digits.h"
#include "base/errors.h"
#include "tests/services/records_fixture.h"

using namespace vt::test;

namespace {

using PersonenkontoTest = RecordsTest;

TEST_F(PersonenkontoTest, FormatsDigitsSeparatorAndTemplate)
{
    struct Case
    {
        int mode;
        qint64 number;
        int separator;
        QString mask;
        QString expected;
    };
    // Mode 1 pads 42 to 0042 and separator 3 splits it into 00-42. Mode 0 ignores the separator it
    // is given, and each % of a mask takes the whole number.
    const Case cases[] = {
        {1, 42, 3, "", "00-42"},
        {3, 4321, 1, "", "004 321"},
        {1, 42, 0, "K-%", "K-0042"},
        {2, 42, 2, "", "00.042"},
        {4, 42, 4, "%/%", "000/0042/000/0042"},
        {0, 42, 3, "", "42"},
        {6, 123456, 1, "", "123 456"},
        {0, 123, 1, "", "123"},
    };
    for (const Case& c : cases) {
        QString text;
        ot.FormatPersonenkonto(c.mode, c.number, text, c.separator, c.mask);
        EXPECT_EQ(text, c.expected) << c.mode << " " << c.number;
    }
    QString text;
    ot.FormatPersonenkonto(5, 1000, text, 2, "");
    EXPECT_EQ(text, QuyMod11AccountNo(1000).insert(4, '.'));
}

TEST_F(PersonenkontoTest, DrawsFromTheRangeAndFailsBeyondIt)
{
    QString konto;
    ot.NewPersonenkonto(1, "", konto, 0, 2000, 1000);
    EXPECT_EQ(konto, "1000");
    ot.NewPersonenkonto(1, "", konto, 0, 2000, 1000);
    EXPECT_EQ(konto, "1001");
    EXPECT_THROW(ot.NewPersonenkonto(1, "", konto, 0, 0, 0), QuyException);
}

TEST_F(PersonenkontoTest, ModeFiveSkipsInvalidCheckDigitsWithinTheRange)
{
    // The first number from 1 whose check digit is invalid, and the range ending just there.
    qint64 invalid = 1;
    while (!QuyMod11AccountNo(invalid).isEmpty())
        ++invalid;
    QString konto;
    // One below the invalid number, so the next draw lands on it.
    db.execute(QString("SET GENERATOR VQ_AUTOBVAKTENZ TO %1").arg(invalid - 1));
    ot.NewPersonenkonto(5, "", konto, 0, 100000, 0);
    EXPECT_FALSE(konto.isEmpty());
    EXPECT_NE(konto, QuyMod11AccountNo(invalid));

    // Set back because the first draw moved the generator; the range now ends at the number to
    // skip, so none is left.
    db.execute(QString("SET GENERATOR VQ_AUTOBVAKTENZ TO %1").arg(invalid - 1));
    EXPECT_THROW(ot.NewPersonenkonto(5, "", konto, 0, int(invalid), 0), QuyException);
}

} // namespace
