// The peer of the access layer: the same rows inserted through the plain Firebird OO API, with
// one prepared statement and one message buffer. Linked against the client library only.
//   bench_raw_insert DATABASE ROWS             into the table T of the access layer's bench
//   bench_raw_insert DATABASE ROWS VQ_LOGBUCH  log rows of the schema, as the demo rows write
//                                              them, the id from the table's generator
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <firebird/Interface.h>
#include <vector>

using namespace Firebird;

namespace {

// Shared by both functions below: run() gets the provider and the utility interface from it, and
// main() needs it to turn a caught error into text.
IMaster* master = fb_get_master_interface();

// Fills one VARCHAR slot of the message: a two-byte length at the offset, then the characters.
// "bench" stores 5 in the length and its five letters from offset + 2 on. snprintf also writes a
// terminating zero within the given length, and n counts the whole text, so the text must be
// shorter than length for the two to agree.
void setText(unsigned char* data, unsigned offset, unsigned length, const char* text)
{
    const int n = std::snprintf(reinterpret_cast<char*>(data + offset + 2), length, "%s", text);
    *reinterpret_cast<ISC_USHORT*>(data + offset) = static_cast<ISC_USHORT>(n);
}

int run(const char* path, int rows, bool logRows)
{
    // This wrapper throws FbException when a call leaves an error in the status, so no result is
    // checked below; main() catches it.
    ThrowStatusWrapper status(master->getStatus());
    IProvider* provider = master->getDispatcher();
    IUtil* util = master->getUtilInterface();
    IXpbBuilder* dpb = util->getXpbBuilder(&status, IXpbBuilder::DPB, nullptr, 0);
    // With a UTF8 connection the lengths in the message metadata are bytes, up to four for each
    // character.
    dpb->insertString(&status, isc_dpb_lc_ctype, "UTF8");
    dpb->insertString(&status, isc_dpb_user_name, "SYSDBA");
    // Limits the attachment to the embedded engine, which opens the database in this process
    // instead of going through a server.
    dpb->insertString(&status, isc_dpb_config, "Providers=Engine12");
    IAttachment* attachment = provider->attachDatabase(&status, path, dpb->getBufferLength(&status),
                                                       dpb->getBuffer(&status));
    // The attach call reads the builder's buffer, so the builder may go only after it.
    dpb->dispose();
    ITransaction* transaction = attachment->startTransaction(&status, 0, nullptr);

    if (logRows) {
        const char* sql = "INSERT INTO VQ_LOGBUCH (ID, KATEGORIE, HOSTNAME, USERNAME, ZEITPUNKT, "
                          "MELDUNG, ART_ID) VALUES (GEN_ID(VQ_LOGBUCH, 1), ?, ?, ?, ?, ?, ?)";
        IStatement* statement =
            attachment->prepare(&status, transaction, 0, sql, SQL_DIALECT_V6, 0);
        IMessageMetadata* meta = statement->getInputMetadata(&status);
        // One buffer serves all rows. Its layout belongs to this metadata, so offsets must be
        // asked for and not computed from the column types.
        std::vector<unsigned char> buffer(meta->getMessageLength(&status));
        unsigned char* data = buffer.data();
        unsigned offset[6];
        // A null indicator of 0 means "not null". It is set once, as no row carries a null.
        for (unsigned i = 0; i < 6; ++i) {
            offset[i] = meta->getOffset(&status, i);
            *reinterpret_cast<short*>(data + meta->getNullOffset(&status, i)) = 0;
        }
        // The id comes from the generator and is no parameter, so index 0 is KATEGORIE, 1 HOSTNAME
        // and 2 USERNAME. These stay the same for all rows and are written before the loop.
        setText(data, offset[1], meta->getLength(&status, 1), "bench");
        setText(data, offset[2], meta->getLength(&status, 2), "Demo");
        *reinterpret_cast<ISC_LONG*>(data + offset[0]) = 7;
        for (int i = 1; i <= rows; ++i) {
            // Each row is one minute later. Row 1500 gives minute 60 and day 1 + 1, so 2 January
            // at 01:00; the day stays within 1 to 28 and then starts again.
            const int minutes = i % 1440;
            ISC_TIMESTAMP* zeit = reinterpret_cast<ISC_TIMESTAMP*>(data + offset[3]);
            zeit->timestamp_date = util->encodeDate(2024, 1, 1 + (i / 1440) % 28);
            zeit->timestamp_time =
                util->encodeTime(unsigned(minutes / 60), unsigned(minutes % 60), 0, 0);
            char text[80];
            std::snprintf(text, sizeof text, "Zeile %d Öß€", i);
            setText(data, offset[4], meta->getLength(&status, 4), text);
            *reinterpret_cast<ISC_LONG*>(data + offset[5]) = i;
            // An INSERT without RETURNING has no output message, hence the two null pointers.
            statement->execute(&status, transaction, meta, data, nullptr, nullptr);
        }
        meta->release();
        // Taken down from the inside out: statement, transaction, attachment. Nothing is stored
        // for good before the commit.
        statement->free(&status);
        transaction->commit(&status);
        attachment->detach(&status);
        status.dispose();
        return 0;
    }

    const char* sql = "INSERT INTO T (ID, NAME, BETRAG, ZEIT) VALUES (?, ?, ?, ?)";
    IStatement* statement = attachment->prepare(&status, transaction, 0, sql, SQL_DIALECT_V6, 0);
    // The values go in the types the engine describes: INTEGER, VARCHAR(60) in UTF8,
    // NUMERIC(12,2) and TIMESTAMP.
    IMessageMetadata* meta = statement->getInputMetadata(&status);
    std::vector<unsigned char> buffer(meta->getMessageLength(&status));
    unsigned char* data = buffer.data();
    unsigned offset[4], nullOffset[4];
    for (unsigned i = 0; i < 4; ++i) {
        offset[i] = meta->getOffset(&status, i);
        nullOffset[i] = meta->getNullOffset(&status, i);
        *reinterpret_cast<short*>(data + nullOffset[i]) = 0;
    }
    const unsigned nameLength = meta->getLength(&status, 1);
    // The amount is the integer behind NUMERIC(12,2), in hundredths: 1.25 times i, rounded by
    // adding 50 before the division. Row 1 gives 175 / 100 = 1, so 0.01; row 2 gives 300 / 100 =
    // 3, so 0.03.
    for (int i = 1; i <= rows; ++i) {
        *reinterpret_cast<ISC_LONG*>(data + offset[0]) = i;
        char* name = reinterpret_cast<char*>(data + offset[1] + 2);
        const int n = std::snprintf(name, nameLength, "Zeile %d Öß€", i);
        *reinterpret_cast<ISC_USHORT*>(data + offset[1]) = static_cast<ISC_USHORT>(n);
        *reinterpret_cast<ISC_INT64*>(data + offset[2]) = (ISC_INT64(i) * 125 + 50) / 100;
        const int minutes = i % 1440;
        ISC_TIMESTAMP* zeit = reinterpret_cast<ISC_TIMESTAMP*>(data + offset[3]);
        zeit->timestamp_date = util->encodeDate(2024, 1, 1 + (i / 1440) % 28);
        zeit->timestamp_time =
            util->encodeTime(unsigned(minutes / 60), unsigned(minutes % 60), 0, 0);
        statement->execute(&status, transaction, meta, data, nullptr, nullptr);
    }
    meta->release();
    statement->free(&status);
    transaction->commit(&status);
    attachment->detach(&status);
    status.dispose();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // A fourth argument counts only when it is exactly VQ_LOGBUCH; anything else ends in the usage
    // text and exit code 2.
    const bool logRows = argc == 4 && std::strcmp(argv[3], "VQ_LOGBUCH") == 0;
    if (argc != 3 && !logRows) {
        std::fprintf(stderr, "usage: %s DATABASE ROWS [VQ_LOGBUCH]\n", argv[0]);
        return 2;
    }
    try {
        // atoi turns text that is no number into 0, and then no row is inserted but the empty
        // transaction is still committed.
        return run(argv[1], std::atoi(argv[2]), logRows);
    } catch (const FbException& e) {
        char text[1024];
        master->getUtilInterface()->formatStatus(text, sizeof text, e.getStatus());
        std::fprintf(stderr, "%s\n", text);
        return 1;
    }
}
