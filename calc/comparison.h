#pragma once
// Variants of a journal side by side: up to four journals priced over the same runs, for an
// offer that lets the customer choose. Kept for one run of a face only.

#include "quote.h"

#include <string>
#include <string_view>
#include <vector>

namespace calc {

// A journal as the comparison tells journals apart: every choice but the copies.
struct ComparedJournal {
    JournalChoice choice;
    int sheets = 0;
    std::vector<int> quantities; // the runs it was added at
};

class Comparison {
public:
    static constexpr int MaxJournals = 4;
    enum class Change { Added, RunAdded, Removed, Refused };

    // The quote's journal is in the comparison at the quote's quantity: its link removes it.
    bool holds(const Quote &quote) const;
    // The link pressed on a quote: removes its journal where it holds the quote; otherwise adds
    // the journal, or the quote's quantity to a journal already in. A fifth journal is refused.
    Change toggle(const Quote &quote);

    const std::vector<ComparedJournal> &journals() const { return m_journals; }
    int size() const { return static_cast<int>(m_journals.size()); }
    // The rows: the usual runs within the bounds and every quantity a journal was added at,
    // smallest first, each once.
    std::vector<int> runs() const;

private:
    std::vector<ComparedJournal>::iterator find(const Quote &quote);
    std::vector<ComparedJournal> m_journals;
};

// The link's text on a quote: "В сравнение", or "Убрать из сравнения" where the comparison holds it.
std::u16string_view compareAddText(bool holds);
// The link that opens the comparison: "Сравнение (2)".
std::u16string compareOpenText(int journals);
// The two links' tips.
std::u16string_view compareAddHint();
std::u16string_view compareOpenHint();
// What the user is told of a change, the comparison now having `journals` journals.
std::u16string comparisonChangeText(Comparison::Change change, int journals);

// A journal's choices but the copies, in words: "А4, книжная, 96 листов, газетная бумага,
// обложка хром-эрзац".
std::u16string journalChoicesText(const JournalChoice &choice, int sheets);

// The comparison as a page says it: one table, a row per run, a pair of columns (price of one
// journal, run's cost) per journal and the cheapest journal of each row in words.
std::vector<QuoteBlock> comparisonBlocks(const Comparison &comparison, std::u16string_view decimalSeparator,
                                         const Date &date, std::u16string_view shopHost,
                                         std::u16string_view orderEmail);
std::u16string_view comparisonTitle();
// "Сравнение 2 журналов 2026-12-17 14-32-05"
std::u16string comparisonFileName(const Comparison &comparison, const Moment &moment);

} // namespace calc
