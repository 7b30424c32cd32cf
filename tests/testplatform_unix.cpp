/*
 * Reads PDF and zip files back for the tests by running command-line tools and picking facts out
 * of what they print. A tool's failure reaches the caller as text in error, so that a test can
 * show it. The rest works on permission bits and environment variables.
 */
#include "testplatform.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;

namespace {

// Returns standard output followed by the error output, so a failure carries the tool's own
// message; ok is true only for a normal exit with code 0 within 30 seconds.
QString run(const QString &program, const QStringList &arguments, bool *ok)
{
    const QString path = QStandardPaths::findExecutable(program);
    *ok = false;
    if (path.isEmpty())
        return u"missing "_s + program;
    QProcess process;
    process.start(path, arguments);
    const bool finished = process.waitForFinished(30000);
    *ok = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

} // namespace

// poppler-utils reads the PDF, independently of the Qt that wrote it.
testplatform::PdfFacts testplatform::readPdf(const QString &path)
{
    PdfFacts facts;
    bool ok = false;
    const QString info = run(u"pdfinfo"_s, {path}, &ok);
    if (!ok) {
        facts.error = u"pdfinfo (poppler-utils): "_s + info;
        return facts;
    }
    // "Pages: 4" gives 4, and "Page size: 419.5 x 595.3 pts" gives 419.5 by 595.3. A line that
    // does not match leaves 0 pages or an invalid size, with no error set.
    const auto pages = QRegularExpression(u"Pages:\\s+(\\d+)\\n"_s).match(info);
    const auto size = QRegularExpression(u"Page size:\\s+([\\d.]+) x ([\\d.]+) pts"_s).match(info);
    facts.pages = pages.hasMatch() ? pages.captured(1).toInt() : 0;
    if (size.hasMatch())
        facts.pageSize = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
    facts.text = run(u"pdftotext"_s, {u"-layout"_s, path, u"-"_s}, &ok);
    if (!ok)
        facts.error = u"pdftotext (poppler-utils): "_s + facts.text;
    return facts;
}

// Info-ZIP's unzip, independently of the Qt that wrote the file.
testplatform::ZipFacts testplatform::readZip(const QString &path, const QString &member)
{
    ZipFacts facts;
    bool ok = false;
    const QString listing = run(u"unzip"_s, {u"-t"_s, path}, &ok);
    if (!ok) {
        facts.error = u"unzip -t: "_s + listing;
        return facts;
    }
    static const QRegularExpression tested(u"^\\s+testing: (\\S+)\\s+OK$"_s, QRegularExpression::MultilineOption);
    for (auto it = tested.globalMatch(listing); it.hasNext();)
        facts.members.append(it.next().captured(1));
    // Not through run(), which would decode the bytes as UTF-8 and mix in the error output: the
    // content is wanted byte for byte.
    const QString program = QStandardPaths::findExecutable(u"unzip"_s);
    QProcess process;
    process.start(program, {u"-p"_s, path, member});
    process.waitForFinished(30000);
    facts.content = process.readAllStandardOutput();
    return facts;
}

bool testplatform::isPrivateToUser(const QString &folder)
{
    // Mode 0700 passes; 0750 fails on the group's read and execute bits.
    const QFile::Permissions others = QFile::ReadOther | QFile::WriteOther | QFile::ExeOther | QFile::ReadGroup
        | QFile::WriteGroup | QFile::ExeGroup;
    return QFileInfo(folder).isDir() && !(QFileInfo(folder).permissions() & others);
}

QByteArray testplatform::temporaryFolder()
{
    return qgetenv("TMPDIR");
}

void testplatform::setTemporaryFolder(const QByteArray &folder)
{
    // Null, not merely empty, means unset. temporaryFolder() returns null for an unset variable,
    // so its result can be passed back here to restore the earlier state.
    if (folder.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", folder);
}

QList<std::pair<const char *, QByteArray>> testplatform::unusableTemporaryFolders()
{
    return {{"no folder may be made there, not even by root", "/proc"},
            {"no such folder", "/nonexistent/folder/for/the/quote"}};
}

void testplatform::redirectUserFolders(QProcessEnvironment &environment, const QString &folder)
{
    for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME",
                             "XDG_RUNTIME_DIR", "TMPDIR"})
        environment.insert(QString::fromLatin1(name), folder);
}

QStringList testplatform::keptState()
{
    return {}; // every place is in the redirected folder
}
