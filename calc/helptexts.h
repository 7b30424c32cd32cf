#pragma once
// The explanatory texts the memo shows; the descriptions also go into an order's details.

#include <string>
#include <string_view>

namespace calc::help {

// By the index of the selected item; empty where the group has no such item.
std::u16string_view formatText(int format);           // "Формат А4 - 210 × 297 мм"
std::u16string_view orientationText(int orientation); // the portrait and landscape descriptions
std::u16string_view paperText(int paper);             // the newsprint and offset descriptions
std::u16string_view coverText(int cover);             // the chrome-ersatz and cardboard descriptions

// The program's title, which heads the general help too.
std::u16string_view programTitle();
// The reminder that a calculated price is an estimate.
std::u16string_view estimateNote();

std::u16string_view sheetCountHint();
std::u16string_view quantityHint();

// Twenty lines joined by CR LF; line 4 ends with the shop's host name.
std::u16string generalHelp(std::u16string_view shopHost);

// What a screen reader hears where the eye sees it: a field whose rule changed what was typed
// (its new text, then its hint), "ЗАКАЗАТЬ" pressed before anything was calculated, and, on the
// web page, the calculator working after a slow start and an order of a stale result.
std::u16string repairAnnouncement(std::u16string_view fieldText, std::u16string_view hint);
std::u16string_view nothingToOrderText();
std::u16string_view readyText();
std::u16string_view staleOrderHint();
// The page in a shop's frame, entered (the control the focus came to, by its name) and left: a
// screen reader may pass over a focus that moves from one document to another in silence.
std::u16string frameEnteredText(std::u16string_view controlName);
std::u16string_view frameLeftText();

} // namespace calc::help
