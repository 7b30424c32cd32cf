#pragma once
// The table of cases the window's tests and the page's tests share (cases.json, embedded in
// each test that uses it).

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// The rows of one section of the table; empty, and the test fails on no rows, if it is missing.
inline QJsonArray sharedCases(const char *section)
{
    QFile file(QStringLiteral(":/cases.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object().value(QLatin1StringView(section)).toArray();
}
