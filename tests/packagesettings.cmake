# The package carries the shop's name and order address exactly as configured: a configuration
# with a quoted Cyrillic company name and a "$" in the address, then the package's settings read
# back as CPack reads them.
#   cmake -DSOURCE=... -DBINARY=... -DGENERATOR=... -P packagesettings.cmake
set(name "ООО \"Ромашка\"")
set(email [[zakaz$ENV{HOME}@shop.example]])
file(REMOVE_RECURSE "${BINARY}")
execute_process(COMMAND "${CMAKE_COMMAND}" -S "${SOURCE}" -B "${BINARY}" -G "${GENERATOR}" -DJC_PAGE_TESTS=OFF
                        "-DJC_SHOP_MAINTAINER=${name}" "-DJC_SHOP_ORDER_EMAIL=${email}"
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "configuring with JC_SHOP_MAINTAINER=${name} failed")
endif()
include("${BINARY}/CPackConfig.cmake")
foreach(check "CPACK_DEBIAN_PACKAGE_MAINTAINER|${name} <${email}>" "CPACK_PACKAGE_VENDOR|${name}"
              "CPACK_PACKAGE_CONTACT|${email}")
    string(REPLACE "|" ";" check "${check}")
    list(GET check 0 variable)
    list(GET check 1 expected)
    if(NOT "${${variable}}" STREQUAL "${expected}")
        message(FATAL_ERROR "${variable} is '${${variable}}', not '${expected}'")
    endif()
endforeach()
file(REMOVE_RECURSE "${BINARY}")
