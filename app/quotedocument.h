#pragma once
// An offer as a document: one A4 page for the printer, or an OpenDocument text.

#include "comparison.h"
#include "quote.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

class QPrinter;
class QTextDocument;

// The core's blocks as a document of that title.
std::unique_ptr<QTextDocument> offerDocument(const std::vector<calc::QuoteBlock> &blocks, const QString &title);
std::unique_ptr<QTextDocument> quoteDocument(const calc::Quote &quote);
std::unique_ptr<QTextDocument> comparisonDocument(const calc::Comparison &comparison, const QString &decimalSeparator,
                                                  const calc::Date &date);

// Lays the quote out on the printer's pages (one A4 page) and prints it.
void printQuote(const calc::Quote &quote, QPrinter *printer);

// The document as an OpenDocument text; empty on failure, with the reason in *error.
QByteArray documentOdt(QTextDocument &document, QString *error);
QByteArray quoteOdt(const calc::Quote &quote, QString *error);
