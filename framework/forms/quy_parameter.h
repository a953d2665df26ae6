#pragma once

#include "base/dates/date_time.h"

#include <QObject>
#include <functional>

class QTableView;
class QWidget;
class TZymIniFile;

// Keeps the owner window's geometry, the values of its controls that pass the tag filter and
// grid column layouts in an ini file (the program ini unless DateiName names another), in a
// section named after the owner's class, and reads them back when the window is created.
class TQuyParameter : public QObject
{
    Q_OBJECT

public:
    // Owned by the form or frame whose settings it keeps; named "PAR".
    explicit TQuyParameter(QObject* owner);

    QString DateiName() const { return dateiName_; }
    void SetDateiName(const QString& fileName) { dateiName_ = fileName; }
    int TagExclusive() const { return tagExclusive_; }
    void SetTagExclusive(int tag) { tagExclusive_ = tag; }
    int TagInclusive() const { return tagInclusive_; }
    void SetTagInclusive(int tag) { tagInclusive_ = tag; }
    bool FormPosSizeSave() const { return formPosSizeSave_; }
    void SetFormPosSizeSave(bool on) { formPosSizeSave_ = on; }

    // The file used: DateiName, else the program ini.
    QString IniDateiName() const;
    QString GetDateiName() const { return IniDateiName(); }
    // The owner's class name for a form or frame; empty for any other owner.
    QString GetSection() const;
    bool TagMatches(int tag) const;

    void Speichern();
    void Laden();

    QString ReadString(const QString& key, const QString& defaultValue) const;
    QString ReadStringDef(const QString& key) const { return ReadString(key, QString()); }
    int ReadInteger(const QString& key, int defaultValue) const;
    bool ReadBool(const QString& key, bool defaultValue) const;
    TDateTime ReadDate(const QString& key, TDateTime defaultValue) const;
    void WriteString(const QString& key, const QString& value);
    void WriteInteger(const QString& key, int value);
    // Stored as "Ja"/"Nein".
    void WriteBool(const QString& key, bool value);
    void WriteDate(const QString& key, TDateTime value);

    QString ReadSectionString(const QString& section, const QString& key,
                              const QString& defaultValue) const;
    int ReadSectionInteger(const QString& section, const QString& key, int defaultValue) const;
    void WriteSectionString(const QString& section, const QString& key, const QString& value);
    void WriteSectionInteger(const QString& section, const QString& key, int value);
    void WriteSectionBool(const QString& section, const QString& key, bool value);

    // Column order, widths and visibility of a grid: a layout file beside the ini file and
    // per-column keys in the owner's section.
    QString GridLayoutFileName(const QString& prefix, const QTableView* grid) const;
    void SaveGrid(const QString& prefix, QTableView* grid);
    void LoadGrid(const QString& prefix, QTableView* grid);
    // The same with the owner's section joined in front of the prefix.
    void SaveGridLayout(const QString& prefix, QTableView* grid);
    void LoadGridLayout(const QString& prefix, QTableView* grid);

    // How a further kind of control is kept: controls of later units register here once.
    struct ControlKind
    {
        std::function<bool(const QObject*)> matches;
        std::function<void(TZymIniFile&, const QString& section, QObject*)> save;
        std::function<void(const TZymIniFile&, const QString& section, QObject*)> load;
    };
    static void RegisterControlKind(const ControlKind& kind);

Q_SIGNALS:
    void beforeLaden(TQuyParameter* sender);
    // After the controls were read, while the file is open.
    void laden(TQuyParameter* sender);
    void afterLaden(TQuyParameter* sender);
    // Before the section is erased.
    void beforeSpeichern(TQuyParameter* sender);
    void speichern(TQuyParameter* sender);
    void afterSpeichern(TQuyParameter* sender);

protected:
    // Run after each control that passes the tag filter was written or read.
    virtual void SpeichernComponent(TZymIniFile& ini, QObject* component, const QString& section) {}
    virtual void LadenComponent(TZymIniFile& ini, QObject* component, const QString& section) {}

private:
    // Runs the action on the own file, else on the program ini.
    void withIni(const std::function<void(TZymIniFile&)>& action) const;
    QList<QObject*> ownedComponents() const;
    QWidget* geometryWidget() const;
    void saveGeometry(TZymIniFile& ini, const QString& section);
    void loadGeometry(TZymIniFile& ini, const QString& section);

    // The section as found by the first load, while the owner was whole; a form saves its
    // settings from its destructor, when its class is no longer known.
    mutable QString section_;
    QString dateiName_;
    int tagExclusive_ = 0;
    int tagInclusive_ = 0;
    bool formPosSizeSave_ = false;
};
