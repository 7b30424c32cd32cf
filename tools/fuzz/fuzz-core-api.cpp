// libFuzzer target for the page's C interface, built natively: any sequence of calls with any
// arguments, the lengths the caller claims included. After every call the defaults must still
// price as they always do, so no call can leave the interface unusable.
//
// Each input starts from a module as just loaded, so an outcome never depends on an earlier
// input. The defaults check writes its own texts and makes a calculation: after it the input's
// own text is written again, so every call reads the fuzzer's texts, and until the input's own
// first calculation the calculation is forgotten again, so the calls before any calculation
// (the quote, the order mail, the name, the stale check) are reached too. After an input's own
// calculation the last quote is the defaults check's.
#include "fuzzsupport.h"
#include "shop.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" {
char16_t *jc_input(int units);
const char16_t *jc_output();
int jc_output_size();
void jc_texts();
void jc_repair_announcement(int textUnits, int hintUnits);
void jc_frame_entered(int nameUnits);
int jc_repair(int units, int caret, int upper);
int jc_step(int units, int direction);
int jc_calculate(int format, int orientation, int paper, int cover, int sheetsUnits, int quantityUnits,
                 int separatorUnits, int year, int month, int day);
int jc_quote();
int jc_priced_for(int format, int orientation, int paper, int cover, int sheetsUnits, int quantityUnits);
int jc_quote_name(int year, int month, int day, int hour, int minute, int second);
void jc_compare_links();
int jc_compare_toggle();
int jc_comparison(int separatorUnits, int year, int month, int day, int hour, int minute, int second);
int jc_preset_number(int units, int lower, int upper);
void jc_preset_note(int units);
void jc_frame_prefix(int units);
void jc_calculation_link(int addressUnits, int prefixUnits, int presetUnits);
int jc_trusted_host(int originUnits, int ownUnits);
int jc_order_mail();
int jc_order_text();
void jc_forget();
}

namespace {

using fuzz::require;

// The output's texts; the list must be well formed, whatever call left it.
std::vector<std::u16string> outputTexts()
{
    const int size = jc_output_size();
    require(size >= 0);
    const std::u16string_view all(jc_output(), static_cast<std::size_t>(size));
    std::vector<std::u16string> texts;
    for (std::size_t i = 0; i < all.size();) {
        require(i + 2 <= all.size());
        const std::size_t length = all[i] | (std::size_t{all[i + 1]} << 16);
        i += 2;
        require(length <= all.size() - i);
        texts.emplace_back(all.substr(i, length));
        i += length;
    }
    return texts;
}

// The input's own text as last written, to write again after the defaults check.
struct {
    bool written = false;
    int units = 0;
    std::u16string text;
} ownInput;

// Room as the caller asks for it, and as much of the text as fits written there.
void writeInput(int units, std::u16string_view text)
{
    char16_t *room = jc_input(units);
    if (units < 0 || units > (1 << 17)) {
        require(room == nullptr);
        return;
    }
    require(room != nullptr);
    std::copy_n(text.begin(), std::min<std::size_t>(text.size(), static_cast<std::size_t>(units)), room);
}

void requireDefaultsPrice(bool calculatedByInput)
{
    writeInput(6, u"24100,");
    require(jc_calculate(1, 0, 0, 0, 2, 3, 1, 2026, 12, 17) == 1);
    const auto texts = outputTexts();
    require(texts.size() == 8 && texts[0] == u"57,44" && texts[1] == u"5744" && texts[3].empty()
            && texts[4] == u"57,44" && texts[5] == u"5744" && texts[6] == u"5744" && texts[7] == u"574400");
    writeInput(2, u"24");
    require(jc_repair(2, 2, 300) == 2 && outputTexts() == std::vector<std::u16string>{u"24"});
    if (!calculatedByInput)
        jc_forget();
    if (ownInput.written)
        writeInput(ownInput.units, ownInput.text);
}

// A count: mostly a sensible one, sometimes any at all.
int count(FuzzedDataProvider &data)
{
    static constexpr int edges[] = {0, -1, 1, 2, 300, 10000, 1 << 17, (1 << 17) + 1, INT32_MAX, INT32_MIN};
    switch (data.ConsumeIntegralInRange(0, 2)) {
    case 0:
        return data.ConsumeIntegralInRange(-2, 40);
    case 1:
        return data.PickValueInArray(edges);
    default:
        return data.ConsumeIntegral<int>();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    jc_forget();
    ownInput = {};
    bool calculated = false;
    for (int calls = 0; calls < 16 && data.remaining_bytes() > 0; ++calls) {
        switch (data.ConsumeIntegralInRange(0, 11)) {
        case 0: {
            // The input as the caller claims it, its length as another: texts may overlap or run out.
            const int units = count(data);
            ownInput = {true, units, fuzz::fromUnits(data.ConsumeRandomLengthString(80))};
            writeInput(ownInput.units, ownInput.text);
            break;
        }
        case 1:
            jc_texts();
            require(outputTexts().size() == 58);
            break;
        case 2: {
            const int units = count(data), caret = count(data), upper = count(data);
            jc_repair(units, caret, upper);
            require(outputTexts().size() == 1);
            jc_repair_announcement(count(data), count(data));
            require(outputTexts().size() == 1);
            jc_frame_entered(count(data));
            require(outputTexts().size() == 1);
            break;
        }
        case 3: {
            const int units = count(data), direction = count(data);
            const int stepped = jc_step(units, direction);
            require(stepped == 0 || stepped == 1);
            require(outputTexts().size() == static_cast<std::size_t>(stepped));
            break;
        }
        case 4: {
            const int format = count(data), orientation = count(data), paper = count(data), cover = count(data);
            const int sheets = count(data), quantity = count(data), separator = count(data);
            const int year = count(data), month = count(data), day = count(data);
            const int priced =
                jc_calculate(format, orientation, paper, cover, sheets, quantity, separator, year, month, day);
            require(outputTexts().size() == (priced ? 8u : 0u));
            calculated = calculated || priced;
            break;
        }
        case 5:
            require(jc_quote() == 1 ? !outputTexts().empty() : outputTexts().empty());
            break;
        case 6: {
            const int format = count(data), orientation = count(data), paper = count(data), cover = count(data);
            const int sheets = count(data), quantity = count(data);
            const int same = jc_priced_for(format, orientation, paper, cover, sheets, quantity);
            require((same == 0 || same == 1) && outputTexts().empty());
            break;
        }
        case 7: {
            const int year = count(data), month = count(data), day = count(data), hour = count(data),
                      minute = count(data), second = count(data);
            require(jc_quote_name(year, month, day, hour, minute, second) == 1 ? outputTexts().size() == 1
                                                                                 : outputTexts().empty());
            break;
        }
        case 8: {
            // Never more than four journals, whatever is pressed.
            const int toggled = jc_compare_toggle();
            require(outputTexts().size() == (toggled ? 2u : 0u));
            jc_compare_links();
            const auto links = outputTexts();
            require(links.size() == 3 && links[2].size() == 1 && links[2][0] >= u'0' && links[2][0] <= u'4');
            break;
        }
        case 9: {
            const int separator = count(data), year = count(data), month = count(data), day = count(data),
                      hour = count(data), minute = count(data), second = count(data);
            require(jc_comparison(separator, year, month, day, hour, minute, second) == 1 ? outputTexts().size() > 1
                                                                                          : outputTexts().empty());
            break;
        }
        case 10: {
            // A link's words, read from any texts with any claimed lengths: one answer each.
            const int units = count(data), lower = count(data), upper = count(data);
            const int number = jc_preset_number(units, lower, upper);
            require(number == -1 || (number >= lower && number <= upper));
            jc_preset_note(count(data));
            require(outputTexts().size() == 1);
            jc_frame_prefix(count(data));
            const auto prefix = outputTexts();
            require(prefix.size() == 1 && prefix[0].starts_with(u"jc-"));
            const int a = count(data), b = count(data), c = count(data);
            jc_calculation_link(a, b, c);
            require(outputTexts().size() == 1);
            const int trusted = jc_trusted_host(count(data), count(data));
            require((trusted == 0 || trusted == 1) && outputTexts().empty());
            break;
        }
        default: {
            // The order in words is the mail's own: the same address, subject and body.
            const int mailed = jc_order_mail();
            const auto mail = outputTexts();
            require(mailed == 1 ? mail.size() == 1 : mail.empty());
            require(jc_order_text() == mailed);
            const auto words = outputTexts();
            require(words.size() == (mailed ? 4u : 0u));
            if (mailed) {
                require(mail[0] == u"mailto:" + links::mailtoAddress(words[0]) + u"?subject="
                                       + links::percentEncoded(words[1]) + u"&body=" + links::percentEncoded(words[2]));
            }
            break;
        }
        }
        requireDefaultsPrice(calculated);
    }
    return 0;
}
