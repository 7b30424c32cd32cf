/*
 * Builds the shop's addresses and order texts from the build's settings, and decides which origins
 * are accepted. Percent-encoding underlies the mail part: the recipient, the subject and the body
 * are encoded one by one and joined into a mailto address, while the text for copying is left
 * unencoded. The site address is the start of every page address, and it also stands in for the
 * list of origins when that list is empty. No state is kept between calls.
 */
#include "shop.h"

#include "shopsettings.h"

#include <cstdint>

namespace links {

namespace {

// A lone surrogate cannot be written in UTF-8; it goes as "?", as the window's toolkit writes it.
constexpr char32_t replacement = u'?';

void appendEncoded(std::u16string &out, std::uint8_t byte)
{
    constexpr char16_t hex[] = u"0123456789ABCDEF";
    out += u'%';
    out += hex[byte >> 4];
    out += hex[byte & 0xF];
}

} // namespace

// RFC 3986's unreserved characters stay as they are; every other byte of the UTF-8 is %XX.
std::u16string percentEncoded(std::u16string_view text)
{
    std::u16string out;
    // This is an estimate, not a limit: a character of three UTF-8 bytes takes nine characters,
    // and the string grows if it must.
    out.reserve(text.size() * 6); // a Cyrillic letter takes two bytes, six characters
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-'
            || c == u'.' || c == u'_' || c == u'~') {
            out += c;
            continue;
        }
        char32_t code = c;
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // Each half of a surrogate pair carries ten bits. For D83D DE00 this is 0x10000 +
            // 0xF400 + 0x200 = 0x1F600. The second half is then skipped, or it would be written
            // again as a lone surrogate.
            code = 0x10000 + ((char32_t{c} - 0xD800) << 10) + (char32_t{text[i + 1]} - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            code = replacement;
        }
        if (code < 0x80) {
            appendEncoded(out, static_cast<std::uint8_t>(code));
        } else if (code < 0x800) {
            // The lead byte holds the upper bits and each following byte six more: Cyrillic "а",
            // U+0430, gives 0xD0 and 0xB0, written %D0%B0.
            appendEncoded(out, static_cast<std::uint8_t>(0xC0 | (code >> 6)));
            appendEncoded(out, static_cast<std::uint8_t>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            appendEncoded(out, static_cast<std::uint8_t>(0xE0 | (code >> 12)));
            appendEncoded(out, static_cast<std::uint8_t>(0x80 | ((code >> 6) & 0x3F)));
            appendEncoded(out, static_cast<std::uint8_t>(0x80 | (code & 0x3F)));
        } else {
            appendEncoded(out, static_cast<std::uint8_t>(0xF0 | (code >> 18)));
            appendEncoded(out, static_cast<std::uint8_t>(0x80 | ((code >> 12) & 0x3F)));
            appendEncoded(out, static_cast<std::uint8_t>(0x80 | ((code >> 6) & 0x3F)));
            appendEncoded(out, static_cast<std::uint8_t>(0x80 | (code & 0x3F)));
        }
    }
    return out;
}

std::u16string_view siteAddress()
{
    return settings::site;
}

std::u16string siteHost()
{
    return hostOf(siteAddress());
}

std::u16string hostOf(std::u16string_view address)
{
    std::u16string_view rest = address;
    if (const auto scheme = rest.find(u"://"); scheme != std::u16string_view::npos)
        rest.remove_prefix(scheme + 3);
    std::u16string host(rest.substr(0, rest.find(u':')));
    for (char16_t &c : host) {
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
    }
    return host;
}

std::u16string_view orderEmail()
{
    return settings::orderEmail;
}

std::u16string pageAddress(Page page)
{
    struct Target {
        Page page;
        std::u16string_view path;
        std::u16string_view key; // the query is key:number, or nothing
        std::u16string_view number;
    };
    // Each path begins with a slash and is put straight after the site address, which therefore
    // should not end in one. A page without a row here gets an empty address.
    static constexpr Target targets[] = {
        {Page::PriceList, u"/inside/verkanta/journal_price.xls", {}, {}},
        {Page::Verkanta, u"/zhurnaly_blanki_i_udostovereniya_na_zakaz/", u"ua", settings::pageVerkanta},
        {Page::Journals, u"/zhurnaly_po_kontrolyu_i_uchetu/", u"uid", settings::pageJournals},
        {Page::Forms, u"/blanki/", u"uid", settings::pageForms},
        {Page::Certificates, u"/udostovereniya/", u"uid", settings::pageCertificates},
        {Page::Literature, u"/normativnaya_literatura/", u"uid", settings::pageLiterature},
    };
    for (const Target &target : targets) {
        if (target.page != page)
            continue;
        std::u16string address(siteAddress());
        address += target.path;
        if (!target.key.empty()) {
            address += u'?';
            address += target.key;
            address += u':';
            address += target.number;
        }
        return address;
    }
    return {};
}

std::u16string mailtoAddress(std::u16string_view email)
{
    std::u16string out;
    for (std::size_t start = 0;;) {
        const std::size_t at = email.find(u'@', start);
        // Each "@" stays literal as the separator, and the text around it is encoded. After the
        // last one, at is npos and the count is larger than what remains, so substr takes the
        // rest.
        out += percentEncoded(email.substr(start, at - start));
        if (at == std::u16string_view::npos)
            return out;
        out += u'@';
        start = at + 1;
    }
}

std::u16string orderBody(std::u16string_view summary, std::u16string_view costLine)
{
    std::u16string body(summary);
    // Mail ends its lines with CR LF; once encoded in orderMail each break becomes %0D%0A.
    body += u"\r\n";
    body += costLine;
    body += u"\r\n\r\n";
    body += u"НЕ ЗАБУДЬТЕ ПРИКРЕПИТЬ РЕКВИЗИТЫ, УКАЗАТЬ КОНТАКТЫ, ОСТАВИТЬ КОММЕНТАРИЙ И ПРИСЛАТЬ ТЕХНИЧЕСКОЕ ЗАДАНИЕ";
    return body;
}

std::u16string orderToCopy(std::u16string_view subject, std::u16string_view body)
{
    std::u16string text(subject);
    text += u"\r\n\r\n";
    text += body;
    return text;
}

std::u16string orderMail(std::u16string_view subject, std::u16string_view summary, std::u16string_view costLine)
{
    std::u16string address = u"mailto:";
    address += mailtoAddress(orderEmail());
    address += u"?subject=";
    // Encoding keeps an "&" or a line break within the subject or body from ending its field in
    // the address.
    address += percentEncoded(subject);
    address += u"&body=";
    address += percentEncoded(orderBody(summary, costLine));
    return address;
}

bool trustedHost(std::u16string_view origin, std::u16string_view ownOrigin)
{
    // Browsers give "null" for every opaque origin, so it identifies no page. This check comes
    // before the comparison with ownOrigin, so two empty or two "null" origins do not count as a
    // match.
    if (origin.empty() || origin == u"null")
        return false;
    if (origin == ownOrigin)
        return true;
    const std::u16string_view given = settings::pageOrigins;
    const std::u16string_view list = given.empty() ? siteAddress() : given;
    for (std::size_t start = 0; start <= list.size();) {
        std::size_t end = list.find(u',', start);
        if (end == std::u16string_view::npos)
            end = list.size();
        const std::u16string_view entry = list.substr(start, end - start);
        start = end + 1;
        // An entry has to equal the origin in full: scheme, host and port, with case and blanks
        // counting.
        if (entry == origin)
            return true;
        // "http://localhost:*": that scheme and host at any port.
        if (entry.size() > 2 && entry.ends_with(u":*")) {
            const std::u16string_view host = entry.substr(0, entry.size() - 1); // "http://localhost:"
            if (origin.size() > host.size() && origin.starts_with(host)
                && origin.substr(host.size()).find_first_not_of(u"0123456789") == std::u16string_view::npos)
                return true;
        }
    }
    return false;
}

} // namespace links
