#pragma once
// What the fuzz targets share: a check that aborts, so libFuzzer reports the input, and the
// decoding of texts from the fuzzer's bytes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzz {

inline void require(bool condition)
{
    if (!condition)
        std::abort();
}

inline bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// UTF-8 to UTF-16; a byte that starts no valid sequence becomes U+FFFD.
inline std::u16string fromUtf8(const std::uint8_t *data, std::size_t size)
{
    std::u16string out;
    for (std::size_t i = 0; i < size;) {
        const std::uint8_t lead = data[i];
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        char32_t code = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= size;
        for (int k = 1; valid && k < length; ++k) {
            valid = (data[i + static_cast<std::size_t>(k)] >> 6) == 2;
            code = (code << 6) | (data[i + static_cast<std::size_t>(k)] & 0x3F);
        }
        if (!valid || code > 0x10FFFF) {
            out += u'\uFFFD';
            ++i;
            continue;
        }
        if (code >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(code);
        }
        i += static_cast<std::size_t>(length);
    }
    return out;
}

// Bytes as raw UTF-16 code units, little-endian, lone surrogates and all.
inline std::u16string fromUnits(std::string_view bytes)
{
    std::u16string units(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        units[i / 2] = static_cast<char16_t>(static_cast<std::uint8_t>(bytes[i]) | (static_cast<std::uint8_t>(bytes[i + 1]) << 8));
    return units;
}

} // namespace fuzz
