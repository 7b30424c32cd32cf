#pragma once
// Where the shop lives: its site and its order address, as fixed when the program was built.

#include <QString>

namespace links {

// Scheme and host, such as "https://shop.example".
QString siteAddress();
// The site as a bare host name, as the general help names it.
QString siteHost();
QString orderEmail();

} // namespace links
