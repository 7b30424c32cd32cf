#pragma once
// The quote's documents handed to the word processor, in a private temporary folder made on
// first use. The user may save their own work there (Save, Save As), so at the end only the
// files written here go, and only while they are exactly as written; the folder goes when that
// leaves it empty.

#include <QByteArray>
#include <QString>

#include <vector>

namespace calc {
struct Quote;
}

class QuoteFiles {
public:
    QuoteFiles() = default;
    QuoteFiles(const QuoteFiles &) = delete;
    QuoteFiles &operator=(const QuoteFiles &) = delete;
    ~QuoteFiles();

    // Writes the quote as a new OpenDocument file named `baseName` (or with " (2)" and so on,
    // where that name is taken): its path, or empty with the reason in *error. No file there is
    // ever written over.
    QString write(const calc::Quote &quote, const QString &baseName, QString *error);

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
