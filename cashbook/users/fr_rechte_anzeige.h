#pragma once

#include "base/db/mem_table.h"
#include "framework/panels/frame_browser_cx_panel.h"

// The numbered rights, read only, each marked when one user or one role holds it. At most one
// of the two is shown; a refresh reads it again.
class Tam_frRechteAnzeige : public Td_FrameBrowserCxPanel
{
    Q_OBJECT

public:
    explicit Tam_frRechteAnzeige(QWidget* sheet);
    ~Tam_frRechteAnzeige() override;

    void ShowBearbeiter(int bearbeiterId);
    // Role 0 shows the list with nothing granted.
    void ShowRolle(int rolleId);

    QString Caption() const { return caption_; }
    QString GetXLSBaseName() override { return QStringLiteral("Rechte_") + caption_; }
    void LoadData() override;

    TZymMemTable mr;

private:
    // The catalogue with nothing granted, then the rows of the statement marked.
    void fill(const QString& sql, int id);

    int bearbeiterId_ = 0;
    int rolleId_ = 0;
    bool zeigtBearbeiter_ = false;
    QString caption_;
};
