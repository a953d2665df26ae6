#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

class Walk;

// The road a new user walks through the cash book, as the walk's steps: part 1 from the first
// start to the restore, which ends the program; part 2 on the restored database; part 3 on it
// again with "/Demodaten", installing demo data from the start page. The walk's
// settings come from the environment the script gives the program:
//   VT_WALK_PART       1, 2 or 3
//   VT_WALK_DATABASE   the database file the connection file names
//   VT_WALK_DAY        the program's pinned day, dd.MM.yyyy
//   VT_WALK_CSV        the bank CSV file of the CSV import
//   VT_WALK_CAMT       the camt.052 file the walk packs for the camt.052 import; the walk's
//                      account gets the IBAN of its report
//   VT_WALK_WORK       the temporary folder for the walk's own files (the ZIP, the PDF)
class Road
{
public:
    Road();
    void part1(Walk& walk);
    void part2(Walk& walk);
    void part3(Walk& walk);
    int part() const { return part_; }

private:
    // The first column of the first row in the program's database; a failing statement is the
    // fault of the check that asked.
    QString scalar(const QString& sql) const;
    // An empty text when the query gives expected, else what it gave.
    QString expect(const QString& sql, const QString& expected) const;

    QString pdfFile() const;
    // "Zeitraum Liste drucken" of the cash book shown, through the preview into the PDF file.
    void printToPdf(Walk& walk, const QString& pdf);
    // Empty when the PDF file opens and holds every text wanted, else why not.
    static QString pdfFault(const QString& file, const QStringList& wanted);
    // "Demodaten" on the start page, the walk's scenario chosen, "Installieren" up to its question.
    void openDemoDialog(Walk& walk);
    // The entries the CSV import makes of csv_, or why they cannot be counted.
    QString csvCount() const;
    // The import dialog run once for the file in the format whose item text holds format.
    void importFile(Walk& walk, const QString& format, const QString& file, const QString& from,
                    const QString& shot);
    // Whether the browser's footer sums equal SUM(BETRAG) of the rows it shows; empty when so.
    QString footerFault() const;

    void firstStart(Walk& walk);
    void startPage(Walk& walk);
    void newAccount(Walk& walk);
    void openCashBook(Walk& walk);
    void csvImport(Walk& walk);
    void camtImport(Walk& walk);
    void newEntry(Walk& walk);
    void printList(Walk& walk);
    void backup(Walk& walk);
    void deleteEntry(Walk& walk);
    void restore(Walk& walk);
    void restart(Walk& walk);
    void demoData(Walk& walk);

    int part_;
    QString database_;
    QString day_;
    QString csv_;
    QString camt_;
    QString work_;
    // The IBAN of the walk's account: the camt.052 report's own account.
    QString iban_;
    QDateTime firstBackup_;
};
