# The Windows program as its users get it: the executable with the Qt and MinGW DLLs and the
# Qt plugins it loads, in one folder; packed as a per-user installer and a portable zip.
set(JC_WINDOWS_RUNTIME_DIRS "" CACHE STRING "Folders holding the Qt and MinGW runtime DLLs (a list)")

set(JC_QT_DLLS Qt6Core Qt6Gui Qt6Widgets Qt6PrintSupport)
set(JC_MINGW_DLLS libstdc++-6 libgcc_s_seh-1 libwinpthread-1)
set(JC_QT_PLUGINS platforms/qwindows styles/qwindowsvistastyle)

set(JC_DEPLOY_FILES "")
foreach(dll ${JC_QT_DLLS} ${JC_MINGW_DLLS})
    find_file(JC_DLL_${dll} ${dll}.dll PATHS ${JC_WINDOWS_RUNTIME_DIRS} "${QT6_INSTALL_PREFIX}/bin"
              NO_CACHE NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    if(NOT JC_DLL_${dll})
        message(FATAL_ERROR "${dll}.dll not found in ${JC_WINDOWS_RUNTIME_DIRS}")
    endif()
    install(FILES ${JC_DLL_${dll}} DESTINATION .)
    list(APPEND JC_DEPLOY_FILES ${dll}.dll)
endforeach()
foreach(plugin ${JC_QT_PLUGINS})
    get_filename_component(folder ${plugin} DIRECTORY)
    set(path "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS}/${plugin}.dll")
    if(NOT EXISTS ${path})
        message(FATAL_ERROR "Qt plugin ${path} not found")
    endif()
    install(FILES ${path} DESTINATION ${folder})
    list(APPEND JC_DEPLOY_FILES ${plugin}.dll)
endforeach()
# Qt looks for its plugins beside the executable.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/qt.conf "[Paths]\nPlugins = .\n")
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/qt.conf DESTINATION .)

# Only what runs: the symbols go.
install(CODE "
    foreach(file ${JC_DEPLOY_FILES})
        execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${file}\"
                        COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
")

set(CPACK_PACKAGE_FILE_NAME "journal-calculator-${PROJECT_VERSION}-win64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "JournalCalculator")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "${JC_APP_ID}")
set(CPACK_PACKAGE_EXECUTABLES "journal-calculator" "Калькулятор заказных журналов")
set(CPACK_NSIS_PACKAGE_NAME "Калькулятор заказных журналов")
set(CPACK_NSIS_DISPLAY_NAME "Калькулятор заказных журналов")
set(CPACK_NSIS_INSTALLED_ICON_NAME "journal-calculator.exe")
set(CPACK_NSIS_MUI_ICON "${PROJECT_SOURCE_DIR}/data/icons/${JC_APP_ID}.ico")
set(CPACK_NSIS_MUI_UNIICON "${PROJECT_SOURCE_DIR}/data/icons/${JC_APP_ID}.ico")
set(CPACK_NSIS_URL_INFO_ABOUT "${JC_SHOP_SITE}/")
set(CPACK_NSIS_UNINSTALL_NAME "uninstall")
# Per generator: the installer is named setup, the zip unpacks into a folder of its own.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpack/generators.cmake)
list(PREPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/cpack)
