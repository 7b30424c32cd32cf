#pragma once
// Where the shop lives, as fixed when the program was built, and the addresses the footer
// links hand to the desktop.

#include <QString>
#include <QUrl>

namespace links {

// Scheme and host, such as "https://shop.example".
QString siteAddress();
// The site as a bare host name, as the general help names it.
QString siteHost();
QString orderEmail();

enum class Page { PriceList, Verkanta, Journals, Forms, Certificates, Literature };

// The site's address followed by the page's path and query.
QUrl pageAddress(Page page);

// The e-mail order: subject, then a body of the summary, the cost line and the closing request,
// percent-encoded as UTF-8 with CR LF line breaks.
QUrl orderMail(const QString &subject, const QString &summary, const QString &costLine);

} // namespace links
