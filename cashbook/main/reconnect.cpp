#include "cashbook/main/reconnect.h"

#include "base/db/db_connection_lost.h"
#include "base/fb/error.h"
#include "base/message_boxes.h"
#include "database/datenbank.h"
#include "framework/forms/mdi_main.h"
#include "framework/forms/zym_form.h"

#include <QApplication>
#include <QCoreApplication>

namespace {

// Retry says what it does; Close ends the program.
ModalResult ask(const QString& text, const QString& retry, ModalResult defaultResult)
{
    MessageRequest request;
    request.type = MsgType::Error;
    request.text = text;
    request.buttons = MsgButton::Retry | MsgButton::Close;
    request.buttonCaptions = {{MsgButton::Retry, retry},
                              {MsgButton::Close, QStringLiteral("Programm beenden")}};
    request.defaultResult = defaultResult;
    return showMessage(request);
}

// Every dialog above the main window goes as "Abbrechen" does, so none tries to save.
void closeDialogs(Td_MDIMain& main)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window == &main || !window->isVisible())
            continue;
        if (auto* form = qobject_cast<TZymForm*>(window))
            form->SetModalResult(ModalResult::Cancel);
        window->close();
    }
}

} // namespace

void ReconnectAfterLoss(Td_MDIMain& main, TDatenbank& datenbank)
{
    QString text = QStringLiteral("Die Verbindung zum Datenbankserver ist unterbrochen.");
    if (const QWidget* window = QApplication::activeModalWidget();
        window && !window->windowTitle().isEmpty())
        text += QStringLiteral("\rDie Eingaben im Fenster \"%1\" konnten nicht gespeichert werden.")
                    .arg(window->windowTitle());
    text += QStringLiteral("\rBeim Wiederherstellen der Verbindung werden alle Fenster "
                           "geschlossen; was dort nicht gespeichert ist, geht verloren.");
    if (ask(text, QStringLiteral("Verbindung wiederherstellen"), ModalResult::Retry) !=
        ModalResult::Retry) {
        QCoreApplication::exit(1);
        return;
    }
    // Let go first, so that the windows' cancels find no transaction to roll back.
    datenbank.dbMandant.abandon();
    closeDialogs(main);
    main.CloseChilds();
    for (;;) {
        try {
            datenbank.dbMandant.Open();
            break;
        } catch (const fb::Error&) {
            // Without a default a run nobody watches ends here instead of trying forever.
            if (ask(QStringLiteral("Der Datenbankserver ist nicht erreichbar. Bitte prüfen Sie, "
                                   "ob der Server läuft, und versuchen Sie es noch einmal."),
                    QStringLiteral("Erneut versuchen"), ModalResult::None) != ModalResult::Retry) {
                QCoreApplication::exit(1);
                return;
            }
        }
    }
    QuyConnectionLossHandled();
    main.Aktualisieren(0);
    main.Sprung(1, 0);
}
