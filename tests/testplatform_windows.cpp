#include "testplatform.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QtEndian>
#include <QtGui/private/qzipreader_p.h>

using namespace Qt::Literals::StringLiterals;

namespace {

quint32 crc32(const QByteArray &data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : data) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

} // namespace

// There is no PDF reader to call on Windows: the file's own page tree says how many pages it
// has, and the first page its size.
testplatform::PdfFacts testplatform::readPdf(const QString &path)
{
    PdfFacts facts;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        facts.error = file.errorString();
        return facts;
    }
    const QString pdf = QString::fromLatin1(file.readAll());
    if (!pdf.startsWith(u"%PDF-") || !pdf.trimmed().endsWith(u"%%EOF")) {
        facts.error = u"not a whole PDF file"_s;
        return facts;
    }
    const auto count = QRegularExpression(u"/Type\\s*/Pages\\b[^>]*?/Count\\s+(\\d+)"_s,
                                          QRegularExpression::DotMatchesEverythingOption).match(pdf);
    int pageObjects = 0;
    for (auto it = QRegularExpression(u"/Type\\s*/Page(?![s\\w])"_s).globalMatch(pdf); it.hasNext(); it.next())
        ++pageObjects;
    if (!count.hasMatch() || count.captured(1).toInt() != pageObjects) {
        facts.error = u"the page tree does not match the pages"_s;
        return facts;
    }
    facts.pages = pageObjects;
    const auto box = QRegularExpression(u"/MediaBox\\s*\\[\\s*0\\s+0\\s+([\\d.]+)\\s+([\\d.]+)\\s*\\]"_s).match(pdf);
    if (box.hasMatch())
        facts.pageSize = QSizeF(box.captured(1).toDouble(), box.captured(2).toDouble());
    return facts; // the text stays null: nothing here reads it back
}

// There is no unzip on Windows: the central directory is read here, and every member's
// checksum compared with its content as Qt's reader unpacks it.
testplatform::ZipFacts testplatform::readZip(const QString &path, const QString &member)
{
    ZipFacts facts;
    QZipReader zip(path);
    if (zip.status() != QZipReader::NoError || !zip.isReadable()) {
        facts.error = u"not a readable zip file"_s;
        return facts;
    }
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    // The end of the central directory, then each entry's name and checksum.
    const qsizetype end = bytes.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (end < 0 || end + 22 > bytes.size()) {
        facts.error = u"no central directory"_s;
        return facts;
    }
    const auto u16 = [&bytes](qsizetype at) { return qFromLittleEndian<quint16>(bytes.constData() + at); };
    const auto u32 = [&bytes](qsizetype at) { return qFromLittleEndian<quint32>(bytes.constData() + at); };
    const int entries = u16(end + 10);
    qsizetype at = u32(end + 16);
    for (int i = 0; i < entries; ++i) {
        if (at + 46 > bytes.size() || bytes.mid(at, 4) != QByteArray("PK\x01\x02", 4)) {
            facts.error = u"damaged central directory"_s;
            return facts;
        }
        const quint32 crc = u32(at + 16);
        const int nameLength = u16(at + 28);
        const QString name = QString::fromUtf8(bytes.mid(at + 46, nameLength));
        const QByteArray content = zip.fileData(name);
        if (crc32(content) != crc) {
            facts.error = u"bad checksum: "_s + name;
            return facts;
        }
        facts.members.append(name);
        if (name == member)
            facts.content = content;
        at += 46 + nameLength + u16(at + 30) + u16(at + 32);
    }
    return facts;
}

// The folder lies in the user's own temporary folder, under the user's profile, which Windows
// gives to nobody else.
bool testplatform::isPrivateToUser(const QString &folder)
{
    const QString mine = QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation)).canonicalPath();
    const QString profile = QDir(QDir::fromNativeSeparators(qEnvironmentVariable("USERPROFILE"))).canonicalPath();
    const QString found = QDir(folder).canonicalPath();
    return !mine.isEmpty() && !profile.isEmpty() && found.startsWith(mine + u'/')
        && mine.startsWith(profile + u'/');
}

QByteArray testplatform::temporaryFolder()
{
    return qgetenv("TMP");
}

void testplatform::setTemporaryFolder(const QByteArray &folder)
{
    for (const char *name : {"TMP", "TEMP"}) {
        if (folder.isNull())
            qunsetenv(name);
        else
            qputenv(name, folder);
    }
}

QList<std::pair<const char *, QByteArray>> testplatform::unusableTemporaryFolders()
{
    return {{"a file, not a folder", "C:\\windows\\win.ini"},
            {"no such folder", "C:\\nonexistent\\folder\\for\\the\\quote"}};
}

void testplatform::redirectUserFolders(QProcessEnvironment &environment, const QString &folder)
{
    // Windows finds the user's other folders by itself, not in the environment: keptState.
    for (const char *name : {"TMP", "TEMP"})
        environment.insert(QString::fromLatin1(name), QDir::toNativeSeparators(folder));
}

namespace {

// Every entry under the folder, not following links out of it (Wine links some shell folders,
// Templates among them, to the Unix home).
void listTree(const QString &folder, const QString &root, const QString &skipped, int depth, QStringList *found)
{
    if (depth > 8)
        return;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                             | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo &entry : entries) {
        const QString canonical = entry.canonicalFilePath();
        if (entry.isSymLink() || entry.isJunction() || !canonical.startsWith(root) || canonical.startsWith(skipped))
            continue;
        found->append(entry.filePath());
        if (entry.isDir())
            listTree(entry.filePath(), root, skipped, depth + 1, found);
    }
}

} // namespace

QStringList testplatform::keptState()
{
    QStringList state;
    const QString temporary = QDir(QDir::tempPath()).canonicalPath();
    for (const char *name : {"APPDATA", "LOCALAPPDATA"}) {
        const QString root = QDir(QDir::fromNativeSeparators(qEnvironmentVariable(name))).canonicalPath();
        if (!root.isEmpty())
            listTree(root, root, temporary, 0, &state);
    }
    // Settings would be a new key under HKEY_CURRENT_USER\Software.
    const QSettings software(u"HKEY_CURRENT_USER\\Software"_s, QSettings::NativeFormat);
    for (const QString &vendor : software.childGroups())
        state.append(u"HKCU\\Software\\"_s + vendor);
    state.sort();
    return state;
}
