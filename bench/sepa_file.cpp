// Builds a direct-debit file of N payments with the SEPA writer and saves it, the writer's side
// of the sepa_file ratio:
//   bench_sepa_file FILE N
#include "base/dates/date_time.h"
#include "payments/sepa/zym_sepa.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program name counts as the first argument, so two real ones make three.
    if (args.size() != 3) {
        std::fprintf(stderr, "bench_sepa_file FILE N\n");
        return 2;
    }
    // toInt gives 0 for text that is no number; the loop is then skipped and SaveToFile still
    // runs.
    const int count = args[2].toInt();
    TZymSEPA sepa;
    sepa.SetAbsender(QStringLiteral("Kita Sonnenschein e.V."));
    sepa.SetIBAN(QStringLiteral("DE89370400440532013000"));
    sepa.SetBIC(QStringLiteral("COBADEFFXXX"));
    sepa.SetGlaeubigerID(QStringLiteral("DE98ZZZ09999999999"));
    const TDateTime mandat = TDateTime::encodeDate(2024, 3, 1);
    // Name, purpose, mandate reference and amount change with i, so no two payments are equal; the
    // raw amount of the first is 1234501. Account, bank and mandate date stay the same for all.
    for (int i = 1; i <= count; ++i) {
        const QString n = QString::number(i);
        sepa.AddFolgelastschrift(QStringLiteral("Müller & Söhne ") + n,
                                 QStringLiteral("BYLADEM1001"), Currency::fromRaw(1234500 + i),
                                 QStringLiteral("DE02120300000000202051"),
                                 QStringLiteral("Beitrag 12/26 für Kind ") + n,
                                 QStringLiteral("M-") + n, mandat, QStringLiteral("EUR"));
    }
    sepa.SaveToFile(args[1]);
    return 0;
}
