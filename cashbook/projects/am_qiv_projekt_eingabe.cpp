/*
 * Edits a project and the choice of its parent. Each entry point first fills the parent list and
 * then runs the inherited dialog. A main project is stored with an empty OBER_ID but needs a
 * visible choice, so showEvent selects key "0" for it and the beforePost handler turns 0 back into
 * NULL. CanSave walks up the stored parents to keep a project from ending up beneath itself.
 */
#include "cashbook/projects/am_qiv_projekt_eingabe.h"

#include "base/db/db_read.h"
#include "base/message_boxes.h"
#include "base/ui/qt_edge.h"
#include "framework/controls/quy_db_key_combo_box.h"
#include "framework/forms/form_instance.h"

#include <QGroupBox>
#include <QLayout>
#include <QVBoxLayout>

namespace {

const QString kOberId = QStringLiteral("OBER_ID");
const QString kHauptprojekt = QStringLiteral("0");

} // namespace

Tam_qivProjektEingabe::Tam_qivProjektEingabe(QWidget* owner)
    : TqivCodeEingabe({QStringLiteral("VQ_QIVPROJEKT"), QStringLiteral("Projekt"), false,
                       QStringLiteral("ein")},
                      owner)
{
    setObjectName(QStringLiteral("am_qivProjektEingabe"));
    gb_Ober_ID =
        new QGroupBox(QStringLiteral("Das Projekt ist ein Unterprojekt von"), ClientArea());
    gb_Ober_ID->setObjectName(QStringLiteral("gb_Ober_ID"));
    cb_Ober_ID = new TQuyDBKeyComboBox(gb_Ober_ID);
    cb_Ober_ID->setObjectName(QStringLiteral("cb_Ober_ID"));
    cb_Ober_ID->SetDataSource(dt);
    cb_Ober_ID->SetDataField(kOberId);
    (new QVBoxLayout(gb_Ober_ID))->addWidget(cb_Ober_ID);
    ClientArea()->layout()->addWidget(gb_Ober_ID);

    // "Hauptprojekt" stands for no parent.
    const fb::AbstractDataSet::Event codePost = dt->beforePost;
    // The inherited handler still runs first. Clearing the 0 matters beyond display: fillParents
    // finds main projects by OBER_ID IS NULL, so a stored 0 would drop the project from the
    // choices.
    dt->beforePost = [codePost](fb::AbstractDataSet& row) {
        if (codePost)
            codePost(row);
        fb::Field& ober = row.fieldByName(kOberId);
        if (!ober.isNull() && ober.asInteger() == 0)
            ober.clear();
    };
    resize(380, 240);
}

bool Tam_qivProjektEingabe::EditProjekt(int id)
{
    // The edited project is left out of its own parent list, which must be filled before the
    // dialog opens.
    fillParents(id);
    return Edit(id);
}

int Tam_qivProjektEingabe::CopyProjekt(int id)
{
    // Id 0 leaves nobody out, so the original may be chosen as parent of its copy.
    fillParents(0);
    return Copy(id);
}

int Tam_qivProjektEingabe::NewProjekt()
{
    fillParents(0);
    return New(QString(), QString());
}

void Tam_qivProjektEingabe::fillParents(int editedId)
{
    // The form has to be set up before its combo box and query are used, as this runs ahead of the
    // dialog. Only projects without a parent are offered.
    EnsureCreated();
    cb_Ober_ID->Clear();
    cb_Ober_ID->AddKey(kHauptprojekt, QStringLiteral("Hauptprojekt"));
    qu->close();
    qu->setSql(QStringLiteral("SELECT P.ID,P.OBER_ID,P.KURZ  FROM VQ_QIVPROJEKT P  WHERE "
                              "P.OBER_ID IS NULL ORDER BY P.KURZ"));
    qu->execute();
    for (; !qu->eof(); qu->next()) {
        const int id = qu->fieldByName(QStringLiteral("ID")).asInteger();
        if (id != editedId)
            cb_Ober_ID->AddKey(QString::number(id),
                               qu->fieldByName(QStringLiteral("KURZ")).asString());
    }
    qu->close();
}

// The key is set after the inherited step and only for an empty parent, leaving a stored one
// alone. Exceptions are caught here because they must not pass through Qt's event handling.
void Tam_qivProjektEingabe::showEvent(QShowEvent* event)
try {
    TqivCodeEingabe::showEvent(event);
    if (dt->active() && dt->fieldByName(kOberId).isNull())
        cb_Ober_ID->SetKey(kHauptprojekt);
} catch (...) {
    QuyShowCaught();
}

bool Tam_qivProjektEingabe::parentChainReaches(int parentId, int projectId)
{
    // Bounded by the number of projects, so a circle already stored cannot hold the walk.
    const int projects = QuyQueryInt(*qu, QStringLiteral("SELECT COUNT(*) FROM VQ_QIVPROJEKT"));
    // If project 2 lies under project 1 and 1 is to get parent 2, the walk checks 2, then its
    // parent 1, and returns true. Choosing the project itself is found at step 0, and reaching id
    // 0 means the top was passed without a match.
    for (int step = 0, id = parentId; id != 0 && step <= projects; ++step) {
        if (id == projectId)
            return true;
        id = QuyQueryInt(*qu, QStringLiteral("SELECT OBER_ID FROM VQ_QIVPROJEKT WHERE ID = :ID"),
                         {{"ID", fb::Value(id)}});
    }
    return false;
}

bool Tam_qivProjektEingabe::CanSave()
{
    const int id = dt->fieldByName(QStringLiteral("ID")).asInteger();
    const int parent = dt->fieldByName(kOberId).asInteger();
    // A row without an id cannot be in a stored chain yet, and one without a parent cannot close a
    // circle, so both are accepted without a query.
    if (id == 0 || parent == 0 || !parentChainReaches(parent, id))
        return true;
    QuyInfoBox(QStringLiteral("Ein Projekt kann nicht Unterprojekt von sich selbst oder von "
                              "einem seiner Unterprojekte sein.\rBitte wählen Sie ein anderes "
                              "übergeordnetes Projekt."));
    cb_Ober_ID->setFocus();
    return false;
}

Tam_qivProjektEingabe* am_qivProjektEingabe()
{
    // Created on the first call and shared afterwards, which is why the parent list is refilled
    // for each use.
    static TQuyInstance<Tam_qivProjektEingabe> instance;
    return instance.Get();
}
