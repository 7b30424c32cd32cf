#include "quotefiles.h"

#include "quotedocument.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

QByteArray digestOf(const QByteArray &content)
{
    return QCryptographicHash::hash(content, QCryptographicHash::Sha256);
}

// The file's content is still the one written: same size, same digest.
bool unchanged(const QString &path, qint64 size, const QByteArray &digest)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() != size)
        return false;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    return hash.addData(&file) && hash.result() == digest;
}

// A word processor has the file open for editing: LibreOffice's ".~lock.NAME#" beside it, or
// Word's "~$NAME", which drops the name's first letter or two when it is long.
bool heldOpen(const QString &path)
{
    const QFileInfo info(path);
    const QDir folder = info.dir();
    const QString name = info.fileName();
    return folder.exists(QStringLiteral(".~lock.%1#").arg(name)) || folder.exists(QStringLiteral("~$") + name)
        || folder.exists(QStringLiteral("~$") + name.mid(1)) || folder.exists(QStringLiteral("~$") + name.mid(2));
}

constexpr QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ReadUser;

} // namespace

QuoteFiles::~QuoteFiles()
{
    discard();
}

QString QuoteFiles::write(QTextDocument &document, const QString &baseName, QString *error)
{
    const QByteArray content = documentOdt(document, error);
    if (content.isEmpty())
        return {};
    if (m_folder.isEmpty()) {
        // Qt resolves an unusable temporary folder to nothing, and a folder made there would
        // land in the root folder.
        const QString temporary = QDir::tempPath();
        if (temporary.isEmpty()) {
            *error = QStringLiteral(u"Папка для временных файлов недоступна.");
            return {};
        }
        QTemporaryDir folder(temporary + QStringLiteral("/journal-calculator-XXXXXX"));
        if (!folder.isValid()) {
            *error = folder.errorString();
            return {};
        }
        folder.setAutoRemove(false); // removed by discard(), and only when nothing of the user's is in it
        m_folder = folder.path();
    }
    const QDir folder(m_folder);
    for (int copy = 1;; ++copy) {
        const QString name = copy == 1 ? baseName : QStringLiteral("%1 (%2)").arg(baseName).arg(copy);
        QFile file(folder.filePath(name + QStringLiteral(".odt")));
        // NewOnly: a file of the user's by that name is left alone, and the next name tried.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (file.exists() && copy < 1000)
                continue;
            *error = file.errorString();
            return {};
        }
        const bool written = file.write(content) == content.size() && file.flush();
        file.close();
        if (!written || file.error() != QFileDevice::NoError) {
            *error = file.errorString();
            file.remove();
            return {};
        }
        // Read-only, the word processor's Save asks for a place (Word and LibreOffice alike).
        file.setPermissions(readOnly);
        m_files.push_back({file.fileName(), digestOf(content), content.size()});
        return file.fileName();
    }
}

void QuoteFiles::discard()
{
    for (const Written &written : m_files) {
        if (!unchanged(written.path, written.size, written.digest) || heldOpen(written.path))
            continue;
        // A read-only file cannot be removed on Windows.
        QFile::setPermissions(written.path, readOnly | QFileDevice::WriteOwner | QFileDevice::WriteUser);
        QFile::remove(written.path);
    }
    m_files.clear();
    if (!m_folder.isEmpty())
        QDir().rmdir(m_folder); // only when empty: whatever else is there is the user's
    m_folder.clear();
}
