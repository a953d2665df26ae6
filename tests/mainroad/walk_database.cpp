/*
 * Answers one SQL question through Firebird's object interface and gives the result back as text.
 * Each call of scalar() opens its own attachment and transaction, reads at most one row and closes
 * both before it returns. Firebird errors arrive as exceptions; the handler lets go of whatever is
 * still open and raise() passes the message on as a std::runtime_error.
 */
#include "tests/mainroad/walk_database.h"

#include <QScopeGuard>
#include <firebird/Interface.h>
#include <stdexcept>
#include <vector>

namespace walk {

namespace {

using namespace Firebird;

// Counted in characters; the column below gets four bytes for each, the most UTF-8 needs, which
// makes 4000 bytes.
constexpr unsigned TextLength = 1000;
constexpr unsigned Utf8 = 4;

[[noreturn]] void raise(const FbException& error)
{
    // The message is cut to this buffer if it is longer. The exception keeps its own copy, so the
    // local array may go.
    char text[1024];
    fb_get_master_interface()->getUtilInterface()->formatStatus(text, sizeof text,
                                                                error.getStatus());
    throw std::runtime_error(text);
}

} // namespace

QString scalar(const QString& databaseFile, const QString& sql, const QString& password)
{
    IMaster* master = fb_get_master_interface();
    // This wrapper throws FbException when a call reports an error, which is why no call below is
    // followed by a test.
    ThrowStatusWrapper status(master->getStatus());
    const auto disposeStatus = qScopeGuard([&status] { status.dispose(); });
    // These pointers are null while there is nothing to release. They are declared outside the try
    // block so that the handler can see how far the call got.
    IAttachment* attachment = nullptr;
    ITransaction* transaction = nullptr;
    IResultSet* cursor = nullptr;
    IMessageMetadata* output = nullptr;
    QString value;
    try {
        IXpbBuilder* dpb =
            master->getUtilInterface()->getXpbBuilder(&status, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&status, isc_dpb_lc_ctype, "UTF8");
        dpb->insertString(&status, isc_dpb_user_name, "SYSDBA");
        // Without a password the attachment is limited to the embedded engine, so no server is
        // asked; with one, the normal providers are left to resolve the database name.
        if (password.isEmpty())
            dpb->insertString(&status, isc_dpb_config, "Providers=Engine12");
        else
            dpb->insertString(&status, isc_dpb_password, password.toUtf8().constData());
        attachment = master->getDispatcher()->attachDatabase(
            &status, databaseFile.toLocal8Bit().constData(), dpb->getBufferLength(&status),
            dpb->getBuffer(&status));
        dpb->dispose();
        transaction = attachment->startTransaction(&status, 0, nullptr);

        // The engine converts whatever the column holds into this one text column.
        IMetadataBuilder* builder = master->getMetadataBuilder(&status, 1);
        // The added 1 marks the column as nullable, so that NULL comes back through the indicator
        // and not as a conversion error.
        builder->setType(&status, 0, SQL_VARYING + 1);
        builder->setLength(&status, 0, TextLength * 4);
        builder->setCharSet(&status, 0, Utf8);
        output = builder->getMetadata(&status);
        builder->release();

        const QByteArray text = sql.toUtf8();
        // The length 0 says that the statement ends at its null character, and 3 is the SQL
        // dialect. The statement must be one that returns rows.
        cursor = attachment->openCursor(&status, transaction, 0, text.constData(), 3, nullptr,
                                        nullptr, output, nullptr, 0);
        std::vector<unsigned char> row(output->getMessageLength(&status));
        // When there is no row, value stays empty, the same as for NULL.
        if (cursor->fetchNext(&status, row.data()) == IStatus::RESULT_OK) {
            const auto null =
                *reinterpret_cast<short*>(row.data() + output->getNullOffset(&status, 0));
            const unsigned char* field = row.data() + output->getOffset(&status, 0);
            // A varying text starts with its length in two bytes. For "abc" these hold 3 and the
            // characters begin at field + 2, without a closing null.
            const auto length = *reinterpret_cast<const unsigned short*>(field);
            if (!null)
                value = QString::fromUtf8(reinterpret_cast<const char*>(field + 2), length);
        }
        // A successful close, commit or detach also gives up the interface. Each pointer is set to
        // null right after, so that a failure in a later call does not make the handler release it
        // twice.
        cursor->close(&status);
        cursor = nullptr;
        output->release();
        output = nullptr;
        transaction->commit(&status);
        transaction = nullptr;
        attachment->detach(&status);
        attachment = nullptr;
    } catch (const FbException& error) {
        // A second status that does not throw, so a failing rollback or detach neither leaves the
        // handler nor replaces the error being reported.
        CheckStatusWrapper quiet(master->getStatus());
        const auto disposeQuiet = qScopeGuard([&quiet] { quiet.dispose(); });
        if (cursor)
            cursor->release();
        if (output)
            output->release();
        if (transaction)
            transaction->rollback(&quiet);
        if (attachment)
            attachment->detach(&quiet);
        raise(error);
    }
    return value;
}

} // namespace walk
