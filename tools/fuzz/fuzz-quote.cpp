// libFuzzer target for everything one press decides: the prices, the price and number texts,
// the quote, the order texts and the e-mail link, from any six inputs and any texts.
// Checks what must hold for every journal; a failure aborts.
#include "Unit2.h"
#include "fuzzsupport.h"
#include "helptexts.h"
#include "numbers.h"
#include "pricing.h"
#include "quote.h"
#include "shop.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

using fuzz::require;

bool contains(std::u16string_view text, std::u16string_view part)
{
    return text.find(part) != std::u16string_view::npos;
}

// The text as an ASCII string, or nothing when it holds another character.
std::optional<std::string> ascii(std::u16string_view text)
{
    std::string out;
    for (const char16_t c : text) {
        if (c > 0x7F)
            return std::nullopt;
        out += static_cast<char>(c);
    }
    return out;
}

int hexValue(char c)
{
    return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

// %XX escapes (upper-case hex, as the link writes them) undone, then the UTF-8 read back.
std::optional<std::u16string> decoded(std::string_view encoded)
{
    std::string bytes;
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        if (encoded[i] != '%') {
            bytes += encoded[i];
            continue;
        }
        if (i + 2 >= encoded.size())
            return std::nullopt;
        const int high = hexValue(encoded[i + 1]), low = hexValue(encoded[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return fuzz::fromUtf8(reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size());
}

// What the link carries of a text: a lone surrogate has no UTF-8 and goes as "?".
std::u16string carried(std::u16string_view text)
{
    std::u16string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const char16_t c = out[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < out.size() && out[i + 1] >= 0xDC00 && out[i + 1] <= 0xDFFF)
            ++i;
        else if (c >= 0xD800 && c <= 0xDFFF)
            out[i] = u'?';
    }
    return out;
}

// The link is ASCII, goes to the shop's address, and gives back subject and body exactly.
void checkMail(std::u16string_view subject, std::u16string_view summary, std::u16string_view costLine)
{
    const auto link = ascii(links::orderMail(subject, summary, costLine));
    require(link.has_value());
    const auto address = ascii(u"mailto:" + links::mailtoAddress(links::orderEmail()) + u"?subject=");
    require(link->rfind(*address, 0) == 0);
    const std::string_view rest = std::string_view(*link).substr(address->size());
    const auto body = rest.find("&body=");
    require(body != std::string_view::npos);
    const std::string_view encodedSubject = rest.substr(0, body), encodedBody = rest.substr(body + 6);
    // Nothing in either part that a mail program would read as the query's structure.
    for (const std::string_view part : {encodedSubject, encodedBody}) {
        for (const char c : part)
            require(c != '&' && c != '=' && c != '?' && c != '#' && c != '+' && c != ' ' && c > 0x20 && c < 0x7F);
    }
    require(decoded(encodedSubject) == carried(subject));
    const std::u16string expectedBody = carried(summary) + u"\r\n" + carried(costLine) + u"\r\n\r\n"
        + u"НЕ ЗАБУДЬТЕ ПРИКРЕПИТЬ РЕКВИЗИТЫ, УКАЗАТЬ КОНТАКТЫ, ОСТАВИТЬ КОММЕНТАРИЙ И ПРИСЛАТЬ ТЕХНИЧЕСКОЕ ЗАДАНИЕ";
    require(decoded(encodedBody) == expectedBody);
}

// The amount a price text says, read back: an optional minus, whole roubles without a leading
// zero, then the separator and one or two digits, the last not a zero. A separator with digits
// in it can make a text readable more than one way: one of them must be the amount.
bool saysAmount(std::u16string_view text, std::u16string_view separator, std::int64_t hundredths)
{
    const auto wholeNumber = [](std::u16string_view digits) -> std::optional<std::int64_t> {
        if (digits.empty() || digits.size() > 16 || (digits.size() > 1 && digits[0] == u'0'))
            return std::nullopt;
        std::int64_t n = 0;
        for (const char16_t c : digits) {
            if (!fuzz::isDigit(c))
                return std::nullopt;
            n = n * 10 + (c - u'0');
        }
        return n;
    };
    const bool negative = !text.empty() && text[0] == u'-';
    if (negative)
        text.remove_prefix(1);
    for (std::size_t k = 0; k <= 2; ++k) {
        std::int64_t kopecks = 0;
        std::u16string_view whole = text;
        if (k > 0) {
            if (text.size() < separator.size() + k + 1)
                continue;
            const std::u16string_view fraction = text.substr(text.size() - k);
            if (text.substr(text.size() - k - separator.size(), separator.size()) != separator
                || !fuzz::isDigit(fraction[0]) || !fuzz::isDigit(fraction.back()) || fraction.back() == u'0')
                continue;
            kopecks = k == 1 ? (fraction[0] - u'0') * 10 : (fraction[0] - u'0') * 10 + (fraction[1] - u'0');
            whole = text.substr(0, text.size() - k - separator.size());
        }
        const auto roubles = wholeNumber(whole);
        if (roubles && (negative ? -1 : 1) * (*roubles * 100 + kopecks) == hundredths && (!negative || hundredths))
            return true;
    }
    return false;
}

void checkPriceText(std::int64_t hundredths, std::u16string_view separator)
{
    require(saysAmount(calc::priceText(hundredths, separator), separator, hundredths));
}

void checkNumberText(std::int64_t n)
{
    const auto text = ascii(calc::numberText(n));
    require(text.has_value());
    std::int64_t back = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), back);
    require(error == std::errc() && end == text->data() + text->size() && back == n);
}

// The cheapest and dearest a journal of these sheets and this quantity can be, in hundredths.
bool withinTable(std::int64_t unitHundredths, int sheets, int quantity)
{
    const double least = sheets * 0.39 + 6 + 1000.0 / quantity, most = sheets * 10.14 + 50 + 1000.0 / quantity;
    return unitHundredths >= static_cast<std::int64_t>(least * 100) - 1
        && unitHundredths <= static_cast<std::int64_t>(most * 100) + 1;
}

void checkPress(const calc::JournalChoice &choice, std::u16string_view sheetsText, std::u16string_view quantityText,
                std::u16string_view separator, const calc::Date &date)
{
    const int sheets = calc::textToInt(sheetsText, 1), quantity = calc::textToInt(quantityText, 1);
    const bool inBounds = sheets >= calc::MinSheets && sheets <= calc::MaxSheets && quantity >= calc::MinQuantity
        && quantity <= calc::MaxQuantity;
    const std::u16string subjectBefore = calc::OrderSubject, summaryBefore = calc::OrderSummary;
    const auto press = calc::calculateJournal(choice, sheetsText, quantityText, separator, date);
    require(press.has_value() == inBounds);
    if (!press) {
        // Nothing priced, nothing kept.
        require(calc::OrderSubject == subjectBefore && calc::OrderSummary == summaryBefore);
        return;
    }
    const calc::Quote &quote = press->quote;
    const auto prices = calc::calculatePrices(quote.journal);
    require(prices.has_value());
    // Both arithmetic paths price alike.
    const auto portable = calc::calculatePricesPortable(quote.journal);
    require(portable->unitHundredths == prices->unitHundredths && portable->runHundredths == prices->runHundredths);
    const bool inTable = choice.format >= 0 && choice.format <= 2 && choice.paper >= 0 && choice.paper <= 1
        && choice.cover >= 0 && choice.cover <= 1;
    if (inTable)
        require(withinTable(prices->unitHundredths, sheets, quantity));
    // The run is the unrounded unit price times the quantity: within half a kopeck a journal.
    const std::int64_t product = prices->unitHundredths * quantity;
    require(prices->runHundredths >= product - (quantity + 1) / 2 - 1
            && prices->runHundredths <= product + (quantity + 1) / 2 + 1);
    require(press->unitText == calc::priceText(prices->unitHundredths, separator));
    require(press->runText == calc::priceText(prices->runHundredths, separator));
    checkPriceText(prices->unitHundredths, separator);
    checkPriceText(prices->runHundredths, separator);

    // The memo: the summary with the fields' texts as they stand, the cost line, the details.
    require(calc::OrderSubject == u"ЖУРНАЛЫ НА ЗАКАЗ");
    require(press->memo.rfind(calc::OrderSummary, 0) == 0);
    require(contains(calc::OrderSummary, sheetsText) && contains(calc::OrderSummary, quantityText));
    require(calc::OrderCostLine == calc::orderCostLine(press->runText));
    require(contains(press->memo, u"\r\n\r\n" + calc::OrderCostLine + u"\r\n\r\n"));
    require(contains(press->memo, u"СТРАНИЦЫ: ") && contains(press->memo, u"ОБЛОЖКА: "));
    require(quote.summary == calc::OrderSummary && quote.costLine == calc::OrderCostLine);

    // The runs: each once, smallest first, within the bounds, the usual ones and the quantity
    // itself among them; a larger run never in a dearer bracket nor dearer per journal; a run
    // marked cheaper than another is, and that one is the largest smaller run that costs more.
    const auto &runs = quote.volumeLadder;
    require(!runs.empty() && runs.front().quantity >= calc::MinQuantity && runs.back().quantity <= calc::MaxQuantity);
    int current = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const calc::VolumeStep &step = runs[i];
        require(step.current == (step.quantity == quantity));
        current += step.current ? 1 : 0;
        if (i > 0) {
            const calc::VolumeStep &before = runs[i - 1];
            require(step.quantity > before.quantity && step.bracket >= before.bracket);
            if (inTable)
                require(step.unitHundredths <= before.unitHundredths);
        }
        int costlier = 0;
        for (std::size_t j = 0; j < i; ++j) {
            if (runs[j].runHundredths > step.runHundredths)
                costlier = runs[j].quantity;
        }
        require(step.cheaperThan == costlier);
    }
    require(current == 1);
    for (const int usual : calc::UsualQuantities)
        require(std::any_of(runs.begin(), runs.end(), [usual](const calc::VolumeStep &r) { return r.quantity == usual; }));

    // The quote's page: the shop first, its site and address last after the estimate note,
    // every table row as wide as the first.
    const auto blocks = calc::quoteBlocks(quote, links::siteHost(), links::orderEmail());
    require(blocks.size() > 3 && blocks.front().kind == calc::QuoteBlock::Title
            && blocks.front().text == links::siteHost());
    require(blocks[blocks.size() - 2].kind == calc::QuoteBlock::Closing && contains(blocks.back().text, links::orderEmail()));
    for (const calc::QuoteBlock &block : blocks) {
        if (block.kind != calc::QuoteBlock::Table)
            continue;
        require(!block.rows.empty());
        for (const auto &row : block.rows)
            require(row.size() == block.rows.front().size());
        for (const int column : block.rightAligned)
            require(column >= 0 && static_cast<std::size_t>(column) < block.rows.front().size());
    }

    checkMail(calc::OrderSubject, calc::OrderSummary, calc::OrderCostLine);
}

// A field's text: mostly something a field can hold, sometimes anything at all.
std::u16string fieldText(FuzzedDataProvider &data)
{
    switch (data.ConsumeIntegralInRange(0, 3)) {
    case 0:
        return calc::numberText(data.ConsumeIntegralInRange(-5, 10005));
    case 1:
        return calc::numberText(data.ConsumeIntegral<std::int32_t>());
    case 2: {
        const std::string bytes = data.ConsumeRandomLengthString(24);
        return fuzz::fromUtf8(reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size());
    }
    default:
        return fuzz::fromUnits(data.ConsumeRandomLengthString(24));
    }
}

int item(FuzzedDataProvider &data, int last)
{
    return data.ConsumeBool() ? data.ConsumeIntegralInRange(0, last) : data.ConsumeIntegral<int>();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    const calc::JournalChoice choice{item(data, 2), item(data, 1), item(data, 1), item(data, 1)};
    const std::u16string sheets = fieldText(data), quantity = fieldText(data);
    const std::u16string separator = data.ConsumeBool() ? std::u16string(u",") : fuzz::fromUnits(data.ConsumeRandomLengthString(6));
    const calc::Date date{data.ConsumeIntegral<int>(), data.ConsumeIntegral<int>(), data.ConsumeIntegral<int>()};
    checkPress(choice, sheets, quantity, separator, date);

    checkNumberText(data.ConsumeIntegral<std::int64_t>());
    checkPriceText(data.ConsumeIntegralInRange<std::int64_t>(-99'999'999'999'999'999, 99'999'999'999'999'999),
                   separator);
    // Any texts at all in the link.
    const std::u16string subject = fuzz::fromUnits(data.ConsumeRandomLengthString(64));
    const std::u16string summary = fuzz::fromUnits(data.ConsumeRandomLengthString(64));
    checkMail(subject, summary, fuzz::fromUnits(data.ConsumeRemainingBytesAsString()));
    return 0;
}
