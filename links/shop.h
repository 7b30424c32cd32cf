#pragma once
// Where the shop lives, as fixed when the program was built, and the addresses the footer
// links hand to the desktop or the browser.

#include <string>
#include <string_view>

namespace links {

// Scheme and host, such as "https://shop.example".
std::u16string_view siteAddress();
// The site as a bare host name in lower case, as the general help names it.
std::u16string siteHost();
// The host of an address of the site's form: scheme "://" host, perhaps ":" port.
std::u16string hostOf(std::u16string_view address);
std::u16string_view orderEmail();

enum class Page { PriceList, Verkanta, Journals, Forms, Certificates, Literature };

// The site's address followed by the page's path and query.
std::u16string pageAddress(Page page);

// An e-mail address as a mailto link carries it: every character but letters, digits, "-._~"
// and the "@" percent-encoded, so that "+" cannot be read as a blank.
std::u16string mailtoAddress(std::u16string_view email);

// The e-mail order to the shop's address: subject, then a body of the summary, the cost line and
// the closing request, each percent-encoded as UTF-8 (all but letters, digits and "-._~") with
// CR LF line breaks. The whole address is ASCII.
std::u16string orderMail(std::u16string_view subject, std::u16string_view summary, std::u16string_view costLine);
// The e-mail order's body as the mail carries it, before encoding: the summary, the cost line and
// the closing request, with CR LF line breaks.
std::u16string orderBody(std::u16string_view summary, std::u16string_view costLine);
// The same order as one text to paste into a mail written by hand: the subject, a blank line, the
// body.
std::u16string orderToCopy(std::u16string_view subject, std::u16string_view body);

// Every byte of the text's UTF-8 as %XX but for ASCII letters, digits and "-._~"; a lone
// surrogate as "?".
std::u16string percentEncoded(std::u16string_view text);

// A page that frames the calculator and announces itself is the shop's own: of the calculator's
// own origin, or of the build's list of the shop's pages (the site by default; a port "*" for
// any). Only such a page gets the calculator's address, presets, colours and events.
bool trustedHost(std::u16string_view origin, std::u16string_view ownOrigin);

} // namespace links
