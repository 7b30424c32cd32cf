#pragma once
// The quote as a document: one A4 page for the printer, or an OpenDocument text.

#include "quote.h"

#include <QByteArray>
#include <QString>

#include <memory>

class QPrinter;
class QTextDocument;

std::unique_ptr<QTextDocument> quoteDocument(const calc::Quote &quote);

// Lays the quote out on the printer's pages (one A4 page) and prints it.
void printQuote(const calc::Quote &quote, QPrinter *printer);

// The quote as an OpenDocument text; empty on failure, with the reason in *error.
QByteArray quoteOdt(const calc::Quote &quote, QString *error);
