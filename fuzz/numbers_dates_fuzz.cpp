// Number, amount, date and time texts from outside.
#include "base/convert_error.h"
#include "base/currency.h"
#include "base/dates/date_format.h"
#include "base/dates/date_text.h"
#include "base/text/amount_text.h"
#include "base/text/string_numbers.h"
#include "base/text/string_tokens.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    vt::fuzz::setUpProcess(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = vt::fuzz::text(data, size);
    // These calls stand outside any try: they are expected to answer a bad text through their
    // result, so an exception here ends the run.
    QuyTryStrToInt64(text);
    QuyStrToIntDef(text, 0);
    QuyTryStrToFloat(text, u',');
    QuyStrToFloatDef(text, 0);
    QuyNormalizeTimeInput(text);
    QuyFormatTimeInput(text);
    Currency::fromPlainText(text);
    // The formatters run only on a text that was read as a date.
    if (const auto date = QuyTryStrToDateTime(text)) {
        QuyDateToStr(*date);
        QuyDurationToHHMM(*date);
        QuyTimeText(*date);
    }
    // The plus turns each lambda into a plain function pointer; without it every lambda has its
    // own type and the list could not be deduced.
    const auto raising = {
        +[](const QString& t) { QuyStrToCurrChecked(t); },
        +[](const QString& t) { Currency::fromDouble(QuyStrToFloatGerman(t)); },
        +[](const QString& t) { QuySemicolonTokenCurr(t, 1); },
        +[](const QString& t) { QuyTimeInputToDuration(t); },
        +[](const QString& t) { QuyYYYYMMDDToDate(t); },
        +[](const QString& t) { QuyStrToDate(t); },
    };
    for (const auto read : raising) {
        // The try sits inside the loop so that a text refused by one reader still reaches the
        // others.
        try {
            read(text);
        } catch (const QuyException&) {
            // Refused texts raise; anything else would end the run.
        }
    }
    return 0;
}
