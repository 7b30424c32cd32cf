#include "quotedocument.h"

#include <QAbstractTextDocumentLayout>

#include "helptexts.h"
#include "numbers.h"
#include "shop.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextTable>

namespace {

using calc::Quote;

QString roubles(const Quote &quote, std::int64_t hundredths)
{
    return calc::priceText(hundredths, quote.decimalSeparator) + QStringLiteral(u" руб.");
}

QString coverName(int cover)
{
    return cover == calc::Cardboard ? QStringLiteral(u"картон") : QStringLiteral(u"хром-эрзац");
}

class Builder {
public:
    explicit Builder(QTextDocument &document)
        : m_cursor(&document)
    {
        QFont font(QStringLiteral("Tahoma"));
        font.setStyleHint(QFont::SansSerif);
        font.setPointSizeF(10);
        document.setDefaultFont(font);
        document.setDocumentMargin(0);
    }

    void paragraph(const QString &text, qreal points = 10, bool bold = false, qreal spaceBefore = 0)
    {
        QTextBlockFormat block;
        block.setTopMargin(spaceBefore);
        block.setBottomMargin(3);
        QTextCharFormat chars;
        chars.setFontPointSize(points);
        chars.setFontWeight(bold ? QFont::Bold : QFont::Normal);
        if (m_started) {
            m_cursor.insertBlock(block, chars);
        } else {
            m_cursor.setBlockFormat(block);
            m_cursor.setBlockCharFormat(chars);
            m_started = true;
        }
        m_cursor.insertText(text, chars);
    }

    void heading(const QString &text) { paragraph(text, 11.5, true, 10); }

    // Rows of cells; the first row is the header when `header` is set.
    void table(const QList<QStringList> &rows, bool header, const QList<int> &rightAligned)
    {
        QTextTableFormat format;
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setBorder(0.5);
        format.setCellPadding(3);
        format.setCellSpacing(0);
        format.setTopMargin(4);
        format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        QTextTable *table = m_cursor.insertTable(static_cast<int>(rows.size()), static_cast<int>(rows[0].size()), format);
        for (int r = 0; r < rows.size(); ++r) {
            for (int c = 0; c < rows[r].size(); ++c) {
                QTextTableCell cell = table->cellAt(r, c);
                QTextCursor cursor = cell.firstCursorPosition();
                QTextBlockFormat block;
                block.setAlignment(rightAligned.contains(c) ? Qt::AlignRight : Qt::AlignLeft);
                cursor.setBlockFormat(block);
                QTextCharFormat chars;
                chars.setFontPointSize(10);
                chars.setFontWeight(header && r == 0 ? QFont::Bold : QFont::Normal);
                cursor.insertText(rows[r][c], chars);
            }
        }
        m_cursor.movePosition(QTextCursor::End);
    }

private:
    QTextCursor m_cursor;
    bool m_started = false;
};

} // namespace

std::unique_ptr<QTextDocument> quoteDocument(const Quote &quote)
{
    auto document = std::make_unique<QTextDocument>();
    document->setMetaInformation(QTextDocument::DocumentTitle, QStringLiteral(u"Расчет стоимости журнала"));
    Builder b(*document);

    b.paragraph(calc::help::programTitle(), 14, true);
    b.paragraph(QStringLiteral(u"Расчет от ") + quote.date.toString(QStringLiteral("dd.MM.yyyy")));
    b.paragraph(QStringLiteral(u"Сайт: ") + links::siteHost() + QStringLiteral(u"    Заказ по электронной почте: ")
                + links::orderEmail());

    b.heading(QStringLiteral(u"Заказ"));
    b.paragraph(quote.summary);
    b.paragraph(quote.costLine);
    b.table({{QStringLiteral(u"Цена одного журнала"), quote.unitText + QStringLiteral(u" руб.")},
             {QStringLiteral(u"Количество журналов"), quote.quantityText + QStringLiteral(u" шт.")},
             {QStringLiteral(u"Стоимость тиража"), quote.runText + QStringLiteral(u" руб.")}},
            false, {1});

    b.heading(QStringLiteral(u"Из чего складывается цена одного журнала"));
    const int totalSheets = calc::TotalSheets(quote.journal.quantity, quote.journal.sheets);
    b.table({{QStringLiteral(u"Листы: ") + quote.sheetsText + QStringLiteral(u" × ")
                  + roubles(quote, quote.pricePerSheetHundredths)
                  + QStringLiteral(u" (цена листа при тираже %1 листов)").arg(totalSheets),
              roubles(quote, quote.sheetCostHundredths)},
             {QStringLiteral(u"Обложка: ") + coverName(quote.choice.cover), roubles(quote, qint64{quote.coverPrice} * 100)},
             {QStringLiteral(u"Доля стоимости подготовки заказа: %1 руб. / ").arg(calc::OrderCharge) + quote.quantityText
                  + QStringLiteral(u" шт."),
              roubles(quote, quote.orderChargeShareHundredths)},
             {QStringLiteral(u"Цена одного журнала"), quote.unitText + QStringLiteral(u" руб.")}},
            false, {1});
    b.paragraph(QStringLiteral(u"Составляющие цены округлены до копеек, поэтому их сумма может отличаться от цены "
                               u"журнала на копейку."),
                9);

    b.heading(QStringLiteral(u"Цена при большем тираже"));
    QList<QStringList> ladder{{QStringLiteral(u"Тираж, шт."), QStringLiteral(u"Цена журнала, руб."),
                               QStringLiteral(u"Стоимость тиража, руб.")}};
    for (const calc::VolumeStep &step : quote.volumeLadder) {
        ladder.append({QString::number(step.quantity) + (step.current ? QStringLiteral(u" (ваш тираж)") : QString()),
                       calc::priceText(step.unitHundredths, quote.decimalSeparator),
                       calc::priceText(step.runHundredths, quote.decimalSeparator)});
    }
    b.table(ladder, true, {1, 2});
    if (quote.volumeLadder.size() == 1)
        b.paragraph(QStringLiteral(u"При большем тираже до 10000 журналов цена листа не снижается."), 9);

    b.heading(QStringLiteral(u"Описание журнала"));
    for (const QString &line : quote.details.split(QStringLiteral("\r\n")))
        b.paragraph(line.trimmed());

    b.paragraph(calc::help::estimateNote(), 9, false, 12);
    return document;
}

void printQuote(const Quote &quote, QPrinter *printer)
{
    printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 15, 15, 15),
                                       QPageLayout::Millimeter));
    printer->setDocName(QStringLiteral(u"Расчет стоимости журнала"));
    const auto document = quoteDocument(quote);
    // Laid out in the printer's own units, so the page breaks where it breaks on paper whatever
    // the screen's resolution; paginated by us, it keeps the printer's margins.
    document->documentLayout()->setPaintDevice(printer);
    document->setPageSize(printer->pageLayout().paintRectPixels(printer->resolution()).size());
    document->print(printer);
}

bool writeQuoteOdt(const Quote &quote, const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *error = file.errorString();
        return false;
    }
    QTextDocumentWriter writer(&file, "odf");
    const bool written = writer.write(quoteDocument(quote).get());
    file.close();
    if (!written || file.error() != QFileDevice::NoError) {
        *error = file.error() != QFileDevice::NoError ? file.errorString() : QStringLiteral(u"ошибка записи");
        file.remove();
        return false;
    }
    return true;
}
