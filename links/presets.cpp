#include "presets.h"

#include <array>

namespace links {

namespace {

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
    for (int item = 0; item < presetItemCount(group); ++item) {
        const std::u16string_view name = presetItemName(group, item);
        if (value.size() != name.size())
            continue;
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i) {
            char16_t c = value[i];
            // The format's letter as a Russian keyboard types it.
            if (i == 0 && (c == u'а' || c == u'А'))
                c = u'a';
            same = lowerAscii(c) == lowerAscii(name[i]);
        }
        if (same)
            return item;
    }
    return -1;
}

} // namespace links
