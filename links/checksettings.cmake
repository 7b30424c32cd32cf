# The shop's settings as the program can carry them; a setting that cannot be carried safely stops
# the configuration with a message. Included by links/, and run alone by the tests:
#   cmake -DJC_SHOP_SITE=... -DJC_SHOP_ORDER_EMAIL=... [-DJC_SHOP_PAGE_...=...] -P checksettings.cmake
foreach(page VERKANTA JOURNALS FORMS CERTIFICATES LITERATURE)
    if(DEFINED JC_SHOP_PAGE_${page} AND NOT JC_SHOP_PAGE_${page} MATCHES "^[0-9]+$")
        message(FATAL_ERROR "JC_SHOP_PAGE_${page} must be a number, not '${JC_SHOP_PAGE_${page}}'")
    endif()
endforeach()
if(DEFINED JC_SHOP_SITE AND NOT JC_SHOP_SITE MATCHES "^https?://[A-Za-z0-9.-]+(:[0-9]+)?$")
    message(FATAL_ERROR "JC_SHOP_SITE must be a scheme and a host, such as https://shop.example")
endif()
if(DEFINED JC_SHOP_MAINTAINER AND NOT JC_SHOP_MAINTAINER MATCHES "^[^<>,\n]+$")
    message(FATAL_ERROR "JC_SHOP_MAINTAINER must be a plain name, without <, > or a comma")
endif()
# A mailto link carries the address before its "?": "?", "&", "#" and "%" would end it or change
# it, and so would a blank or a control character; quotes and backslashes are no address's.
if(DEFINED JC_SHOP_ORDER_EMAIL
   AND NOT JC_SHOP_ORDER_EMAIL MATCHES "^[-A-Za-z0-9.!$'*+/=^_`{|}~]+@[A-Za-z0-9]([-A-Za-z0-9.]*[A-Za-z0-9])?$")
    message(FATAL_ERROR "JC_SHOP_ORDER_EMAIL '${JC_SHOP_ORDER_EMAIL}' cannot be carried by an e-mail link: "
        "give a plain address such as zakaz@shop.example, whose name before the @ has letters, digits and "
        ". ! $ ' * + - / = ^ _ ` { | } ~ only (no ?, &, #, %, blank or control character) and whose "
        "domain has letters, digits, dots and hyphens")
endif()
