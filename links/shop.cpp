#include "shop.h"

#include "shopsettings.h"

#include <QUrl>

namespace links {

QString siteAddress()
{
    return QString::fromUtf16(settings::site);
}

QString siteHost()
{
    return QUrl(siteAddress()).host();
}

QString orderEmail()
{
    return QString::fromUtf16(settings::orderEmail);
}

} // namespace links
