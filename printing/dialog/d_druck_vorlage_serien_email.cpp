// The serial e-mail run of the print dialog: one mail with its own PDF per recipient row of msm,
// the checks before each send, and the log of what went out.

#include "base/dates/calendar.h"
#include "base/dates/date_format.h"
#include "base/dates/date_text.h"
#include "base/dates/program_date.h"
#include "base/db/db_exec.h"
#include "base/file_utils.h"
#include "base/internal_error.h"
#include "base/message_boxes.h"
#include "base/text/delphi_format.h"
#include "base/text/file_name_text.h"
#include "base/text/string_charsets.h"
#include "base/text/string_utils.h"
#include "database/datenbank.h"
#include "framework/forms/form_sl.h"
#include "framework/forms/quy_tacho.h"
#include "printing/dialog/d_druck_vorlage.h"
#include "printing/mail/dm_email_senden.h"
#include "services/cache/dm_fast.h"
#include "services/dm_par.h"
#include "services/dm_recht.h"

#include <QFile>

namespace {

constexpr int kRechtSerienEmail = 107;
// The width of the subject columns of the mail log.
constexpr int kBetreffLaenge = 255;

// The checks of a mail that come before its PDF; false with the reason in the record's Meldung.
bool mailVersendbar(TSerienMailRecord& record)
{
    // Stores the reason and yields false in one expression, so the first failing check ends the
    // function and its text is the one the protocol shows.
    const auto fehler = [&record](const QString& meldung) {
        record.Meldung = meldung;
        return false;
    };
    if (dmPAR()->GetBool(QStringLiteral("SMTPALSMAPI"), false) ||
        !dmRecht()->HasRecht(kRechtSerienEmail))
        return fehler(QStringLiteral("SMTP wurde in Optionen nicht erlaubt."));
    if (!QuyIsEmailAddress(record.AbsenderEmail))
        return fehler(QStringLiteral("Falsche Absender E-Mailadresse: ") + record.AbsenderEmail);
    if (QuyIsBlank(record.AbsenderName))
        return fehler(QStringLiteral("Absender nicht zugewiesen."));
    if (record.AdrID == 0)
        return fehler(QStringLiteral("Empfänger nicht zugewiesen."));
    if (!QuyIsEmailAddress(record.EmpfaengerEmail))
        return fehler(QStringLiteral("Falsche Empfänger E-Mailadresse: ") + record.EmpfaengerEmail);
    if (!record.BCC.isEmpty() && !QuyIsEmailAddress(record.BCC))
        return fehler(QStringLiteral("Falsche BCC E-Mailadresse: ") + record.BCC);
    if (QuyIsBlank(record.Betreff))
        return fehler(QStringLiteral("Die E-Mail hat kein Subject."));
    if (QuyIsBlank(record.Inhalt))
        return fehler(QStringLiteral("Die E-Mail hat keinen Inhalt."));
    // AlreadySent has to run before this check, as it fills GesendetAm from the mail log; a value
    // of 0 counts as not sent yet.
    if (record.GesendetAm.value() > 0)
        return fehler(QStringLiteral("Diese E-Mail wurde bereits am ") +
                      QuyDateToStr(record.GesendetAm) + QStringLiteral(" an ") +
                      record.EmpfaengerName + u' ' + record.EmpfaengerEmail +
                      QStringLiteral(" gesendet. ") + record.Betreff);
    return true;
}

} // namespace

// Walks msm once and takes each row through preparing, naming the PDF, looking up the log,
// printing and sending. A failed row becomes a protocol line and does not stop the run, whereas an
// exception ends it after finish. Returns the number of mails sent, or 0 when BeforeSerienEmail
// does not answer 1.
int Td_DruckVorlage::SendSerienEmail()
{
    BeforePrintRun();
    TSerienMailRecord record;
    if (BeforeSerienEmail(record) != 1)
        return 0;
    QuyCheckDatePositive(QStringLiteral("dDruckVorlage"), record.Datum);

    Td_FormSL& protocol = *d_FormSL();
    protocol.Clear();
    tacho_SerienEmail->StartRun(QStringLiteral("Serien E-Mail"), msm.recordCount(), true);
    int gesendet = 0;
    int mailId = 0;
    // What was logged stays logged, also when a later row fails or the user cancels.
    const auto finish = [this] {
        tacho_SerienEmail->Finish(false);
        Tr.commitRetaining();
    };
    try {
        // Cancelling is looked at between rows, so a mail already begun is still finished and
        // counted.
        for (msm.first(); !msm.eof() && !tacho_SerienEmail->Cancelled(); msm.next()) {
            // One record serves the whole run, so these fields are emptied first: a value that
            // PrepareSerienEmail leaves alone would otherwise still be the previous recipient's.
            // Other fields carry over from row to row unless they are set again.
            record.KindID = 0;
            record.AdrID = 0;
            record.EmpfaengerEmail.clear();
            record.GesendetAm = TDateTime();
            PrepareSerienEmail(record);
            record.PDFDatei = serienMailPdfName(record);
            AlreadySent(record);
            // No PDF for a mail that went out before or would fail its checks anyway.
            if (mailVersendbar(record))
                PrintToPDFFile(record);
            // CheckAndSendMail repeats the checks, so a row whose PDF was skipped above ends here
            // as a failure with its reason.
            if (CheckAndSendMail(record)) {
                // Archived mails with Versandart 0 enter the log; others are counted as sent but
                // not logged here.
                if (record.Archivieren && record.Versandart == 0)
                    logSerienMail(record, mailId);
                // Without archiving the PDF is a temporary file from serienMailPdfName and is no
                // longer needed once the mail is out.
                if (!record.Archivieren)
                    QFile::remove(record.PDFDatei);
                ++gesendet;
            } else {
                protocol.AddLine(QStringLiteral("Die Email an ") + record.EmpfaengerName + u' ' +
                                 record.EmpfaengerEmail +
                                 QStringLiteral(" wurde nicht versandt. ") + record.Meldung);
            }
            tacho_SerienEmail->Step();
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();

    const QString anzahl = QuyFormat(QStringLiteral("Es wurden %d E-Mails versandt."), {gesendet});
    // The protocol gets a line per failed row, so without lines a plain box is enough. With 5 rows
    // and 1 failure it shows that row's reason, followed by the count of 4.
    if (protocol.LineCount() == 0) {
        QuyInfoBox(anzahl);
    } else {
        protocol.AddSingleLine();
        protocol.AddLine(anzahl);
        protocol.AddDoubleLine();
        protocol.ShowModalProtocol(QStringLiteral("Serien E-Mail"));
    }
    // Gets the record as the last processed row left it, or as BeforeSerienEmail left it when no
    // row was processed.
    AfterSerienEmail(record);
    return gesendet;
}

// An archived mail gets a path below ArchivPfad made of year, formatted KitaID, subfolder and file
// name; one dated in 2024 lands under 2024/. The parts of the file name are joined first and pass
// through QuyToSafeName together, while the folder separators stay outside it.
QString Td_DruckVorlage::serienMailPdfName(const TSerienMailRecord& record) const
{
    if (!record.Archivieren)
        return QuyNewTempFile(QStringLiteral(".pdf"));
    return QuyIncludeBackslash(record.ArchivPfad) + QString::number(QuyYearOf(record.Datum)) +
           u'/' + dmFast()->FormatKitaId(record.KitaID) + u'/' + record.ArchivUnterordner + u'/' +
           QuyToSafeName(record.NameAnfang + u'_' +
                         QuyDateToYMDSep(QStringLiteral("_"), record.Datum) + u'_' +
                         record.EmpfaengerName + u'_' + record.NameZusatz) +
           QStringLiteral(".pdf");
}

// Finds when this subject and MailArt last went to the address: in VQ_MAILK for a KindID, in
// VQ_MAILX without one, the same split logSerienMail writes. The KindID is part of the search, so
// a mail about one does not block a mail about another to the same address.
void Td_DruckVorlage::AlreadySent(TSerienMailRecord& record)
{
    // Cut like the stored subject: one of 300 characters is logged with 255, and comparing the
    // full text would never match it.
    const QString betreff = record.Betreff.left(kBetreffLaenge);
    if (record.KindID != 0) {
        QuyExecSQL(qu2,
                   QStringLiteral("SELECT MAX(M.GESENDET_AM) FROM VQ_MAILK K JOIN VQ_MAIL M ON "
                                  "M.ID = K.MAIL_ID WHERE K.KIND_ID = :KIND_ID AND K.ADR_ID = "
                                  ":ADR_ID AND M.ART = :ART AND K.BETRIFFT = :BETRIFFT"),
                   {{"KIND_ID", record.KindID},
                    {"ADR_ID", record.AdrID},
                    {"ART", int(record.MailArt)},
                    {"BETRIFFT", betreff}});
    } else {
        QuyExecSQL(qu2,
                   QStringLiteral("SELECT MAX(M.GESENDET_AM) FROM VQ_MAILX X JOIN VQ_MAIL M ON "
                                  "M.ID = X.MAIL_ID WHERE X.ADR_ID = :ADR_ID AND M.ART = :ART "
                                  "AND X.BETRIFFT = :BETRIFFT"),
                   {{"ADR_ID", record.AdrID}, {"ART", int(record.MailArt)}, {"BETRIFFT", betreff}});
    }
    // MAX returns one row even when nothing matches, with null in it, so the null test is what
    // tells an unsent mail.
    record.GesendetAm =
        qu2.eof() || qu2.field(0).isNull() ? TDateTime() : qu2.field(0).asDateTime();
    qu2.close();
}

bool Td_DruckVorlage::CheckAndSendMail(TSerienMailRecord& record)
{
    if (!mailVersendbar(record))
        return false;
    if (record.PDFDatei.isEmpty() || !QFile::exists(record.PDFDatei)) {
        record.Meldung = QStringLiteral("PDF-Datei nicht zugewiesen. ") + record.PDFDatei;
        return false;
    }
    // SendSerienMail reports success as 0. A std::exception becomes a Meldung, so the run goes on
    // with the next recipient instead of leaving the loop in SendSerienEmail.
    try {
        return TdmEmailSenden::SendSerienMail(record) == 0;
    } catch (const std::exception&) {
        record.Meldung =
            QStringLiteral("Fehler beim Versand der E-Mail an ") + record.EmpfaengerEmail;
        return false;
    }
}

// Writes one VQ_MAIL header per run, when mailId is still 0, and one detail row per mail. The
// header takes its list subject, text and time from the first mail logged, so the GESENDET_AM that
// AlreadySent reads is shared by the details under it.
void Td_DruckVorlage::logSerienMail(const TSerienMailRecord& record, int& mailId)
{
    const TDateTime jetzt = QuySystemNow();
    if (mailId == 0) {
        mailId = Datenbank()->NextId(QStringLiteral("VQ_MAIL"), 1);
        QuyExecSQL(qu2,
                   QStringLiteral("INSERT INTO VQ_MAIL (ID, ADRGRP_ID, BETRIFFT, INHALT, "
                                  "ERSTELLT_AM, GESENDET_AM, ERSTELLT_VON, ABSENDER_ID, ART, "
                                  "NURFUERKITA_ID) VALUES (:ID, 0, :BETRIFFT, :INHALT, :JETZT, "
                                  ":JETZT, :VON, :ABSENDER_ID, :ART, :KITA_ID)"),
                   {{"ID", mailId},
                    {"BETRIFFT", record.ListeBetreff.left(kBetreffLaenge)},
                    {"INHALT", record.ListeInhalt},
                    {"JETZT", jetzt},
                    {"VON", Datenbank()->BearbeiterID},
                    {"ABSENDER_ID", record.AbsenderID},
                    {"ART", int(record.MailArt)},
                    {"KITA_ID", record.KitaID}});
    }
    // ANHANG1 keeps the path of the archived PDF, which SendSerienEmail leaves in place for logged
    // mails.
    const QuySqlParams werte = {{"MAIL_ID", mailId},
                                {"KIND_ID", record.KindID},
                                {"ADR_ID", record.AdrID},
                                {"EMAIL", record.EmpfaengerEmail},
                                {"BETRIFFT", record.Betreff.left(kBetreffLaenge)},
                                {"INHALT", record.Inhalt},
                                {"ANHANG1", record.PDFDatei}};
    if (record.KindID != 0)
        QuyExecSQL(
            qu2,
            QStringLiteral("INSERT INTO VQ_MAILK (MAIL_ID, KIND_ID, ADR_ID, EMAIL, BETRIFFT, "
                           "INHALT, ANHANG1) VALUES (:MAIL_ID, :KIND_ID, :ADR_ID, :EMAIL, "
                           ":BETRIFFT, :INHALT, :ANHANG1)"),
            werte);
    else
        QuyExecSQL(qu2,
                   QStringLiteral("INSERT INTO VQ_MAILX (MAIL_ID, ADR_ID, EMAIL, BETRIFFT, "
                                  "INHALT, ANHANG1) VALUES (:MAIL_ID, :ADR_ID, :EMAIL, "
                                  ":BETRIFFT, :INHALT, :ANHANG1)"),
                   werte);
}
