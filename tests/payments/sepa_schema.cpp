/*
 * Checks XML files by running the external xmllint program and turning its outcome into a gtest
 * result. The schema is not passed in but read from the file's own namespace, and up to two schema
 * files of that name are tried in turn.
 */
#include "tests/payments/sepa_schema.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

namespace vt::test {
namespace {

QString schemaFolder()
{
    // Schema names are appended directly, so the configured path has to end with a separator.
    return QStringLiteral(VT_SEPA_SCHEMAS);
}

::testing::AssertionResult xmllint(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("xmllint"), arguments);
    // Also false when the program could not be started, so a missing xmllint fails the test
    // instead of skipping it. The limit is two minutes.
    if (!process.waitForFinished(120000))
        return ::testing::AssertionFailure()
               << "xmllint did not run: " << process.errorString().toStdString();
    // The exit code means something only after a normal exit, so a crash is tested first.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return ::testing::AssertionFailure()
               << "xmllint " << arguments.join(u' ').toStdString() << ":\n"
               << process.readAllStandardError().toStdString();
    return ::testing::AssertionSuccess();
}

} // namespace

::testing::AssertionResult SEPASchemaValid(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return ::testing::AssertionFailure() << "cannot read " << fileName.toStdString();
    static const QRegularExpression xmlns(
        QStringLiteral("xmlns=\"urn:iso:std:iso:20022:tech:xsd:([a-z0-9.]+)\""));
    const QRegularExpressionMatch match = xmlns.match(QString::fromUtf8(file.readAll()));
    if (!match.hasMatch())
        return ::testing::AssertionFailure() << "no SEPA namespace in " << fileName.toStdString();
    // For example, pain.008.001.02 in the namespace leads to pain.008.001.02.xsd.
    const QString schema = match.captured(1) + QStringLiteral(".xsd");
    QStringList schemas{schemaFolder() + schema};
    const QString dk = schemaFolder() + QStringLiteral("dk-anlage3-v3.0/") + schema;
    if (QFileInfo::exists(dk))
        schemas << dk;
    else if (!QFileInfo::exists(schemas.first()))
        return ::testing::AssertionFailure() << "no schema " << schema.toStdString();
    // Stops at the first schema that refuses the file, so the message comes from that one.
    for (const QString& xsd : schemas) {
        const auto result =
            xmllint({QStringLiteral("--noout"), QStringLiteral("--schema"), xsd, fileName});
        if (!result)
            return result;
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult XmlWellFormed(const QString& fileName)
{
    return xmllint({QStringLiteral("--noout"), fileName});
}

} // namespace vt::test
