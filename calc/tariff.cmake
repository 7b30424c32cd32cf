# The shop's tariff file made into the core's source (shoptariff.cpp) by tools/tariff-source, built
# for this machine whatever the build's target, so a cross build reads the file as a native one:
# a file with a fault stops the configuration, saying where.
#
# In a build: include() it and call jc_tariff_source(CSV OUT_DIR HOST_CXX [LABEL]), LABEL naming the
# tariff in the configuration's output ("Prices" unless given). As a script, for the tests:
#   cmake -DTARIFF=file.csv -DOUT_DIR=dir [-DHOST_CXX=c++] -P calc/tariff.cmake
function(jc_tariff_source csv out_dir host_cxx)
    set(label Prices)
    if(ARGC GREATER 3)
        set(label "${ARGV3}")
    endif()
    if(NOT EXISTS "${csv}")
        message(FATAL_ERROR "The tariff ${csv} is not there (JC_TARIFF names the shop's tariff file)")
    endif()
    # From the function's own folder, wherever it is called.
    set(tool_sources ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../tools/tariff-source.cpp
        ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/tariffcsv.cpp ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/calendar.cpp)
    file(MAKE_DIRECTORY "${out_dir}")
    if(NOT CMAKE_SCRIPT_MODE_FILE)
        # Configured again when the file or its reader changes.
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${csv}" ${tool_sources})
    endif()
    set(tool "${out_dir}/tariff-source${CMAKE_HOST_EXECUTABLE_SUFFIX}")
    # Built again only when its sources change.
    set(stale FALSE)
    foreach(source ${tool_sources} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/tariffcsv.h
                   ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/tariff.h ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/calendar.h)
        if(NOT EXISTS "${tool}" OR "${source}" IS_NEWER_THAN "${tool}")
            set(stale TRUE)
        endif()
    endforeach()
    if(stale)
        execute_process(COMMAND "${host_cxx}" -std=c++20 -O1 -I${CMAKE_CURRENT_FUNCTION_LIST_DIR}
                                ${tool_sources} -o "${tool}"
                        RESULT_VARIABLE built OUTPUT_VARIABLE output ERROR_VARIABLE output)
        if(NOT built EQUAL 0)
            message(FATAL_ERROR "The tariff's reader did not build with ${host_cxx}:\n${output}")
        endif()
    endif()
    execute_process(COMMAND "${tool}" "${csv}" "${out_dir}/shoptariff.cpp"
                    RESULT_VARIABLE read OUTPUT_VARIABLE said ERROR_VARIABLE fault
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_STRIP_TRAILING_WHITESPACE)
    if(NOT read EQUAL 0)
        # The reader's own line, unwrapped, then the stop.
        message(NOTICE "${fault}")
        message(FATAL_ERROR "The tariff cannot be used: the line above says where and why.")
    endif()
    message(STATUS "${label}: ${said}")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
    if(NOT HOST_CXX)
        set(HOST_CXX c++)
    endif()
    jc_tariff_source("${TARIFF}" "${OUT_DIR}" "${HOST_CXX}")
endif()
