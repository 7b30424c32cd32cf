#pragma once
// What the tests need to know of the platform they run on; one source file per platform.

#include <QByteArray>
#include <QList>
#include <QProcessEnvironment>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <utility>

namespace testplatform {

// What a PDF reader finds in the file. The text is null where no reader of its own text is at
// hand; error says why the file could not be read.
struct PdfFacts {
    int pages = 0;
    QSizeF pageSize; // points, of the first page
    QString text;
    QString error;
};
PdfFacts readPdf(const QString &path);

// A zip file tested as unzip -t does (every member's checksum); the member's content, or an
// error that says what is wrong.
struct ZipFacts {
    QStringList members;
    QByteArray content;
    QString error;
};
ZipFacts readZip(const QString &path, const QString &member);

// Whether nobody but the user can reach the folder.
bool isPrivateToUser(const QString &folder);

// The temporary folder as the environment names it to Qt, and setting it (null: unset).
QByteArray temporaryFolder();
void setTemporaryFolder(const QByteArray &folder);
// Temporary folders in which nothing can be made, by name.
QList<std::pair<const char *, QByteArray>> unusableTemporaryFolders();

// Points every folder where a program could keep something between runs at one folder, where
// the environment can; returns those it cannot (see keptState).
void redirectUserFolders(QProcessEnvironment &environment, const QString &folder);
// What the user's state holds outside those folders (settings stores, per-user folders the
// environment does not move), as a list to compare before and after.
QStringList keptState();

} // namespace testplatform
