#include "Unit1.h"

#include "Unit2.h"
#include "accessibility.h"
#include "coretext.h"
#include "helptexts.h"
#include "inputrules.h"
#include "numbers.h"
#include "platform.h"
#include "pricing.h"
#include "quotedocument.h"
#include "readability.h"
#include "shop.h"

#include <QDate>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QKeyEvent>
#include <QLocale>
#include <QMessageBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QTextDocument>

#include <algorithm>
#include <iterator>

TForm1 *Form1 = nullptr;

namespace {

constexpr QSize clientSize(813, 348);

QString decimalSeparator()
{
    const QString separator = QLocale::system().decimalPoint();
    return separator.isEmpty() ? QStringLiteral(".") : separator;
}

const QString staleDescription = QStringLiteral(u"расчет для прежних данных");

} // namespace

QSize TForm1::designSize()
{
    return clientSize;
}

TForm1::TForm1(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                          | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    installAccessibility();
    setupUi(this);
    // The window's font, set on the window itself: a platform theme (qt6ct, a desktop's font)
    // that changes the application's font later leaves every caption the size it was made for.
    setFont(windowFont());
    setFixedSize(clientSize);
    platform::keepFixedSize(this);

    for (RadioGroup *group : {RGJournalFormat, RGJournalOrient, RGJournalMatPage, RGJournalMatOblojka})
        group->collectItems();
    UpDownJournaMassPage->attach(EditJournalMassPage, calc::MinSheets, calc::MaxSheets);
    // Beyond the design's controls: described to a screen reader, with no tip of their own.
    LabelCompareAdd->setAccessibleDescription(toQt(calc::compareAddHint()));
    LabelCompare->setAccessibleDescription(toQt(calc::compareOpenHint()));
    showComparison();
    // Each caption its own width; the tariff's notice keeps the room it is given beside the prices.
    for (QLabel *label : findChildren<QLabel *>()) {
        if (label != LabelTariff)
            label->adjustSize();
    }
    // The comparison's link clear of the longer of the other's two texts.
    LabelCompare->move(LabelCompareAdd->x()
                           + LabelCompareAdd->fontMetrics().horizontalAdvance(toQt(calc::compareAddText(true))) + 14,
                       LabelCompareAdd->y());
    // Enter on a focused button presses it, as Space does; neither button is the window's default.
    ButtonJournalCalc->installEventFilter(this);
    ButtonPrint->installEventFilter(this);

    // A screen reader tells the help of a choice where the user is; the memo shows it too.
    const struct {
        RadioGroup *group;
        std::u16string_view (*text)(int);
    } helpOfItems[] = {{RGJournalFormat, &calc::help::formatText},
                       {RGJournalOrient, &calc::help::orientationText},
                       {RGJournalMatPage, &calc::help::paperText},
                       {RGJournalMatOblojka, &calc::help::coverText}};
    for (const auto &[group, text] : helpOfItems) {
        for (int index = 0; QAbstractButton *item = group->item(index); ++index)
            item->setAccessibleDescription(toQt(text(index)));
    }
    EditJournalMassPage->setAccessibleDescription(toQt(calc::help::sheetCountHint()));
    EditJournalMass->setAccessibleDescription(toQt(calc::help::quantityHint()));
    m_announcement = new Announcement(this);

    bindEvents();
    MemoDescription->setText(toQt(calc::help::generalHelp(links::siteHost())));
    EditPrice->setFocus(Qt::OtherFocusReason);
}

void TForm1::bindEvents()
{
    const auto bind = [this](auto *sender, auto signal, void (TForm1::*handler)(QObject *)) {
        connect(sender, signal, this, [this, sender, handler] { (this->*handler)(sender); });
    };
    for (LinkLabel *label : {LabelPricelist, LabelZakaz, LabelVerkanta, LabelJournal, LabelBlank, LabelUdostov,
                             LabelLiteratura}) {
        bind(label, &LinkLabel::entered, &TForm1::LabelPricelistMouseEnter);
        bind(label, &LinkLabel::left, &TForm1::LabelPricelistMouseLeave);
    }
    bind(LabelPricelist, &LinkLabel::clicked, &TForm1::LabelPricelistClick);
    bind(LabelZakaz, &LinkLabel::clicked, &TForm1::LabelZakazClick);
    bind(LabelVerkanta, &LinkLabel::clicked, &TForm1::LabelVerkantaClick);
    bind(LabelJournal, &LinkLabel::clicked, &TForm1::LabelJournalClick);
    bind(LabelBlank, &LinkLabel::clicked, &TForm1::LabelBlankClick);
    bind(LabelUdostov, &LinkLabel::clicked, &TForm1::LabelUdostovClick);
    bind(LabelLiteratura, &LinkLabel::clicked, &TForm1::LabelLiteraturaClick);
    bind(RGJournalFormat, &RadioGroup::selectionChanged, &TForm1::RGJournalFormatClick);
    bind(RGJournalOrient, &RadioGroup::selectionChanged, &TForm1::RGJournalOrientClick);
    bind(RGJournalMatPage, &RadioGroup::selectionChanged, &TForm1::RGJournalMatPageClick);
    bind(RGJournalMatOblojka, &RadioGroup::selectionChanged, &TForm1::RGJournalMatOblojkaClick);
    bind(EditJournalMassPage, &FieldEdit::changed, &TForm1::EditJournalMassPageChange);
    bind(EditJournalMass, &FieldEdit::changed, &TForm1::EditJournalMassChange);
    bind(EditJournalMass, &FieldEdit::clicked, &TForm1::EditJournalMassClick);
    bind(ButtonJournalCalc, &QPushButton::clicked, &TForm1::ButtonJournalCalcClick);
    bind(PageControl1, &QTabWidget::currentChanged, &TForm1::PageControl1Change);
    bind(ButtonPrint, &QPushButton::clicked, &TForm1::ButtonPrintClick);
    bind(LabelDescription, &LinkLabel::clicked, &TForm1::LabelDescriptionClick);
    bind(LabelCompareAdd, &LinkLabel::clicked, &TForm1::LabelCompareAddClick);
    bind(LabelCompare, &LinkLabel::clicked, &TForm1::LabelCompareClick);
    // Any change of an input may leave the result shown behind it.
    for (RadioGroup *group : {RGJournalFormat, RGJournalOrient, RGJournalMatPage, RGJournalMatOblojka})
        connect(group, &RadioGroup::selectionChanged, this, &TForm1::showWhetherStale);
    for (FieldEdit *field : {EditJournalMassPage, EditJournalMass})
        connect(field, &FieldEdit::changed, this, &TForm1::showWhetherStale);
}

QFont designFont(const QString &family)
{
    QFont font(family);
    font.setPixelSize(11);
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    // Every property its own, none left to a theme's font.
    font.setResolveMask(QFont::AllPropertiesResolved);
    if (QFontInfo(font).family() == u"Tahoma")
        return font;
    // Lines of the window's words, small letters and capitals, and Tahoma's widths of them at 11 pixels.
    static const struct {
        QString words;
        int tahomaWidth;
    } lines[] = {{QStringLiteral(u"Формат журнала А5 А4 А3 газетная бумага офсетная бумага хром-эрзац картон"), 406},
                 {QStringLiteral(u"ПРАЙС-ЛИСТ ЗАКАЗАТЬ ВЕРКАНТА Кол-во листов: Кол-во журналов: Рассчитать Распечатать"), 474}};
    const auto tooWide = [&] {
        const QFontMetrics metrics(font);
        // With a little to spare: a family's letters are not all wider by the same share.
        return std::any_of(std::begin(lines), std::end(lines), [&](const auto &line) {
            return metrics.horizontalAdvance(line.words) > line.tahomaWidth * 97 / 100;
        });
    };
    for (int stretch = 98; stretch >= 70 && tooWide(); stretch -= 2)
        font.setStretch(stretch);
    return font;
}

QFont windowFont()
{
    return designFont(QStringLiteral("Tahoma"));
}

// --- Footer links ---------------------------------------------------------------------------

namespace {

void openPage(links::Page page)
{
    QDesktopServices::openUrl(QUrl(toQt(links::pageAddress(page)), QUrl::StrictMode));
}

} // namespace

void TForm1::LabelPricelistMouseEnter(QObject *Sender)
{
    auto *label = qobject_cast<QLabel *>(Sender);
    if (!label)
        return;
    // Blue where blue reads on the footer (4.5:1); on a dark palette, the palette's own link
    // colour, made light enough where it is not.
    QPalette palette = label->palette();
    const QColor footer = palette.color(QPalette::Window);
    const QColor blue(0, 0, 255);
    palette.setColor(QPalette::WindowText,
                     contrastRatio(blue, footer) >= 4.5 ? blue : readableOn(palette.color(QPalette::Link), footer, 4.5));
    label->setPalette(palette);
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
}

void TForm1::LabelPricelistMouseLeave(QObject *Sender)
{
    auto *label = qobject_cast<QLabel *>(Sender);
    if (!label)
        return;
    // Back to the colour it inherits, which is readable on a dark theme too.
    label->setPalette(QPalette());
    QFont font = label->font();
    font.setUnderline(false);
    label->setFont(font);
}

void TForm1::LabelPricelistClick(QObject *)
{
    openPage(links::Page::PriceList);
}

void TForm1::LabelZakazClick(QObject *)
{
    // Nothing goes to the mail program before a calculation; a screen reader hears why.
    if (calc::OrderSubject.empty()) {
        m_announcement->announce(toQt(calc::help::nothingToOrderText()));
        return;
    }
    const std::u16string mail = links::orderMail(calc::OrderSubject, calc::OrderSummary, calc::OrderCostLine);
    QDesktopServices::openUrl(QUrl::fromEncoded(toQt(mail).toLatin1(), QUrl::StrictMode));
}

void TForm1::LabelVerkantaClick(QObject *)
{
    openPage(links::Page::Verkanta);
}

void TForm1::LabelJournalClick(QObject *)
{
    openPage(links::Page::Journals);
}

void TForm1::LabelBlankClick(QObject *)
{
    openPage(links::Page::Forms);
}

void TForm1::LabelUdostovClick(QObject *)
{
    openPage(links::Page::Certificates);
}

void TForm1::LabelLiteraturaClick(QObject *)
{
    openPage(links::Page::Literature);
}

// --- Input rules and help -------------------------------------------------------------------

namespace {

// A field as the core's rules drive it; its writes raise the field's change event, nested.
class RuledField final : public calc::NumberField {
public:
    explicit RuledField(FieldEdit *field)
        : m_field(field) {}
    std::u16string text() const override { return m_field->text().toStdU16String(); }
    int caret() const override { return m_field->caretPosition(); }
    void write(std::u16string_view text) override { m_field->writeText(toQt(text)); }
    void placeCaret(int position) override { m_field->placeCaret(position); }

private:
    FieldEdit *m_field;
};

} // namespace

void DigitsOnly(FieldEdit *field)
{
    RuledField ruled(field);
    calc::digitsOnly(ruled);
}

// A rule that changes what was typed is heard, with the field's hint, once for all its nested runs:
// the eye sees the new number, the ear would hear only the key.
void TForm1::applyBound(FieldEdit *field, int upper, std::u16string_view hint)
{
    const QString typed = field->text();
    ++m_rulesRunning;
    {
        RuledField ruled(field);
        calc::applyCountRules(ruled, upper);
    }
    --m_rulesRunning;
    if (m_rulesRunning == 0 && field->text() != typed)
        m_announcement->announce(toQt(calc::help::repairAnnouncement(field->text().toStdU16String(), hint)));
}

void TForm1::EditJournalMassPageChange(QObject *Sender)
{
    auto *field = qobject_cast<FieldEdit *>(Sender);
    if (!field)
        return;
    applyBound(field, calc::MaxSheets, calc::help::sheetCountHint());
    MemoDescription->setText(toQt(calc::help::sheetCountHint()));
}

void TForm1::EditJournalMassChange(QObject *Sender)
{
    if (auto *field = qobject_cast<FieldEdit *>(Sender))
        applyBound(field, calc::MaxQuantity, calc::help::quantityHint());
}

void TForm1::EditJournalMassClick(QObject *)
{
    MemoDescription->setText(toQt(calc::help::quantityHint()));
}

void TForm1::showRadioHelp(const RadioGroup *group, std::u16string_view (*text)(int))
{
    const std::u16string_view help = text(group->itemIndex());
    if (!help.empty())
        MemoDescription->setText(toQt(help));
}

void TForm1::RGJournalFormatClick(QObject *)
{
    showRadioHelp(RGJournalFormat, &calc::help::formatText);
}

void TForm1::RGJournalOrientClick(QObject *)
{
    showRadioHelp(RGJournalOrient, &calc::help::orientationText);
}

void TForm1::RGJournalMatPageClick(QObject *)
{
    showRadioHelp(RGJournalMatPage, &calc::help::paperText);
}

void TForm1::RGJournalMatOblojkaClick(QObject *)
{
    showRadioHelp(RGJournalMatOblojka, &calc::help::coverText);
}

void TForm1::PageControl1Change(QObject *)
{
    if (PageControl1->currentWidget() && PageControl1->currentWidget()->objectName() == u"TabSheetJournal")
        MemoDescription->setText(toQt(calc::help::generalHelp(links::siteHost())));
}

// --- The calculation ------------------------------------------------------------------------

calc::JournalChoice TForm1::chosen() const
{
    return {RGJournalFormat->itemIndex(), RGJournalOrient->itemIndex(), RGJournalMatPage->itemIndex(),
            RGJournalMatOblojka->itemIndex()};
}

void TForm1::ButtonJournalCalcClick(QObject *)
{
    const calc::JournalChoice choice = chosen();
    const QDate today = m_now().date();
    auto calculation =
        calc::calculateJournal(choice, toCore(EditJournalMassPage->text()), toCore(EditJournalMass->text()),
                               toCore(decimalSeparator()), {today.year(), today.month(), today.day()});
    if (!calculation)
        return; // the input rules keep both counts within bounds
    EditPrice->setText(toQt(calculation->unitText));
    EditPriceAll->setText(toQt(calculation->runText));
    MemoDescription->setText(toQt(calculation->memo));
    m_quote = std::move(calculation->quote);
    // Beside the prices, once the tariff's prices no longer hold.
    LabelTariff->setText(toQt(calculation->tariffNotice));
    LabelTariff->setVisible(!calculation->tariffNotice.empty());
    showWhetherStale();
    describeResult();
    showComparison();
    announceResult();
}

void TForm1::showWhetherStale()
{
    const bool stale = m_quote
        && !calc::pricedFor(*m_quote, chosen(), toCore(EditJournalMassPage->text()), toCore(EditJournalMass->text()));
    if (stale == m_stale)
        return;
    m_stale = stale;
    // The figures stay as they are, greyed, and the words beside them say why. Greyed half way
    // to the field's background, as far as the grey keeps 4.5:1; where a palette leaves no such
    // grey (a mid-grey field), slanted too, so that they differ beyond colour.
    for (FieldEdit *field : {EditPrice, EditPriceAll}) {
        QPalette palette;
        bool slanted = false;
        if (stale) {
            const QColor text = palette.color(QPalette::Text), base = palette.color(QPalette::Base);
            const auto mix = [](int a, int b) { return (a * 55 + b * 45) / 100; };
            const QColor greyed(mix(text.red(), base.red()), mix(text.green(), base.green()), mix(text.blue(), base.blue()));
            const QColor readable = readableOn(greyed, base, 4.5);
            palette.setColor(QPalette::Text, readable);
            slanted = readable != greyed;
        }
        field->setPalette(palette);
        QFont font = field->font();
        font.setItalic(slanted);
        field->setFont(font);
    }
    LabelStale->setVisible(stale);
    describeResult();
    showComparison();
}

void TForm1::describeResult()
{
    // What a screen reader says of the result beside its value: whether it is stale, and
    // whether its prices still hold.
    QStringList description;
    if (m_stale)
        description << staleDescription;
    if (!LabelTariff->isHidden())
        description << LabelTariff->text();
    for (QWidget *widget : std::initializer_list<QWidget *>{EditPrice, EditPriceAll, ButtonPrint, LabelDescription})
        widget->setAccessibleDescription(description.join(QStringLiteral("; ")));
}

void TForm1::announceResult()
{
    // Heard at once, while the focus stays on the button; the button's description keeps the
    // last result for a screen reader's "where am I".
    const QString result = toQt(calc::resultAnnouncement(
        toCore(EditPriceLabel->text()), toCore(EditPrice->text()), toCore(EditPriceAllLabel->text()),
        toCore(EditPriceAll->text()), LabelTariff->isHidden() ? std::u16string_view() : toCore(LabelTariff->text())));
    ButtonJournalCalc->setAccessibleDescription(result);
    m_announcement->announce(result);
}

// --- The quote --------------------------------------------------------------------------------

TForm1::~TForm1() = default;

void TForm1::discardQuoteFiles()
{
    m_quoteFiles.discard();
}

calc::Moment TForm1::moment() const
{
    const QDateTime now = m_now();
    return {{now.date().year(), now.date().month(), now.date().day()},
            now.time().hour(),
            now.time().minute(),
            now.time().second()};
}

void TForm1::calculateIfStale()
{
    if (m_stale)
        ButtonJournalCalcClick(ButtonJournalCalc);
}

void TForm1::ButtonPrintClick(QObject *)
{
    calculateIfStale();
    if (!m_quote)
        return;
    auto *preview = new QPrintPreviewDialog(this);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->setWindowTitle(toQt(calc::quoteTitle()));
    preview->printer()->setPageSize(QPageSize(QPageSize::A4));
    // What a print to a file is called at first: each offer a name of its own.
    preview->printer()->setDocName(toQt(m_offerNames.distinct(calc::quoteFileName(*m_quote, moment()))));
    connect(preview, &QPrintPreviewDialog::paintRequested, this,
            [quote = *m_quote](QPrinter *printer) { printQuote(quote, printer); });
    // A page's height where the screen has it; on a smaller screen its free area, the frame's
    // room left, and placed within it.
    QSize size(760, 900);
    if (const QScreen *screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        size = size.boundedTo(area.size() - QSize(16, 48));
        preview->resize(size);
        preview->move(area.left() + (area.width() - size.width()) / 2,
                      area.top() + qMax(0, (area.height() - size.height() - 40) / 2));
    } else {
        preview->resize(size);
    }
    preview->open();
}

void TForm1::openDocument(QTextDocument &document, const QString &name)
{
    QString error;
    const QString path = m_quoteFiles.write(document, name, &error);
    if (!path.isEmpty()) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
        return;
    }
    auto *box = new QMessageBox(QMessageBox::Warning, windowTitle(),
                                QStringLiteral(u"Не удалось сохранить описание заказа для текстового редактора."),
                                QMessageBox::Ok, this);
    box->setInformativeText(error);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void TForm1::LabelDescriptionClick(QObject *)
{
    calculateIfStale();
    if (!m_quote)
        return;
    openDocument(*quoteDocument(*m_quote), toQt(m_offerNames.distinct(calc::quoteFileName(*m_quote, moment()))));
}

void TForm1::LabelCompareAddClick(QObject *)
{
    // Only a result that stands goes into the comparison.
    if (!m_quote || m_stale)
        return;
    const calc::Comparison::Change change = m_comparison.toggle(*m_quote);
    const QString said = toQt(calc::comparisonChangeText(change, m_comparison.size()));
    if (change == calc::Comparison::Change::Refused)
        MemoDescription->setText(said);
    showComparison();
    m_announcement->announce(said);
}

void TForm1::LabelCompareClick(QObject *)
{
    if (m_comparison.size() == 0)
        return;
    const calc::Moment now = moment();
    openDocument(*comparisonDocument(m_comparison, decimalSeparator(), now.date),
                 toQt(m_offerNames.distinct(calc::comparisonFileName(m_comparison, now))));
}

void TForm1::showComparison()
{
    LabelCompareAdd->setEnabled(m_quote && !m_stale);
    LabelCompareAdd->setText(toQt(calc::compareAddText(m_quote && m_comparison.holds(*m_quote))));
    LabelCompareAdd->adjustSize();
    LabelCompare->setText(toQt(calc::compareOpenText(m_comparison.size())));
    LabelCompare->adjustSize();
    LabelCompare->setVisible(m_comparison.size() > 0);
}

// --- The window ------------------------------------------------------------------------------

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !key->isAutoRepeat()) {
            if (auto *button = qobject_cast<QPushButton *>(watched)) {
                button->click();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

QPoint centredPosition(const QRect &desktop, const QSize &outerSize)
{
    return {desktop.left() + qMax(0, (desktop.width() - outerSize.width()) / 2),
            desktop.top() + qMax(0, (desktop.height() - outerSize.height()) / 2)};
}

void TForm1::showEvent(QShowEvent *event)
{
    if (!m_placed) {
        m_placed = true;
        if (const QScreen *screen = this->screen()) {
            // Centred by the outer size; the client area is placed, so the window manager's
            // handling of the position cannot move it by the frame.
            const QMargins frame = platform::expectedFrameMargins(this);
            const QSize outer = clientSize.grownBy(frame);
            const QPoint outerCorner = centredPosition(screen->virtualGeometry(), outer);
            setGeometry(QRect(outerCorner + QPoint(frame.left(), frame.top()), clientSize));
        }
    }
    QWidget::showEvent(event);
}
