# The shop's settings as the program can carry them; a setting that cannot be carried safely stops
# the configuration with a message. Included by links/, and run alone by the tests:
#   cmake -DJC_SHOP_SITE=... -DJC_SHOP_ORDER_EMAIL=... [-DJC_SHOP_PAGE_...=...] -P checksettings.cmake
foreach(page VERKANTA JOURNALS FORMS CERTIFICATES LITERATURE)
    if(DEFINED JC_SHOP_PAGE_${page} AND NOT JC_SHOP_PAGE_${page} MATCHES "^[0-9]+$")
        message(FATAL_ERROR "JC_SHOP_PAGE_${page} must be a number, not '${JC_SHOP_PAGE_${page}}'")
    endif()
endforeach()
if(DEFINED JC_SHOP_PAGE_ORIGINS AND NOT JC_SHOP_PAGE_ORIGINS MATCHES "^(https?://[A-Za-z0-9.-]+(:([0-9]+|\\*))?(,https?://[A-Za-z0-9.-]+(:([0-9]+|\\*))?)*)?$")
    message(FATAL_ERROR "JC_SHOP_PAGE_ORIGINS must be origins (https://host, perhaps :port or :*), comma-separated, not '${JC_SHOP_PAGE_ORIGINS}'")
endif()
if(DEFINED JC_LINK_DROPPED_PARAMETERS AND NOT JC_LINK_DROPPED_PARAMETERS MATCHES "^([A-Za-z0-9_.-]+\\*?(,[A-Za-z0-9_.-]+\\*?)*)?$")
    message(FATAL_ERROR "JC_LINK_DROPPED_PARAMETERS must be parameter names (letters, digits, _ . -), comma-separated, each perhaps ending in *, not '${JC_LINK_DROPPED_PARAMETERS}'")
endif()
# A host name as every web address parser takes it: labels of 1 to 63 letters, digits and inner
# hyphens, at least two of them (or localhost), and a port of 1 to 65535.
if(DEFINED JC_SHOP_SITE)
    set(site_ok FALSE)
    if(JC_SHOP_SITE MATCHES "^https?://([A-Za-z0-9.-]+)(:([0-9]+))?$")
        set(host "${CMAKE_MATCH_1}")
        set(port "${CMAKE_MATCH_3}")
        set(site_ok TRUE)
        string(REPLACE "." ";" labels "${host}")
        list(LENGTH labels label_count)
        if(host MATCHES "^\\.|\\.$|\\.\\." OR (label_count LESS 2 AND NOT host STREQUAL "localhost"))
            set(site_ok FALSE)
        endif()
        foreach(label IN LISTS labels)
            string(LENGTH "${label}" length)
            if(length GREATER 63 OR NOT label MATCHES "^[A-Za-z0-9]([-A-Za-z0-9]*[A-Za-z0-9])?$")
                set(site_ok FALSE)
            endif()
        endforeach()
        if(NOT port STREQUAL "")
            string(LENGTH "${port}" length)
            if(length GREATER 5 OR port LESS 1 OR port GREATER 65535)
                set(site_ok FALSE)
            endif()
        endif()
    endif()
    if(NOT site_ok)
        message(FATAL_ERROR "JC_SHOP_SITE must be a scheme and a host name, with a port of 1 to 65535 if any, "
            "such as https://shop.example: '${JC_SHOP_SITE}' is not")
    endif()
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
