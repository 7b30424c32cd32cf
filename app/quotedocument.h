#pragma once
// The quote as a document: one A4 page for the printer, or an OpenDocument text.

#include "quote.h"

#include <QString>

#include <memory>

class QPrinter;
class QTextDocument;

std::unique_ptr<QTextDocument> quoteDocument(const calc::Quote &quote);

// Lays the quote out on the printer's pages (one A4 page) and prints it.
void printQuote(const calc::Quote &quote, QPrinter *printer);

// Writes the quote as an OpenDocument text; on failure returns false and says why in *error.
bool writeQuoteOdt(const calc::Quote &quote, const QString &path, QString *error);
