// The page's way into the core: a few C functions over one input and one output buffer of
// UTF-16 code units, the same units as a JavaScript string. Every decision is the core's; this
// file only moves texts in and out.
//
// Input: the caller writes its texts one after another into jc_input(), each call saying how
// many units each takes. Output: a call leaves a list of texts in jc_output(), each as two units
// of length (low, high) and then the text itself; jc_output_size() is the list's whole size.
#include "Unit2.h"
#include "comparison.h"
#include "helptexts.h"
#include "inputrules.h"
#include "numbers.h"
#include "presets.h"
#include "pricing.h"
#include "quote.h"
#include "shop.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The texts of one call: at most three fields of 32,767 units and a separator, with room to
// spare; little enough that no call can pin more than a few hundred kilobytes.
constexpr int maxInputUnits = 1 << 17;

std::u16string input, output;
// The last calculation, as its quote shows it; nothing before the first one.
std::optional<calc::Quote> lastQuote;
// The journals compared in this tab, and the offers' names given in it.
calc::Comparison comparison;
calc::OfferNames offerNames;

// Out of line: called from every export, it would otherwise be copied into each.
[[gnu::noinline]] void put(std::u16string_view text)
{
    const auto size = static_cast<std::uint32_t>(text.size());
    output += static_cast<char16_t>(size & 0xFFFF);
    output += static_cast<char16_t>(size >> 16);
    output += text;
}

[[gnu::noinline]] void putNumber(std::int64_t n)
{
    put(calc::numberText(n));
}

// The input's texts, taken in order.
class Reader {
public:
    std::u16string_view next(int units)
    {
        const std::u16string_view all = input;
        const std::size_t size = units < 0 ? 0 : static_cast<std::size_t>(units);
        const std::u16string_view text = all.substr(m_at, size);
        m_at = std::min(m_at + size, all.size()); // never past the end, so never wrapping round
        return text;
    }

private:
    std::size_t m_at = 0;
};

// A block's kind by its name, which the page knows it by: no number of the core's crosses. A
// kind left out here fails the build (a switch over every kind, warnings as errors).
std::u16string_view kindName(calc::QuoteBlock::Kind kind)
{
    switch (kind) {
    case calc::QuoteBlock::Title:
        return u"Title";
    case calc::QuoteBlock::Line:
        return u"Line";
    case calc::QuoteBlock::Heading:
        return u"Heading";
    case calc::QuoteBlock::Table:
        return u"Table";
    case calc::QuoteBlock::Remark:
        return u"Remark";
    case calc::QuoteBlock::Closing:
        return u"Closing";
    }
    return u"Line";
}

void putBlocks(const std::vector<calc::QuoteBlock> &blocks)
{
    putNumber(static_cast<std::int64_t>(blocks.size()));
    for (const calc::QuoteBlock &block : blocks) {
        put(kindName(block.kind));
        if (block.kind != calc::QuoteBlock::Table) {
            put(block.text);
            continue;
        }
        putNumber(static_cast<std::int64_t>(block.rows.size()));
        putNumber(block.headerRows);
        std::u16string right;
        for (const int column : block.rightAligned)
            right += static_cast<char16_t>(u'0' + column);
        put(right);
        // Each span as its row, column and width, one unit each (a table has a few dozen).
        std::u16string spans;
        for (const calc::QuoteBlock::Span &span : block.spans) {
            spans += static_cast<char16_t>(span.row);
            spans += static_cast<char16_t>(span.column);
            spans += static_cast<char16_t>(span.columns);
        }
        put(spans);
        for (const auto &row : block.rows) {
            putNumber(static_cast<std::int64_t>(row.size()));
            for (const std::u16string &cell : row)
                put(cell);
        }
    }
}

} // namespace

// The module's exports are the functions marked so, and no others.
#define JC_EXPORT __attribute__((used))

extern "C" {

// Room for `units` code units of input, which the caller writes there; a null pointer, with no
// input at all, for a negative count or more than any page sends (a field holds 32,767 units).
// A larger input once given is given back.
JC_EXPORT char16_t *jc_input(int units)
{
    if (units < 0 || units > maxInputUnits) {
        input.clear();
        return nullptr;
    }
    input.assign(static_cast<std::size_t>(units), u'\0');
    input.shrink_to_fit();
    return input.data();
}

JC_EXPORT const char16_t *jc_output() { return output.data(); }
JC_EXPORT int jc_output_size() { return static_cast<int>(output.size()); }

// Every fixed text the page shows, each after its name, which the page takes it by: a name that
// stands more than once (a group's items) gives its texts in their order.
JC_EXPORT void jc_texts()
{
    output.clear();
    const auto named = [](std::u16string_view name, std::u16string_view text) {
        put(name);
        put(text);
    };
    named(u"title", calc::help::programTitle());
    for (int i = 0; i < 3; ++i)
        named(u"format", calc::help::formatText(i));
    for (int i = 0; i < 2; ++i)
        named(u"orientation", calc::help::orientationText(i));
    for (int i = 0; i < 2; ++i)
        named(u"paper", calc::help::paperText(i));
    for (int i = 0; i < 2; ++i)
        named(u"cover", calc::help::coverText(i));
    named(u"sheetCountHint", calc::help::sheetCountHint());
    named(u"quantityHint", calc::help::quantityHint());
    named(u"generalHelp", calc::help::generalHelp(links::siteHost()));
    named(u"compareAddHint", calc::compareAddHint());
    named(u"compareOpenHint", calc::compareOpenHint());
    named(u"readyText", calc::help::readyText());
    named(u"nothingToOrderText", calc::help::nothingToOrderText());
    named(u"staleOrderHint", calc::help::staleOrderHint());
    named(u"frameLeftText", calc::help::frameLeftText());
    using links::Page;
    named(u"priceList", links::pageAddress(Page::PriceList));
    named(u"verkanta", links::pageAddress(Page::Verkanta));
    named(u"journals", links::pageAddress(Page::Journals));
    named(u"forms", links::pageAddress(Page::Forms));
    named(u"certificates", links::pageAddress(Page::Certificates));
    named(u"literature", links::pageAddress(Page::Literature));
    named(u"minSheets", calc::numberText(calc::MinSheets));
    named(u"maxSheets", calc::numberText(calc::MaxSheets));
    named(u"minQuantity", calc::numberText(calc::MinQuantity));
    named(u"maxQuantity", calc::numberText(calc::MaxQuantity));
}

// A link's words for the choices: the prefix on the shop's page, then for each of the four groups
// its name, its number of items and their names, then the names of the sheets and the copies.
JC_EXPORT void jc_presets()
{
    output.clear();
    put(links::PresetPrefix);
    for (int group = 0; group < 4; ++group) {
        put(links::PresetGroupNames[group]);
        putNumber(links::presetItemCount(group));
        for (int item = 0; item < links::presetItemCount(group); ++item)
            put(links::presetItemName(group, item));
    }
    put(links::PresetSheets);
    put(links::PresetCopies);
}

// The item of a group that the input's text names in a link, or -1.
JC_EXPORT int jc_preset_item(int group, int units)
{
    output.clear();
    return links::presetItem(group, Reader().next(units));
}

// The number the input's text gives a field within lower..upper as a link's value, or -1.
JC_EXPORT int jc_preset_number(int units, int lower, int upper)
{
    output.clear();
    return links::presetNumber(Reader().next(units), lower, upper);
}

// What a link set and refused, in words (output). Input: each of its parameters as one unit 1
// (taken) or 0 (refused), one unit each for the lengths of its name and value, then the two.
JC_EXPORT void jc_preset_note(int units)
{
    output.clear();
    const std::u16string_view all = Reader().next(units);
    std::vector<links::PresetOutcome> outcomes;
    for (std::size_t at = 0; at + 3 <= all.size();) {
        const std::size_t name = all[at + 1], value = all[at + 2];
        if (at + 3 + name + value > all.size())
            break; // a list cut short: what came whole is said
        outcomes.push_back({all.substr(at + 3, name), all.substr(at + 3 + name, value), all[at] == 1});
        at += 3 + name + value;
    }
    put(links::presetNote(outcomes.data(), static_cast<int>(outcomes.size())));
}

// 1 when the page of the input's first origin, framing the calculator at the second, is the
// shop's own and may announce itself; 0 for any other.
JC_EXPORT int jc_trusted_host(int originUnits, int ownUnits)
{
    output.clear();
    Reader reader;
    const std::u16string_view origin = reader.next(originUnits), own = reader.next(ownUnits);
    return links::trustedHost(origin, own) ? 1 : 0;
}

// The prefix of a frame's parameters on the shop's page, for the frame's name (the input).
JC_EXPORT void jc_frame_prefix(int units)
{
    output.clear();
    put(links::framePrefix(Reader().next(units)));
}

// The address a link to a calculation carries (output), from the input's address, prefix and
// presets: each preset as one unit each for the lengths of its name and value, then the two.
JC_EXPORT void jc_calculation_link(int addressUnits, int prefixUnits, int presetUnits)
{
    output.clear();
    Reader reader;
    const std::u16string_view address = reader.next(addressUnits), prefix = reader.next(prefixUnits),
                              all = reader.next(presetUnits);
    std::vector<links::Preset> presets;
    for (std::size_t at = 0; at + 2 <= all.size();) {
        const std::size_t name = all[at], value = all[at + 1];
        if (at + 2 + name + value > all.size())
            break;
        presets.push_back({all.substr(at + 2, name), all.substr(at + 2 + name, value)});
        at += 2 + name + value;
    }
    put(links::calculationLink(address, prefix, presets.data(), static_cast<int>(presets.size())));
}

// A number field just changed by the user to the input's text, with the caret there: the text
// it must show (output), and the caret's place (returned).
JC_EXPORT int jc_repair(int units, int caret, int upper)
{
    output.clear();
    const calc::RepairedField repaired = calc::repairField(Reader().next(units), caret, upper);
    put(repaired.text);
    return repaired.caret;
}

// One spinner step, up (1) or down (-1), on the sheets field's text: 1 with the text to write,
// or 0 at a bound or for another direction.
JC_EXPORT int jc_step(int units, int direction)
{
    output.clear();
    if (direction != 1 && direction != -1)
        return 0;
    const auto next = calc::spinnerStep(Reader().next(units), direction, calc::MinSheets, calc::MaxSheets);
    if (!next)
        return 0;
    put(*next);
    return 1;
}

// "Рассчитать": the four selected items, the input's sheets, quantity and decimal separator
// texts, and today's date. Output: the price of one journal, the cost of the run, the memo, the
// notice that the tariff's prices no longer hold (empty while they do), and the two figures for
// the shop's page: with a comma, then in kopecks;
// the quote is kept for jc_quote(). Returns 0, with nothing, for a journal that cannot be priced,
// for an item no page can send, and for a day no calendar has (31 February).
JC_EXPORT int jc_calculate(int format, int orientation, int paper, int cover, int sheetsUnits, int quantityUnits,
                 int separatorUnits, int year, int month, int day)
{
    output.clear();
    const auto within = [](int n, int last) { return n >= 0 && n <= last; };
    if (!within(format, calc::FormatA3) || !within(orientation, calc::Landscape) || !within(paper, calc::Offset)
        || !within(cover, calc::Cardboard) || !calc::isCalendarDate({year, month, day}))
        return 0;
    Reader reader;
    const std::u16string_view sheets = reader.next(sheetsUnits), quantity = reader.next(quantityUnits),
                              separator = reader.next(separatorUnits);
    auto calculation = calc::calculateJournal({format, orientation, paper, cover}, sheets, quantity, separator,
                                              {year, month, day});
    if (!calculation)
        return 0;
    put(calculation->unitText);
    put(calculation->runText);
    put(calculation->memo);
    put(calculation->tariffNotice);
    // The figures as the shop's page hears them, whatever the visitor's language: texts with a
    // comma, and kopecks.
    const calc::Quote &quote = calculation->quote;
    put(calc::priceText(quote.unitHundredths, u","));
    put(calc::priceText(quote.runHundredths, u","));
    putNumber(quote.unitHundredths);
    putNumber(quote.runHundredths);
    lastQuote = std::move(calculation->quote);
    return 1;
}

// What a screen reader hears of a result: the input's price caption, price, run caption, run
// cost and the tariff's notice, as the page shows them, make one sentence.
JC_EXPORT void jc_announcement(int unitCaptionUnits, int unitUnits, int runCaptionUnits, int runUnits, int noticeUnits)
{
    output.clear();
    Reader reader;
    const std::u16string_view unitCaption = reader.next(unitCaptionUnits), unit = reader.next(unitUnits),
                              runCaption = reader.next(runCaptionUnits), run = reader.next(runUnits),
                              notice = reader.next(noticeUnits);
    put(calc::resultAnnouncement(unitCaption, unit, runCaption, run, notice));
}

// What a screen reader hears of a field whose rule changed what was typed: its new text and its hint.
JC_EXPORT void jc_repair_announcement(int textUnits, int hintUnits)
{
    output.clear();
    Reader reader;
    const std::u16string_view text = reader.next(textUnits), hint = reader.next(hintUnits);
    put(calc::help::repairAnnouncement(text, hint));
}

// What a screen reader hears as the focus comes into the shop's frame, to the control of the input's name.
JC_EXPORT void jc_frame_entered(int nameUnits)
{
    output.clear();
    put(calc::help::frameEnteredText(Reader().next(nameUnits)));
}

// The quote of the last calculation, block by block: 1, or 0 before the first calculation.
JC_EXPORT int jc_quote()
{
    output.clear();
    if (!lastQuote)
        return 0;
    putBlocks(calc::quoteBlocks(*lastQuote, links::siteHost(), links::orderEmail()));
    return 1;
}

// 1 when the last calculation was made for the four selected items and the input's sheets and
// quantity texts, so its result still stands; 0 when any differs, and before the first one.
JC_EXPORT int jc_priced_for(int format, int orientation, int paper, int cover, int sheetsUnits, int quantityUnits)
{
    output.clear();
    if (!lastQuote)
        return 0;
    Reader reader;
    const std::u16string_view sheets = reader.next(sheetsUnits), quantity = reader.next(quantityUnits);
    return calc::pricedFor(*lastQuote, {format, orientation, paper, cover}, sheets, quantity) ? 1 : 0;
}

// The name of the last calculation's quote saved or printed at the given moment, never one given
// before in this tab: 1 with the name, or 0 before the first calculation and for a moment no
// clock shows.
JC_EXPORT int jc_quote_name(int year, int month, int day, int hour, int minute, int second)
{
    output.clear();
    const calc::Moment moment{{year, month, day}, hour, minute, second};
    if (!lastQuote || !calc::isClockMoment(moment))
        return 0;
    put(offerNames.distinct(calc::quoteFileName(*lastQuote, moment)));
    return 1;
}

// The comparison's two links for the last calculation: the adding link's text and the opening
// link's, then the number of journals compared.
JC_EXPORT void jc_compare_links()
{
    output.clear();
    put(calc::compareAddText(lastQuote && comparison.holds(*lastQuote)));
    put(calc::compareOpenText(comparison.size()));
    putNumber(comparison.size());
}

// The adding link pressed on the last calculation: 1 with the change's name (Added, RunAdded,
// Removed, Refused) and what the visitor is told of it, or 0 before the first calculation. The
// page presses it only while the result stands.
JC_EXPORT int jc_compare_toggle()
{
    output.clear();
    if (!lastQuote)
        return 0;
    using Change = calc::Comparison::Change;
    const Change change = comparison.toggle(*lastQuote);
    switch (change) {
    case Change::Added:
        put(u"Added");
        break;
    case Change::RunAdded:
        put(u"RunAdded");
        break;
    case Change::Removed:
        put(u"Removed");
        break;
    case Change::Refused:
        put(u"Refused");
        break;
    }
    put(calc::comparisonChangeText(change, comparison.size()));
    return 1;
}

// The comparison's document, block by block, with the input's decimal separator and at the given
// moment, then its name: 1, or 0 while nothing is compared and for a moment no clock shows.
JC_EXPORT int jc_comparison(int separatorUnits, int year, int month, int day, int hour, int minute, int second)
{
    output.clear();
    const calc::Moment moment{{year, month, day}, hour, minute, second};
    if (comparison.size() == 0 || !calc::isClockMoment(moment))
        return 0;
    putBlocks(calc::comparisonBlocks(comparison, Reader().next(separatorUnits), moment.date, links::siteHost(),
                                     links::orderEmail()));
    put(offerNames.distinct(calc::comparisonFileName(comparison, moment)));
    return 1;
}

// Forgets every call made, as a module just loaded: no input, no output, no calculation. The
// page never needs it (it is not exported to the module); a native harness starts each of its
// runs from here.
void jc_forget()
{
    input.clear();
    input.shrink_to_fit();
    output.clear();
    lastQuote.reset();
    comparison = {};
    offerNames = {};
    calc::OrderSubject.clear();
    calc::OrderSummary.clear();
    calc::OrderCostLine.clear();
}

// "ЗАКАЗАТЬ": 1 with the mailto address of the last calculation, or 0 before the first one.
JC_EXPORT int jc_order_mail()
{
    output.clear();
    if (calc::OrderSubject.empty())
        return 0;
    put(links::orderMail(calc::OrderSubject, calc::OrderSummary, calc::OrderCostLine));
    return 1;
}

// The same order in words, for a visitor whose click opened no mail program: 1 with the shop's
// address, the subject and the body as the mail carries them, and the whole as one text to
// paste; 0 before the first calculation.
JC_EXPORT int jc_order_text()
{
    output.clear();
    if (calc::OrderSubject.empty())
        return 0;
    put(links::orderEmail());
    put(calc::OrderSubject);
    const std::u16string body = links::orderBody(calc::OrderSummary, calc::OrderCostLine);
    put(body);
    put(links::orderToCopy(calc::OrderSubject, body));
    return 1;
}

// The shop's order address, then as a mailto link carries it: for the message the page shows
// when the calculator cannot start, which the site's build writes from here.
JC_EXPORT void jc_order_address()
{
    output.clear();
    put(links::orderEmail());
    put(u"mailto:" + links::mailtoAddress(links::orderEmail()));
}

} // extern "C"
