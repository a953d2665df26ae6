/*
 * Runs a template project without printing it and gathers the first record loop as a table.
 * Execute goes through the project's lines, each naming a template file; processLine follows the
 * loop's begin and end commands and collects the variable names between them. At the end command
 * exportLoop asks the host for records and fills the form, which Execute finally types and writes.
 * kennung_ is non-empty exactly while a loop is being collected, and it carries over from one file
 * to the next.
 */
#include "printing/xlsx/quy_vorlage_to_cx_grid.h"

#include "base/file_messages.h"
#include "base/message_boxes.h"
#include "base/text/file_name_text.h"
#include "base/text/string_utils.h"
#include "printing/templates/template_files.h"
#include "printing/xlsx/am_vorlage_to_cx_grid_form.h"

#include <QFile>

// The form has no parent, so the destructor has to delete it.
TQuyVorlageToCxGrid::TQuyVorlageToCxGrid(QObject* owner)
    : QObject(owner), form_(new Tam_VorlageToCxGridForm)
{
    form_->EnsureCreated();
}

TQuyVorlageToCxGrid::~TQuyVorlageToCxGrid()
{
    delete form_;
}

bool TQuyVorlageToCxGrid::Execute(const QString& projectFile, const QString& outputFile,
                                  bool showMessages, bool overwrite)
{
    // All state of an earlier run goes first, so one object can export several projects in turn.
    kennung_.clear();
    firstLoop_ = true;
    recordNumber_ = 0;
    names_.clear();
    form_->Clear();
    if (!QuyFileExistsMsg(projectFile, showMessages))
        return false;
    // The question comes up only for an existing file that may not be overwritten unasked; a
    // refusal ends the run before any template is read.
    if (QFile::exists(outputFile) && !overwrite && !QuyConfirmOverwrite(outputFile))
        return false;
    letterPaperFolder_ = QuyParentFolder(projectFile) + QStringLiteral("Briefpapier/");
    projectFolder_ = QuyFilePath(projectFile);
    for (const QString& line : QuyReadTemplateLines(projectFile)) {
        if (line.trimmed().isEmpty())
            continue;
        if (!processFile(resolve(line.trimmed())))
            return false;
    }
    form_->BuildTyped();
    form_->Export(outputFile);
    const bool written = QFile::exists(outputFile);
    if (written && showMessages)
        QuyFileCreatedMsg(outputFile);
    return written;
}

// A host handler takes over completely: it receives the line, may replace it, and no folder is
// searched. Otherwise the letter-paper folder goes before the project folder, and an empty result
// makes processFile fail.
QString TQuyVorlageToCxGrid::resolve(const QString& line)
{
    if (OnNextVorlage) {
        QString name = line;
        OnNextVorlage(this, name);
        return name;
    }
    const QString inLetterPaper = QuyFindFileIgnoringCase(letterPaperFolder_ + line);
    return inLetterPaper.isEmpty() ? QuyFindFileIgnoringCase(projectFolder_ + line) : inLetterPaper;
}

bool TQuyVorlageToCxGrid::processFile(const QString& fileName)
{
    QFile file(fileName);
    // Opened just as a test, because QuyReadTemplateLines returns an empty list both for an
    // unreadable file and for an empty one.
    if (fileName.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    file.close();
    for (const QString& line : QuyReadTemplateLines(fileName)) {
        try {
            processLine(line);
        } catch (...) {
            QuyInfoBox(line);
            throw;
        }
    }
    return true;
}

// Empty when the text holds fewer than two variable signs, or two with nothing between them.
QString TQuyVorlageToCxGrid::between(const QString& text) const
{
    const qsizetype open = text.indexOf(Variablenzeichen);
    const qsizetype close = open < 0 ? -1 : text.indexOf(Variablenzeichen, open + 1);
    return close < 0 ? QString() : text.mid(open + 1, close - open - 1);
}

void TQuyVorlageToCxGrid::processLine(const QString& line)
{
    const QString command = QuyUpperCase(line.trimmed());
    if (command.startsWith(Input_Punktbefehl)) {
        if (command.startsWith(Input_Punktbefehl + QStringLiteral("BEGIN="))) {
            // Commands match in any case, but the name is cut from the line as written:
            // ".begin=&Kind&" loses its first 7 characters and gives "Kind". After the first
            // exported loop the name stays empty, so later loops are neither collected nor
            // exported.
            kennung_ = firstLoop_ ? between(line.trimmed().mid(7)) : QString();
            names_.clear();
        } else if (command.startsWith(Input_Punktbefehl + QStringLiteral("END")) &&
                   !kennung_.isEmpty()) {
            exportLoop();
        }
        return;
    }
    if (!kennung_.isEmpty())
        collectNames(line);
}

void TQuyVorlageToCxGrid::collectNames(QString line)
{
    for (;;) {
        const QString name = between(line);
        if (name.isEmpty())
            return;
        names_ << name;
        // Removes every occurrence in the line, so "&A& &B& &A&" yields A and B once each, and
        // each pass shortens the line until the loop ends. A name repeated on another line is
        // added again.
        line.remove(Variablenzeichen + name + Variablenzeichen);
    }
}

void TQuyVorlageToCxGrid::exportLoop()
{
    for (int c = 0; c < names_.size(); ++c)
        form_->SetCell(c, 0, names_[c]);
    if (OnNextRecord) {
        bool first = true;
        bool ende = false;
        // ende is tested after the row is written, so the record that arrives together with ende
        // still gets its row.
        while (!ende) {
            OnNextRecord(this, kennung_, first, ende);
            first = false;
            ++recordNumber_;
            for (int c = 0; c < names_.size(); ++c) {
                // The name itself is the starting value and stays in the cell when no variable
                // handler is set.
                QString value = names_[c];
                if (names_[c] == QLatin1String("LFDNR"))
                    value = QString::number(recordNumber_);
                else if (OnVariable)
                    OnVariable(this, names_[c], value);
                // recordNumber_ starts at 1 here, which keeps row 0 free for the captions.
                form_->SetCell(c, recordNumber_, value.trimmed());
            }
        }
    }
    kennung_.clear();
    firstLoop_ = false;
}
