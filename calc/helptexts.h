#pragma once
// The explanatory texts the memo shows; the descriptions also go into an order's details.

#include <QString>
#include <QStringView>

namespace calc::help {

// By the index of the selected item; a null string where the group has no such item.
QString formatText(int format);           // "Формат А4 - 210 × 297 мм"
QString orientationText(int orientation); // the portrait and landscape descriptions
QString paperText(int paper);             // the newsprint and offset descriptions
QString coverText(int cover);             // the chrome-ersatz and cardboard descriptions

// The program's title, which heads the general help too.
QString programTitle();
// The reminder that a calculated price is an estimate.
QString estimateNote();

QString sheetCountHint();
QString quantityHint();

// Twenty lines joined by CR LF; line 4 ends with the shop's host name.
QString generalHelp(QStringView shopHost);

} // namespace calc::help
