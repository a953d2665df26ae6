#pragma once

#include "printing/templates/quy_txt_vorlage.h"

#include <QObject>
#include <QString>
#include <QStringList>

class Tam_VorlageToCxGridForm;

// Exports the first record loop of a template project to a workbook instead of printing it:
// every variable between the loop's ".BEGIN=" and ".END" lines becomes a column, every record
// the host supplies a row. The host's variable and record handlers give the values; the column
// types are found from them.
class TQuyVorlageToCxGrid : public QObject
{
    Q_OBJECT

public:
    explicit TQuyVorlageToCxGrid(QObject* owner = nullptr);
    ~TQuyVorlageToCxGrid() override;

    QChar Input_Punktbefehl = QLatin1Char('.');
    QChar Variablenzeichen = QLatin1Char('&');
    QChar Input_Spaltentrenner = QLatin1Char('#');
    bool Output_NurVariablen = false;
    TQuyTXTVorlage::TQuyVVariable OnVariable;
    TQuyTXTVorlage::TQuyVNextRecord OnNextRecord;
    TQuyTXTVorlage::TQuyVNextVorlage OnNextVorlage;
    TQuyTXTVorlage::TQuyVNextVorlage OnNextBmp;

    // Reads the project and writes the workbook; true when the output file exists afterwards.
    bool Execute(const QString& projectFile, const QString& outputFile, bool showMessages,
                 bool overwrite);
    Tam_VorlageToCxGridForm* Form() const { return form_; }

private:
    QString resolve(const QString& line);
    bool processFile(const QString& fileName);
    void processLine(const QString& line);
    void collectNames(QString line);
    void exportLoop();
    QString between(const QString& text) const;

    Tam_VorlageToCxGridForm* form_;
    QString letterPaperFolder_;
    QString projectFolder_;
    QString kennung_;
    bool firstLoop_ = true;
    QStringList names_;
    int recordNumber_ = 0;
};
