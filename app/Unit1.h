#pragma once
// The calculator's one window and its handlers.

#include "comparison.h"
#include "quote.h"
#include "quotefiles.h"
#include "ui_Unit1.h"

#include <QDateTime>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

class Announcement;
class FieldEdit;
class QTextDocument;

class TForm1 : public QWidget, public Ui::TForm1 {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
    // The client area's size, in the design's pixels.
    static QSize designSize();

    // Footer links.
    void LabelPricelistMouseEnter(QObject *Sender);
    void LabelPricelistMouseLeave(QObject *Sender);
    void LabelPricelistClick(QObject *Sender);
    void LabelZakazClick(QObject *Sender);
    void LabelVerkantaClick(QObject *Sender);
    void LabelJournalClick(QObject *Sender);
    void LabelBlankClick(QObject *Sender);
    void LabelUdostovClick(QObject *Sender);
    void LabelLiteraturaClick(QObject *Sender);
    // Input rules and help.
    void RGJournalFormatClick(QObject *Sender);
    void RGJournalOrientClick(QObject *Sender);
    void RGJournalMatPageClick(QObject *Sender);
    void RGJournalMatOblojkaClick(QObject *Sender);
    void EditJournalMassPageChange(QObject *Sender);
    void EditJournalMassChange(QObject *Sender);
    void EditJournalMassClick(QObject *Sender);
    // The calculation.
    void ButtonJournalCalcClick(QObject *Sender);
    // The page control; it has one page, so only start-up shows its text.
    void PageControl1Change(QObject *Sender);
    // The quote of the last calculation: printed, or opened in the word processor.
    void ButtonPrintClick(QObject *Sender);
    void LabelDescriptionClick(QObject *Sender);
    // Variants side by side: the current journal in or out, and the comparison opened.
    void LabelCompareAddClick(QObject *Sender);
    void LabelCompareClick(QObject *Sender);

    // The last calculation, as the quote shows it; nothing before the first one.
    const std::optional<calc::Quote> &lastQuote() const { return m_quote; }
    const calc::Comparison &comparison() const { return m_comparison; }

    // Removes the quote's files handed to the word processor, those the user has not changed;
    // the next quote makes new ones.
    void discardQuoteFiles();

    // The result shown is of other choices than those on the window now (or there is none).
    bool resultIsStale() const { return m_stale; }

    // The user's clock, which dates a calculation and names a quote's file; the tests fix it.
    void setClock(std::function<QDateTime()> now) { m_now = std::move(now); }

    ~TForm1() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void bindEvents();
    void showRadioHelp(const RadioGroup *group, std::u16string_view (*text)(int));
    void applyBound(FieldEdit *field, int upper, std::u16string_view hint);
    void announceResult();
    void showWhetherStale();
    void describeResult();
    // The four choices as the radio groups show them now.
    calc::JournalChoice chosen() const;
    // Before an offer goes out: a stale result is calculated again, as "Рассчитать" does.
    void calculateIfStale();
    void showComparison();
    // Now on the user's clock, to the second, for an offer's name.
    calc::Moment moment() const;
    void openDocument(QTextDocument &document, const QString &name);

    Announcement *m_announcement = nullptr;
    int m_rulesRunning = 0; // the field rules' nested runs under way
    bool m_placed = false;
    std::optional<calc::Quote> m_quote;
    QuoteFiles m_quoteFiles; // what "Описание" and the comparison handed over; removed with the window
    calc::OfferNames m_offerNames;
    calc::Comparison m_comparison; // for this run only
    bool m_stale = false;
    std::function<QDateTime()> m_now = &QDateTime::currentDateTime;
};

// The window's font: Tahoma, 11 pixels, regular; the application's font too.
QFont windowFont();
// The window's font in `family`: Tahoma's 11 pixels; another family, standing in where Tahoma is
// not installed, narrowed to Tahoma's widths, which the captions are laid out for.
QFont designFont(const QString &family);

// Normalises a number field: digits only, no leading zero, never empty, caret kept in place.
void DigitsOnly(FieldEdit *field);

// Top-left corner for a window of the given outer size, centred on the desktop and never left
// of or above its top-left corner.
QPoint centredPosition(const QRect &desktop, const QSize &outerSize);

// The one window, valid while the application runs.
extern TForm1 *Form1;
