#pragma once
// The offers' documents handed to the word processor, in a private temporary folder made on
// first use. Each is read-only, so that a Save in the word processor asks where: the system
// empties its temporary folder at boot. The user may still save their own work there, so at the
// end only the files written here go, only while they are exactly as written and no word
// processor holds them open (its lock file beside them: those are left to the system's
// cleaning); the folder goes when that leaves it empty.

#include <QByteArray>
#include <QString>

#include <vector>

class QTextDocument;

class QuoteFiles {
public:
    QuoteFiles() = default;
    QuoteFiles(const QuoteFiles &) = delete;
    QuoteFiles &operator=(const QuoteFiles &) = delete;
    ~QuoteFiles();

    // Writes the document as a new OpenDocument file named `baseName` (or with " (2)" and so on,
    // where that name is taken): its path, or empty with the reason in *error. No file there is
    // ever written over.
    QString write(QTextDocument &document, const QString &baseName, QString *error);

    // Removes what write() left, as above; the next write makes a new folder.
    void discard();

    // The folder, once made; empty before.
    QString folder() const { return m_folder; }

private:
    struct Written {
        QString path;
        QByteArray digest;
        qint64 size = 0;
    };
    QString m_folder;
    std::vector<Written> m_files;
};
