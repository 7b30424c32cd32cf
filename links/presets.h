#pragma once
// A link's words for the calculator's choices, the same for every face: the parameters' names,
// and the items they name, in the order of the window's groups (format, orientation, paper,
// cover) and of their items. A shop writes them in its product pages' links; a link to a
// calculation carries them.

#include <string>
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

// The number a link's value gives a field: plain digits, blanks around them allowed, within
// lower..upper; -1 for anything else ("1.5", "1e3", "5;copies=500", a number out of bounds),
// which is refused as an unknown item is. A link says a number or nothing: what a visitor types
// goes through the field's own rules.
int presetNumber(std::u16string_view value, int lower, int upper);

// What a link set and what it did not: each of its parameters by its name in the link and its
// value, taken or refused.
struct PresetOutcome {
    std::u16string_view name, value;
    bool taken = false;
};
// "Параметры из ссылки: format=A5, copies=100; не приняты: sheets=1.5." Empty for no parameters.
std::u16string presetNote(const PresetOutcome *outcomes, int count);

// The prefix of a frame's parameters on the shop's page: "jc-", or for a frame the shop named
// ("a3", letters, digits, "-" and "_", at most 32) "jc-a3-", so two frames on one page keep their
// own. A name that is not one gives the unnamed prefix.
std::u16string framePrefix(std::u16string_view frameName);
inline constexpr std::size_t MaxPrefixLength = 3 + 32 + 1; // "jc-", a name, "-"

// A parameter of the shop's page that a link leaves out: a visitor's session or click identifier
// (the build's list, by name in any case, a trailing * for any ending).
bool leftOutOfLinks(std::u16string_view name);

struct Preset {
    std::u16string_view name, value;
};
// The address a link to a calculation carries: `address` with each of `presets` (named without
// the prefix) as `prefix` + name = its value percent-encoded, in place of any the address had;
// every other parameter byte for byte as the address had it, but those left out of links; the
// fragment kept. A prefix longer than a frame's, or more than the six choices, gives the address
// as it is.
std::u16string calculationLink(std::u16string_view address, std::u16string_view prefix, const Preset *presets,
                               int count);

} // namespace links
