// The window built with another shop's tariff (second-tariff.csv): its prices as worked out by
// hand, what the quote says of the tariff, its validity and VAT, the notice once the prices no
// longer hold, on a clock the test sets, and the digest of every price that the Windows build
// and the page's module must make too.
#include "Unit1.h"
#include "cases.h"
#include "price-digest.h"
#include "numbers.h"
#include "quotedocument.h"
#include "quotefiles.h"
#include "testplatform.h"
#include "testsupport.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <memory>

using namespace Qt::Literals::StringLiterals;

class TestSecondTariff : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void prices_data();
    void prices();
    void termsOfTheTariff_data();
    void termsOfTheTariff();
    void noticeStaysBesideAStaleResult();
    void printsOnePage();
    void documentCarriesTheTerms();
    void digest_data();
    void digest();

private:
    void calculateOn(const QDate &day);

    std::unique_ptr<TForm1> window;
};

void TestSecondTariff::init()
{
    window = openWindow();
    QVERIFY(window);
}

void TestSecondTariff::cleanup()
{
    closeWindow(window);
}

void TestSecondTariff::calculateOn(const QDate &day)
{
    window->setClock([day] { return QDateTime(day, QTime(10, 30)); });
    QTest::mouseClick(window->ButtonJournalCalc, Qt::LeftButton);
}

void TestSecondTariff::prices_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("paper");
    QTest::addColumn<int>("cover");
    QTest::addColumn<QString>("sheets");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("run");
    const QJsonArray rows = sharedCases("secondTariff");
    QVERIFY(!rows.isEmpty());
    for (const QJsonValue &value : rows) {
        const QJsonObject row = value.toObject();
        QTest::newRow(qPrintable(row[u"name"].toString()))
            << row[u"format"].toInt() << row[u"paper"].toInt() << row[u"cover"].toInt()
            << QString::number(row[u"sheets"].toInt()) << QString::number(row[u"quantity"].toInt())
            << row[u"unit"].toString() << row[u"run"].toString();
    }
}

void TestSecondTariff::prices()
{
    QFETCH(int, format);
    QFETCH(int, paper);
    QFETCH(int, cover);
    QFETCH(QString, sheets);
    QFETCH(QString, quantity);
    choose(window->RGJournalFormat, format);
    choose(window->RGJournalMatPage, paper);
    choose(window->RGJournalMatOblojka, cover);
    typeOver(window->EditJournalMassPage, sheets);
    typeOver(window->EditJournalMass, quantity);
    QTest::mouseClick(window->ButtonJournalCalc, Qt::LeftButton);
    QTEST(window->EditPrice->text(), "unit");
    QTEST(window->EditPriceAll->text(), "run");
}

void TestSecondTariff::termsOfTheTariff_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("notice"); // beside the prices; none while they hold
    QTest::addColumn<QString>("validity"); // what the quote says of it
    const QString expired = u"Цены действовали до 31.05.2026 — уточните их у нас"_s;
    const QString valid = u"Цены действительны до 31.05.2026"_s;
    QTest::newRow("on the first day") << QDate(2026, 3, 1) << QString() << valid;
    QTest::newRow("on the last day") << QDate(2026, 5, 31) << QString() << valid;
    QTest::newRow("the day after") << QDate(2026, 6, 1) << expired << expired;
    QTest::newRow("a year after") << QDate(2027, 5, 31) << expired << expired;
}

void TestSecondTariff::termsOfTheTariff()
{
    QFETCH(QDate, today);
    QFETCH(QString, notice);
    QFETCH(QString, validity);
    calculateOn(today);
    QCOMPARE(window->EditPriceAll->text(), u"7645"_s);
    QCOMPARE(window->LabelTariff->isVisible(), !notice.isEmpty());
    if (!notice.isEmpty()) {
        QCOMPARE(window->LabelTariff->text(), notice);
        // Whole, within the answer's frame.
        QVERIFY(window->LabelTariff->width() >= window->LabelTariff->sizeHint().width());
        QVERIFY(window->LabelTariff->geometry().right() < window->GroupBoxOtvet->width());
    }
    for (QWidget *widget : {static_cast<QWidget *>(window->EditPrice), static_cast<QWidget *>(window->EditPriceAll)})
        QCOMPARE(widget->accessibleDescription(), notice);
    QCOMPARE(window->ButtonJournalCalc->accessibleDescription(),
             u"цена (руб) 76,45, стоимость 7645"_s + (notice.isEmpty() ? QString() : u". "_s + notice));

    // The quote printed and written for the word processor: the tariff, until when it holds, and
    // the VAT in the run's cost, 7645 × 22 / 122 = 1378,606… roubles.
    const QStringList lines = quoteDocument(*window->lastQuote())->toPlainText().split(u'\n');
    const QStringList expected{u"Расчет стоимости журнала от %1"_s.arg(today.toString(u"dd.MM.yyyy"_s)),
                               u"Тариф «Весна 2026», действует с 01.03.2026"_s,
                               validity,
                               u"Заказ"_s,
                               u"7645 руб."_s,
                               u"в т. ч. НДС 22 %: 1378,61 руб."_s};
    qsizetype at = 0;
    for (const QString &line : expected) {
        const qsizetype found = lines.indexOf(line, at);
        QVERIFY2(found >= 0, qPrintable(u"missing or out of order: "_s + line));
        at = found + 1;
    }
    // Once they no longer hold, the quote no longer says they do.
    QCOMPARE(lines.contains(u"Цены действительны до 31.05.2026"_s), validity != notice);
}

void TestSecondTariff::noticeStaysBesideAStaleResult()
{
    calculateOn(QDate(2026, 12, 18));
    choose(window->RGJournalMatPage, 1);
    QVERIFY(window->resultIsStale());
    QVERIFY(window->LabelTariff->isVisible());
    QCOMPARE(window->EditPrice->accessibleDescription(),
             u"расчет для прежних данных; Цены действовали до 31.05.2026 — уточните их у нас"_s);
    choose(window->RGJournalMatPage, 0);
    QCOMPARE(window->EditPrice->accessibleDescription(), u"Цены действовали до 31.05.2026 — уточните их у нас"_s);
}

// Every line the tariff adds, and its longest table of runs, on one page.
void TestSecondTariff::printsOnePage()
{
    const calc::Journal journal{calc::FormatA4, calc::Newsprint, calc::ChromeErsatz, 7, 1};
    const auto quote = calc::makeQuote(journal, {}, u"7", u"1", u",", {2026, 6, 1});
    QVERIFY(quote);
    // A run for each of the six brackets' first, the usual ones and the journal's own.
    QCOMPARE(quote->volumeLadder.size(), 14u);
    QTemporaryDir folder;
    const QString pdf = folder.filePath(u"quote.pdf"_s);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printQuote(*quote, &printer);
    const testplatform::PdfFacts facts = testplatform::readPdf(pdf);
    QVERIFY2(facts.error.isEmpty(), qPrintable(facts.error));
    QCOMPARE(facts.pages, 1);
    if (!facts.text.isNull()) {
        QVERIFY2(facts.text.contains(u"в т. ч. НДС 22 %: 276,02 руб."_s), qPrintable(facts.text));
        QVERIFY(facts.text.contains(u"Цены действовали до 31.05.2026"_s));
    }
}

// The word processor's file says what the printed page says of the tariff.
void TestSecondTariff::documentCarriesTheTerms()
{
    const auto quote = calc::makeQuote({}, {}, u"24", u"100", u",", {2026, 4, 15});
    QVERIFY(quote);
    const QByteArray savedTmpDir = testplatform::temporaryFolder();
    QTemporaryDir temporary;
    testplatform::setTemporaryFolder(QFile::encodeName(temporary.path()));
    QString error;
    QString path;
    {
        QuoteFiles files;
        path = files.write(*quoteDocument(*quote), u"Расчет А4 24 л 100 шт 2026-04-15 10-30"_s, &error);
        QVERIFY2(!path.isEmpty(), qPrintable(error));
        const testplatform::ZipFacts zip = testplatform::readZip(path, u"content.xml"_s);
        QVERIFY2(zip.error.isEmpty(), qPrintable(zip.error));
        const QString content = QString::fromUtf8(zip.content);
        for (const QString &line : {u"Тариф «Весна 2026», действует с 01.03.2026"_s, u"Цены действительны до 31.05.2026"_s,
                                    u"в т. ч. НДС 22 %: 1378,61 руб."_s})
            QVERIFY2(content.contains(line), qPrintable(line));
    }
    testplatform::setTemporaryFolder(savedTmpDir);
}

void TestSecondTariff::digest_data()
{
    addDigestRows("tests/second-tariff.csv"_L1);
}

// As this build makes it natively, under Wine and in the page's module alike.
void TestSecondTariff::digest()
{
    QFETCH(int, format);
    QFETCH(int, paper);
    QFETCH(int, cover);
    QTEST(QString::number(pricedigest::digest(format, paper, cover), 16).rightJustified(16, u'0'), "digest");
}

QTEST_MAIN(TestSecondTariff)
#include "tst_secondtariff.moc"
