/*
 * Turns the core's blocks into a QTextDocument, then prints it or writes it as OpenDocument bytes.
 * Quotes and comparisons both go through offerDocument(), where a Builder appends block after
 * block at a single cursor, so their order in the list is their order on the page. Printing lays
 * the document out afresh for the printer, while the OpenDocument path works in memory and leaves
 * files to the caller.
 */
#include "quotedocument.h"

#include <QAbstractTextDocumentLayout>

#include "coretext.h"
#include "shop.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextTable>

namespace {

using calc::Quote;

// Appends to a document the caller owns. Both paragraph() and table() rely on m_cursor being at
// the document's end when they start, and leave it there.
class Builder {
public:
    explicit Builder(QTextDocument &document)
        : m_cursor(&document)
    {
        QFont font(QStringLiteral("Tahoma"));
        font.setStyleHint(QFont::SansSerif);
        font.setPointSizeF(10);
        document.setDefaultFont(font);
        // The printer's page layout supplies the margins; the document's default one would be
        // added to them.
        document.setDocumentMargin(0);
    }

    void paragraph(const QString &text, qreal points = 10, bool bold = false, qreal spaceBefore = 0)
    {
        QTextBlockFormat block;
        block.setTopMargin(spaceBefore);
        // As tight as the longest table of runs and every line of a tariff need to share a page.
        block.setBottomMargin(1.5);
        QTextCharFormat chars;
        chars.setFontPointSize(points);
        chars.setFontWeight(bold ? QFont::Bold : QFont::Normal);
        // A new document already holds one empty block. The first paragraph fills it, as inserting
        // another would leave a blank line at the top.
        if (m_started) {
            m_cursor.insertBlock(block, chars);
        } else {
            m_cursor.setBlockFormat(block);
            m_cursor.setBlockCharFormat(chars);
            m_started = true;
        }
        m_cursor.insertText(text, chars);
    }

    void heading(const QString &text) { paragraph(text, 11.5, true, 7); }

    // Rows of cells, the first `headerRows` heading the columns.
    // A heading meant to span its neighbours stays in its own cell: Qt's OpenDocument writer
    // leaves out the cells a span covers, and a word processor's table then pastes into a
    // spreadsheet with its columns out of place.
    void table(const QList<QStringList> &rows, int headerRows, const QList<int> &rightAligned)
    {
        QTextTableFormat format;
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setBorder(0.5);
        format.setCellPadding(2);
        format.setCellSpacing(0);
        format.setTopMargin(4);
        format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        // Header rows are repeated at the top of each further page the table runs on to.
        format.setHeaderRowCount(headerRows);
        // The first row sets the number of columns, so there must be at least one row, and none
        // may be longer than the first.
        QTextTable *table = m_cursor.insertTable(static_cast<int>(rows.size()), static_cast<int>(rows[0].size()), format);
        for (int r = 0; r < rows.size(); ++r) {
            for (int c = 0; c < rows[r].size(); ++c) {
                QTextTableCell cell = table->cellAt(r, c);
                QTextCursor cursor = cell.firstCursorPosition();
                QTextBlockFormat block;
                // Columns are counted from 0: with rightAligned {1, 2} the first column stays
                // left-aligned.
                block.setAlignment(rightAligned.contains(c) ? Qt::AlignRight : Qt::AlignLeft);
                cursor.setBlockFormat(block);
                QTextCharFormat chars;
                chars.setFontPointSize(10);
                chars.setFontWeight(r < headerRows ? QFont::Bold : QFont::Normal);
                cursor.insertText(rows[r][c], chars);
            }
        }

        // insertTable() left this cursor in the first cell, and the cells were filled through
        // cursors of their own. Without the move, the next paragraph would land inside the table.
        m_cursor.movePosition(QTextCursor::End);
    }

private:
    QTextCursor m_cursor;
    bool m_started = false;
};

} // namespace

std::unique_ptr<QTextDocument> offerDocument(const std::vector<calc::QuoteBlock> &blocks, const QString &title)
{
    auto document = std::make_unique<QTextDocument>();
    // Metadata only: a title seen on the page comes from a block of kind Title.
    document->setMetaInformation(QTextDocument::DocumentTitle, title);
    Builder b(*document);
    for (const calc::QuoteBlock &block : blocks) {
        const QString text = toQt(block.text);
        switch (block.kind) {
        case calc::QuoteBlock::Title:
            b.paragraph(text, 14, true);
            break;
        case calc::QuoteBlock::Line:
            b.paragraph(text);
            break;
        case calc::QuoteBlock::Heading:
            b.heading(text);
            break;
        case calc::QuoteBlock::Remark:
            b.paragraph(text, 9);
            break;
        case calc::QuoteBlock::Closing:
            b.paragraph(text, 9, false, 8);
            break;
        case calc::QuoteBlock::Table: {
            QList<QStringList> rows;
            for (const auto &row : block.rows) {
                QStringList cells;
                for (const std::u16string &cell : row)
                    cells.append(toQt(cell));
                rows.append(cells);
            }
            b.table(rows, block.headerRows, QList<int>(block.rightAligned.begin(), block.rightAligned.end()));
            break;
        }
        }
    }
    return document;
}

std::unique_ptr<QTextDocument> quoteDocument(const Quote &quote)
{
    return offerDocument(calc::quoteBlocks(quote, links::siteHost(), links::orderEmail()), toQt(calc::quoteTitle()));
}

std::unique_ptr<QTextDocument> comparisonDocument(const calc::Comparison &comparison, const QString &decimalSeparator,
                                                  const calc::Date &date)
{
    return offerDocument(calc::comparisonBlocks(comparison, toCore(decimalSeparator), date, links::siteHost(),
                                                links::orderEmail()),
                         toQt(calc::comparisonTitle()));
}

void printQuote(const Quote &quote, QPrinter *printer)
{
    // Left, top, right and bottom: of A4's 210 x 297 mm, 177 x 267 mm remain for the text.
    printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 15, 15, 15),
                                       QPageLayout::Millimeter));
    // A name the caller has already given the print job is kept.
    if (printer->docName().isEmpty())
        printer->setDocName(toQt(calc::quoteTitle()));
    const auto document = quoteDocument(quote);
    // Laid out in the printer's own units, so the page breaks where it breaks on paper whatever
    // the screen's resolution; paginated by us, it keeps the printer's margins.
    document->documentLayout()->setPaintDevice(printer);
    // Needs the page layout set above. At 300 dots per inch, the 177 mm width comes to about 2090
    // pixels.
    document->setPageSize(printer->pageLayout().paintRectPixels(printer->resolution()).size());
    document->print(printer);
}

QByteArray quoteOdt(const Quote &quote, QString *error)
{
    return documentOdt(*quoteDocument(quote), error);
}

// On failure *error is written, so it must not be null; on success it is left as it was.
QByteArray documentOdt(QTextDocument &document, QString *error)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QTextDocumentWriter writer(&buffer, "odf");
    // Empty output counts as a failure too, since an empty array is how callers such as
    // QuoteFiles::write() recognise one.
    if (!writer.write(&document) || buffer.data().isEmpty()) {
        *error = QStringLiteral(u"ошибка записи");
        return {};
    }
    return buffer.data();
}
