/*
 * Collects journals to be priced side by side and turns them into the blocks of an offer page.
 * toggle() is the way in: it looks a quote's journal up by its choices and sheets, then adds,
 * extends, removes or refuses it. comparisonBlocks() later prices each collected journal at every
 * run from runs(), so no price is stored and the quantities kept with a journal only contribute
 * rows. The remaining functions word the links, tips and messages around this.
 */
#include "comparison.h"

#include "numbers.h"
#include "tariff.h"

#include <algorithm>
#include <initializer_list>

namespace calc {

namespace {

std::u16string_view pick(std::initializer_list<std::u16string_view> words, int index)
{
    // An unknown index gives an empty word instead of reading outside the list.
    return index >= 0 && static_cast<std::size_t>(index) < words.size() ? words.begin()[index] : u"";
}

// The quantity is left out on purpose of this test: the same journal quoted at 100 and at 500
// copies is one entry with two quantities, not two entries.
bool sameJournal(const ComparedJournal &journal, const Quote &quote)
{
    const JournalChoice &a = journal.choice, &b = quote.choice;
    return a.format == b.format && a.orientation == b.orientation && a.paper == b.paper && a.cover == b.cover
        && journal.sheets == quote.journal.sheets;
}

// "1 журнал", "2 журнала", "5 журналов".
std::u16string journalsText(int count)
{
    const std::u16string number = numberText(count);
    // "журнал" takes the same endings as "лист", hence kind '1'.
    return join({number, u" журнал", WordEnding(number, u'1')});
}

} // namespace

std::vector<ComparedJournal>::iterator Comparison::find(const Quote &quote)
{
    return std::find_if(m_journals.begin(), m_journals.end(),
                        [&](const ComparedJournal &journal) { return sameJournal(journal, quote); });
}

bool Comparison::holds(const Quote &quote) const
{
    // Finding the journal is not enough; the quote's quantity must be among those it was added at.
    // A journal added at 100 copies is not held when quoted at 500, so the next toggle adds that
    // run.
    return std::any_of(m_journals.begin(), m_journals.end(), [&](const ComparedJournal &journal) {
        return sameJournal(journal, quote)
            && std::find(journal.quantities.begin(), journal.quantities.end(), quote.journal.quantity)
            != journal.quantities.end();
    });
}

Comparison::Change Comparison::toggle(const Quote &quote)
{
    const auto found = find(quote);
    if (found != m_journals.end()) {
        if (holds(quote)) {
            // The whole entry goes, including quantities it was added at from other quotes.
            m_journals.erase(found);
            return Change::Removed;
        }
        // holds() has just ruled this quantity out, so a journal's list never gets the same one
        // twice.
        found->quantities.push_back(quote.journal.quantity);
        return Change::RunAdded;
    }
    // The limit is tested only after the lookup, so a full comparison still accepts new runs for
    // its journals and still lets them be removed.
    if (size() >= MaxJournals)
        return Change::Refused;
    m_journals.push_back({quote.choice, quote.journal.sheets, {quote.journal.quantity}});
    return Change::Added;
}

std::vector<int> Comparison::runs() const
{
    std::vector<int> runs;
    for (const int usual : UsualQuantities) {
        if (usual >= MinQuantity && usual <= MaxQuantity)
            runs.push_back(usual);
    }
    // Repeats can be gathered here, since a quantity may be a usual run and also belong to several
    // journals; sortRuns() gets the raw list.
    for (const ComparedJournal &journal : m_journals)
        runs.insert(runs.end(), journal.quantities.begin(), journal.quantities.end());
    sortRuns(runs);
    return runs;
}

std::u16string_view compareAddText(bool holds)
{
    return holds ? u"Убрать из сравнения" : u"В сравнение";
}

std::u16string_view compareAddHint()
{
    return u"Нажмите, чтобы добавить журнал в сравнение вариантов или убрать его оттуда";
}

std::u16string_view compareOpenHint()
{
    return u"Нажмите, чтобы открыть сравнение вариантов: цены журналов при разных тиражах в одной таблице";
}

std::u16string compareOpenText(int journals)
{
    return join({u"Сравнение (", numberText(journals), u")"});
}

std::u16string comparisonChangeText(Comparison::Change change, int journals)
{
    switch (change) {
    case Comparison::Change::Added:
    case Comparison::Change::RunAdded:
        return join({u"Добавлено в сравнение. В сравнении ", journalsText(journals), u"."});
    case Comparison::Change::Removed:
        return join({u"Убрано из сравнения. В сравнении ", journalsText(journals), u"."});
    case Comparison::Change::Refused:
        // The refusal is worded after the switch and names the limit rather than the count passed
        // in.
        break;
    }
    return join({u"В сравнении уже ", journalsText(Comparison::MaxJournals),
                 u" — больше не помещается. Уберите из сравнения один из них, чтобы добавить этот."});
}

std::u16string journalChoicesText(const JournalChoice &choice, int sheets)
{
    const std::u16string count = numberText(sheets);
    return join({pick({u"А5", u"А4", u"А3"}, choice.format), u", ", pick({u"книжная", u"альбомная"}, choice.orientation),
                 u", ", count, u" лист", WordEnding(count, u'1'), u", ",
                 pick({u"газетная бумага", u"офсетная бумага"}, choice.paper), u", обложка ",
                 pick({u"хром-эрзац", u"картон"}, choice.cover)});
}

std::u16string_view comparisonTitle()
{
    return u"Сравнение вариантов журнала";
}

std::u16string comparisonFileName(const Comparison &comparison, const Moment &moment)
{
    // At most four: "1 журнала", then "журналов".
    return join({u"Сравнение ", numberText(comparison.size()), comparison.size() == 1 ? u" журнала " : u" журналов ",
                 momentText(moment)});
}

std::vector<QuoteBlock> comparisonBlocks(const Comparison &comparison, std::u16string_view decimalSeparator,
                                         const Date &date, std::u16string_view shopHost,
                                         std::u16string_view orderEmail)
{
    const auto text = textBlock;
    std::vector<QuoteBlock> blocks;
    appendOfferHead(blocks, comparisonTitle(), date, shopHost);

    const auto &journals = comparison.journals();
    const int count = comparison.size();
    const bool marked = count > 1; // the cheapest, where there is a choice
    blocks.push_back(text(QuoteBlock::Heading, u"Цена журнала и стоимость тиража"));

    // Two heading rows: each journal by all its choices over its pair of columns, then what
    // each column holds. A figure to a cell, so the rows paste into a spreadsheet as numbers.
    QuoteBlock table;
    table.kind = QuoteBlock::Table;
    table.headerRows = 2;
    std::vector<std::u16string> names{u"Тираж, шт."}, columns{u""};
    table.rightAligned.push_back(0);
    for (int j = 0; j < count; ++j) {
        names.push_back(join({u"Вариант ", numberText(j + 1), u": ",
                              journalChoicesText(journals[j].choice, journals[j].sheets)}));
        // An empty cell stands under the second half of the journal's heading, so that both
        // heading rows have as many cells as the rows of figures.
        names.emplace_back();
        // Column 0 holds the run, so the second journal (j = 1) has its pair in columns 3 and 4.
        table.spans.push_back({0, 1 + 2 * j, 2});
        columns.emplace_back(u"Цена журнала, руб.");
        columns.emplace_back(u"Стоимость тиража, руб.");
        table.rightAligned.push_back(1 + 2 * j);
        table.rightAligned.push_back(2 + 2 * j);
    }
    if (marked) {
        names.emplace_back(u"Дешевле всего");
        columns.emplace_back();
    }
    table.rows.push_back(std::move(names));
    table.rows.push_back(std::move(columns));

    for (const int quantity : comparison.runs()) {
        std::vector<std::u16string> row{numberText(quantity)};
        std::vector<std::int64_t> costs;
        for (const ComparedJournal &compared : journals) {
            // Orientation does not enter the price, so two journals that differ only in it tie in
            // every row.
            const Journal journal{compared.choice.format, compared.choice.paper, compared.choice.cover,
                                  compared.sheets, quantity};
            const auto prices = calculatePrices(journal);
            if (!prices) { // within the bounds every journal prices; a guard, not a path
                row.emplace_back();
                row.emplace_back();
                // The placeholder keeps costs in step with the journals, because a position in it
                // becomes the variant's number below. A negative value is passed over in the
                // search for the least.
                costs.push_back(-1);
                continue;
            }
            row.push_back(priceText(prices->unitHundredths, decimalSeparator));
            row.push_back(priceText(prices->runHundredths, decimalSeparator));
            // The comparison uses the whole hundredths, not the formatted text.
            costs.push_back(prices->runHundredths);
        }
        if (marked) {
            std::int64_t least = -1;
            for (const std::int64_t cost : costs) {
                // least stays -1 until the first real cost is met. Costs of 500, 400 and 400 leave
                // 400, which marks variants 2 and 3.
                if (cost >= 0 && (least < 0 || cost < least))
                    least = cost;
            }
            std::vector<std::u16string> cheapest;
            for (int j = 0; j < count; ++j) {
                if (costs[static_cast<std::size_t>(j)] == least)
                    cheapest.push_back(numberText(j + 1));
            }
            std::u16string mark = cheapest.size() == 1 ? u"вариант " : u"варианты ";
            // The first number has nothing before it, the last has " и " and those between have a
            // comma: 1, 2 and 4 read "варианты 1, 2 и 4".
            for (std::size_t i = 0; i < cheapest.size(); ++i)
                mark += join({i == 0 ? u"" : i + 1 == cheapest.size() ? u" и " : u", ", cheapest[i]});
            // If nothing in the row could be priced, every placeholder equals least and all
            // variants were collected above; the cell is left empty instead.
            row.push_back(least < 0 ? std::u16string() : std::move(mark));
        }
        table.rows.push_back(std::move(row));
    }
    blocks.push_back(std::move(table));
    blocks.push_back(text(QuoteBlock::Remark, std::u16string(unroundedRunRemark())));
    // The line about VAT appears only when the tariff yields a text for it.
    if (std::u16string vat = vatNote(ShopTariff); !vat.empty())
        blocks.push_back(text(QuoteBlock::Line, std::move(vat)));
    appendOfferFoot(blocks, shopHost, orderEmail);
    return blocks;
}

} // namespace calc
