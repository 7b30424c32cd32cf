#pragma once
// A link's words for the calculator's choices, the same for every face: the parameters' names,
// and the items they name, in the order of the window's groups (format, orientation, paper,
// cover) and of their items. A shop writes them in its product pages' links; a link to a
// calculation carries them.

#include <string_view>

namespace links {

// Before each name on the shop's own page, so that none can clash with the shop's parameters.
inline constexpr std::u16string_view PresetPrefix = u"jc-";
inline constexpr std::u16string_view PresetGroupNames[] = {u"format", u"orientation", u"paper", u"cover"};
inline constexpr std::u16string_view PresetSheets = u"sheets";
inline constexpr std::u16string_view PresetCopies = u"copies";

// How many items a group has, and an item's name; 0 and an empty name outside the groups.
int presetItemCount(int group);
std::u16string_view presetItemName(int group, int item);

// The item of `group` that a link's value names: its name in any case, with blanks around it, a
// format's letter Latin or Cyrillic ("а4"); -1 when it names none.
int presetItem(int group, std::u16string_view value);

} // namespace links
