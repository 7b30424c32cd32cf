/*
 * Turns the words of a link's query into the calculator's choices and back. A value is matched
 * against a fixed table of item names or parsed as a bounded number, and the outcomes are put into
 * one sentence. In the other direction an address is rebuilt: its query is split, each parameter's
 * name is decoded and checked, and the given presets are appended after the parameters that stay.
 * No state is kept between calls; a refusal shows as -1, an empty text, the bare prefix or the
 * address unchanged.
 */
#include "presets.h"

#include "shop.h"
#include "shopsettings.h"

#include <array>

namespace links {

namespace {

// Rows stand in the order of PresetGroupNames, and an item's number is its column. A shorter row
// ends in empty views, so names must fill a row from the left: the count of non-empty cells is
// also the bound for an item's number.
constexpr std::array<std::array<std::u16string_view, 3>, 4> Items = {{
    {u"A5", u"A4", u"A3"},
    {u"portrait", u"landscape"},
    {u"newsprint", u"offset"},
    {u"leatherette", u"cardboard"},
}};

// What JavaScript's trim() takes away: white space and line ends, the Unicode ones too, so an
// address decoded by any face reads the same.
bool isBlank(char16_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A)
        || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

// Folds A to Z alone; any other character, Cyrillic included, comes back as it is.
char16_t lowerAscii(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

} // namespace

int presetItemCount(int group)
{
    if (group < 0 || group >= static_cast<int>(Items.size()))
        return 0;
    int count = 0;
    for (const std::u16string_view item : Items[static_cast<std::size_t>(group)])
        count += item.empty() ? 0 : 1;
    return count;
}

std::u16string_view presetItemName(int group, int item)
{
    if (item < 0 || item >= presetItemCount(group))
        return {};
    return Items[static_cast<std::size_t>(group)][static_cast<std::size_t>(item)];
}

int presetItem(int group, std::u16string_view value)
{
    while (!value.empty() && isBlank(value.front()))
        value.remove_prefix(1);
    while (!value.empty() && isBlank(value.back()))
        value.remove_suffix(1);
    // A group outside the table has a count of 0, so the loop does not run and the result is -1.
    for (int item = 0; item < presetItemCount(group); ++item) {
        const std::u16string_view name = presetItemName(group, item);
        // Equal sizes let the loop below index value by the positions of name.
        if (value.size() != name.size())
            continue;
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i) {
            char16_t c = value[i];
            // The format's letter as a Russian keyboard types it.
            if (i == 0 && (c == u'а' || c == u'А'))
                c = u'a';
            // For a Cyrillic "А4" the first letter has become a Latin a, the table's A folds to a
            // as well, and 4 equals 4: item 1 of group 0.
            same = lowerAscii(c) == lowerAscii(name[i]);
        }
        if (same)
            return item;
    }
    return -1;
}

int presetNumber(std::u16string_view value, int lower, int upper)
{
    while (!value.empty() && isBlank(value.front()))
        value.remove_prefix(1);
    while (!value.empty() && isBlank(value.back()))
        value.remove_suffix(1);
    // More digits than any bound has can only be out of bounds, and could overflow.
    if (value.empty() || value.size() > 9)
        return -1;
    int number = 0;
    for (const char16_t c : value) {
        // A sign is not a digit, so a parsed number is never negative and -1 cannot be mistaken
        // for one.
        if (c < u'0' || c > u'9')
            return -1;
        // Nine digits give at most 999999999, which a 32-bit int holds; this step relies on the
        // length check above.
        number = number * 10 + (c - u'0');
    }
    return number >= lower && number <= upper ? number : -1;
}

std::u16string presetNote(const PresetOutcome *outcomes, int count)
{
    std::u16string taken, refused;
    for (int i = 0; i < count; ++i) {
        // Each outcome joins one of two lists, and within each list the order of the array is
        // kept.
        std::u16string &list = outcomes[i].taken ? taken : refused;
        if (!list.empty())
            list += u", ";
        list += outcomes[i].name;
        list += u'=';
        // A value as long as a field's text says nothing more for its tail.
        const std::u16string_view value = outcomes[i].value;
        list += value.substr(0, 40);
        if (value.size() > 40)
            list += u'…';
    }
    if (taken.empty() && refused.empty())
        return {};
    std::u16string note = u"Параметры из ссылки: ";
    // When everything was refused the sentence still needs its first half, as in "Параметры из
    // ссылки: ничего не задано; не приняты: sheets=1.5."
    note += taken.empty() ? u"ничего не задано" : taken;
    if (!refused.empty()) {
        note += u"; не приняты: ";
        note += refused;
    }
    note += u'.';
    return note;
}

std::u16string framePrefix(std::u16string_view frameName)
{
    std::u16string prefix(PresetPrefix);
    if (frameName.empty() || frameName.size() > 32)
        return prefix;
    for (const char16_t c : frameName) {
        // These characters need no escaping in a query, and calculationLink relies on that: it
        // writes the prefix into the address as it stands.
        const bool allowed = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-'
            || c == u'_';
        if (!allowed)
            return prefix;
    }
    prefix += frameName;
    prefix += u'-';
    return prefix;
}

bool leftOutOfLinks(std::u16string_view name)
{
    const std::u16string_view list = settings::droppedParameters;
    // The last entry sets end to the list's size, so start passes it and the loop ends. An empty
    // list gives one empty pattern, which is skipped.
    for (std::size_t start = 0; start <= list.size();) {
        std::size_t end = list.find(u',', start);
        if (end == std::u16string_view::npos)
            end = list.size();
        std::u16string_view pattern = list.substr(start, end - start);
        start = end + 1;
        const bool anyEnding = !pattern.empty() && pattern.back() == u'*';
        if (anyEnding)
            pattern.remove_suffix(1);
        // An entry "utm_*" leaves the pattern "utm_", which fits "UTM_Source" and also "utm_"
        // itself. Without the star the sizes must be equal. A lone "*" is empty once its star is
        // gone and matches nothing.
        if (pattern.empty() || name.size() < pattern.size() || (!anyEnding && name.size() != pattern.size()))
            continue;
        bool same = true;
        for (std::size_t i = 0; i < pattern.size() && same; ++i)
            same = lowerAscii(name[i]) == lowerAscii(pattern[i]);
        if (same)
            return true;
    }
    return false;
}

namespace {

int hexDigit(char16_t c)
{
    return c >= u'0' && c <= u'9' ? c - u'0' : c >= u'a' && c <= u'f' ? c - u'a' + 10 : c >= u'A' && c <= u'F' ? c - u'A' + 10 : -1;
}

// A parameter's name as the address writes it, its ASCII escapes undone ("jc%2Dformat", "utm%5Fsource"):
// enough to know a name of ours or of the list, which are ASCII.
std::u16string nameOf(std::u16string_view piece)
{
    const std::u16string_view raw = piece.substr(0, piece.find(u'='));
    std::u16string name;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == u'%' && i + 2 < raw.size() && hexDigit(raw[i + 1]) >= 0 && hexDigit(raw[i + 2]) >= 0) {
            const int byte = hexDigit(raw[i + 1]) * 16 + hexDigit(raw[i + 2]);
            // In "jc%2Dformat" the escape gives 2 * 16 + 13 = 45, the hyphen. An escape of 0x80 or
            // more stays as written, since it is part of a longer UTF-8 sequence.
            if (byte < 0x80) {
                name += static_cast<char16_t>(byte);
                i += 2;
                continue;
            }
        }
        // In a query written as a form writes it, a plus stands for a space.
        name += raw[i] == u'+' ? u' ' : raw[i];
    }
    return name;
}

} // namespace

std::u16string calculationLink(std::u16string_view address, std::u16string_view prefix, const Preset *presets,
                               int count)
{
    // No more than a frame's prefix and the six choices: anything larger is no calculation's, and
    // would make a link of gigabytes.
    if (prefix.size() > MaxPrefixLength || count < 0 || count > 6)
        return std::u16string(address);
    // The fragment is cut off before the question mark is looked for, so a "?" after "#" is not
    // taken for the start of a query.
    const std::size_t hash = address.find(u'#');
    const std::u16string_view fragment = hash == std::u16string_view::npos ? u"" : address.substr(hash);
    const std::u16string_view beforeFragment = address.substr(0, hash);
    const std::size_t question = beforeFragment.find(u'?');
    const std::u16string_view base = beforeFragment.substr(0, question);
    const std::u16string_view query =
        question == std::u16string_view::npos ? u"" : beforeFragment.substr(question + 1);

    std::u16string link(base);
    bool first = true;
    const auto add = [&](std::u16string_view piece) {
        // The question mark comes with the first piece added, so an address left with no
        // parameters ends without one.
        link += first ? u'?' : u'&';
        link += piece;
        first = false;
    };
    for (std::size_t start = 0; start < query.size();) {
        std::size_t end = query.find(u'&', start);
        if (end == std::u16string_view::npos)
            end = query.size();
        const std::u16string_view piece = query.substr(start, end - start);
        start = end + 1;
        if (piece.empty())
            continue;
        const std::u16string name = nameOf(piece);
        bool ours = false;
        // The decoded name must be exactly the prefix and a preset's name, in the same case. With
        // the prefix "jc-" and the preset "format", "jc-format" is dropped wherever it occurs,
        // while "jc-a3-format" belongs to another frame and stays.
        for (int i = 0; i < count && !ours; ++i)
            ours = name.size() == prefix.size() + presets[i].name.size() && name.starts_with(prefix)
                && std::u16string_view(name).substr(prefix.size()) == presets[i].name;
        // The piece is added as the address wrote it; the decoded name serves the comparison only.
        if (!ours && !leftOutOfLinks(name))
            add(piece);
    }
    for (int i = 0; i < count; ++i) {
        std::u16string piece(prefix);
        piece += presets[i].name;
        piece += u'=';
        piece += percentEncoded(presets[i].value);
        add(piece);
    }
    link += fragment;
    return link;
}

} // namespace links
