#include "cashbook/prints/qiv_code_liste_druck.h"

#include "base/dates/calendar.h"
#include "base/dates/program_date.h"
#include "framework/forms/form_instance.h"
#include "framework/report/report_canvas.h"
#include "framework/report/report_routines.h"
#include "services/resolvers/dm_get_qiv.h"

#include <QProgressBar>

TQivCodeListeDruck::TQivCodeListeDruck(const Art& art, QWidget* owner)
    : Td_DruckVorlage(owner), art_(art)
{
}

bool TQivCodeListeDruck::DruckeListe(fb::AbstractDataSet* dataSet, const QString& caption)
{
    setWindowTitle(caption);
    dataSet_ = dataSet;
    if (dataSet_)
        dataSet_->disableControls();
    const auto release = [this] {
        if (dataSet_)
            dataSet_->enableControls();
        dataSet_ = nullptr;
    };
    try {
        const bool ok = ExecuteSimple(art_.pfad, QString());
        release();
        return ok;
    } catch (...) {
        release();
        throw;
    }
}

void TQivCodeListeDruck::BeforePrintRun()
{
    Td_DruckVorlage::BeforePrintRun();
    const int jahr = QuyYearOf(QuySystemDate());
    diesesJahr_ = TDateTime::encodeDate(jahr, 1, 1);
    anderesJahr_ = TDateTime::encodeDate(jahr + art_.jahrVersatz, 1, 1);
    SetPDFDateiname(windowTitle());
}

int TQivCodeListeDruck::currentId() const
{
    return dataSet_ && dataSet_->active() && !dataSet_->isEmpty()
               ? dataSet_->fieldByName(QStringLiteral("ID")).asInteger()
               : 0;
}

void TQivCodeListeDruck::GetTabellenVariable(ReportCanvas* writer, const QString& name,
                                             QString& value, const QString& feld,
                                             const QString& tabelle)
{
    Td_DruckVorlage::GetTabellenVariable(writer, name, value, feld, tabelle);
    if (tabelle == art_.zeilenTabelle) {
        const bool mehrzeilig = feld == QLatin1String("BEZ_MEHRZEILIG");
        const bool zweizeilig = feld == QLatin1String("BEZ_MEHRZEILIG_2");
        if (mehrzeilig || zweizeilig) {
            QString bez;
            (dmGetQIV()->*art_.resolver)(currentId(), QStringLiteral("BEZ"), bez, QString(), false);
            value.clear();
            if (writer)
                QuyRPPrintMemoInTab(writer, bez, writer->currentTab() + 1, zweizeilig ? 2 : 0);
        } else {
            (dmGetQIV()->*art_.resolver)(currentId(), feld, value, name, NameBeiUnbekannt);
        }
    } else if (tabelle == art_.kopfTabelle) {
        if (feld == QLatin1String("CAPTION"))
            value = windowTitle();
        else if (feld == QLatin1String("DIESESJAHR"))
            value = QString::number(QuyYearOf(diesesJahr_));
        else if (feld == art_.jahrFeld)
            value = QString::number(QuyYearOf(anderesJahr_));
    }
}

void TQivCodeListeDruck::NextRecord(ReportCanvas* writer, const QString& kennung, bool& ende,
                                    bool first)
{
    Td_DruckVorlage::NextRecord(writer, kennung, ende, first);
    if (kennung != art_.schleife || !dataSet_)
        return;
    if (first) {
        dataSet_->first();
        anzahl_ = dataSet_->recordCount();
        zaehler_ = 1;
        tacho->setMaximum(anzahl_ + 1);
    } else {
        dataSet_->next();
        ++zaehler_;
    }
    ende = zaehler_ >= anzahl_;
}

Tam_qivKategorienVorlage::Tam_qivKategorienVorlage(QWidget* owner)
    : TQivCodeListeDruck({QStringLiteral("Qiv_Kategorien"), QStringLiteral("QIVKAT"),
                          QStringLiteral("BUDGET"), QStringLiteral("QIVKAT_TABELLENANFANG"),
                          QStringLiteral("NAECHSTESJAHR"), 1, &TdmGetQIV::GetKategorieVariable},
                         owner)
{
    setObjectName(QStringLiteral("am_qivKategorienVorlage"));
}

Tam_qivKostenstellenVorlage::Tam_qivKostenstellenVorlage(QWidget* owner)
    : TQivCodeListeDruck({QStringLiteral("Qiv_Kostenstellen"), QStringLiteral("QIVKST"),
                          QStringLiteral("UMSATZ"), QStringLiteral("QIVKST_TABELLENANFANG"),
                          QStringLiteral("VORJAHR"), -1, &TdmGetQIV::GetKostenstelleVariable},
                         owner)
{
    setObjectName(QStringLiteral("am_qivKostenstellenVorlage"));
}

Tam_qivKategorienVorlage* am_qivKategorienVorlage()
{
    static TQuyInstance<Tam_qivKategorienVorlage> instance;
    return instance.Get();
}

Tam_qivKostenstellenVorlage* am_qivKostenstellenVorlage()
{
    static TQuyInstance<Tam_qivKostenstellenVorlage> instance;
    return instance.Get();
}
