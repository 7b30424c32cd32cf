#pragma once
// The table of cases the window's tests and the page's tests share (cases.json, embedded in
// each test that uses it).

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// The rows of one section of the table; empty, and the test fails on no rows, if it is missing.
inline QJsonArray sharedCases(const char *section)
{
    QFile file(QStringLiteral(":/cases.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object().value(QLatin1StringView(section)).toArray();
}

// The digest rows of one tariff (its file's path in the tree) as a data-driven test's rows:
// format, paper, cover and the digest in hexadecimal.
inline void addDigestRows(QLatin1StringView tariff)
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("paper");
    QTest::addColumn<int>("cover");
    QTest::addColumn<QString>("digest");
    const QStringList formats{QStringLiteral(u"А5"), QStringLiteral(u"А4"), QStringLiteral(u"А3")};
    for (const QJsonValue &value : sharedCases("digests")) {
        const QJsonObject row = value.toObject();
        if (row[u"tariff"].toString() != tariff)
            continue;
        const int format = row[u"format"].toInt(), paper = row[u"paper"].toInt(), cover = row[u"cover"].toInt();
        QTest::addRow("%s %s %s", qUtf8Printable(formats.value(format)), paper ? "offset" : "newsprint",
                      cover ? "cardboard" : "chrome-ersatz")
            << format << paper << cover << row[u"digest"].toString();
    }
}
