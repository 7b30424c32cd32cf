#pragma once
// The window's edge to the core: the core's texts are UTF-16 like QString's, so a conversion
// copies code units and nothing else.

#include <QString>

#include <string>
#include <string_view>

inline QString toQt(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::u16string_view toCore(const QString &text)
{
    return {reinterpret_cast<const char16_t *>(text.utf16()), static_cast<std::size_t>(text.size())};
}
