# The Windows installer (CPack with NSIS): a per-user install that needs no administrator (see
# NSIS.template.in). The client writes the same link registration at every start; the installer's
# makes the first bank return work before the client has ever run.
# Included by the top CMakeLists.txt on Windows, and by the installer check of tests/windows.
set(CPACK_GENERATOR NSIS)
set(CPACK_PACKAGE_NAME Nivaro)
set(CPACK_PACKAGE_VENDOR "The Nivaro team")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Nivaro)
set(CPACK_NSIS_PACKAGE_NAME Nivaro)
set(CPACK_NSIS_DISPLAY_NAME Nivaro)
set(CPACK_NSIS_MUI_ICON "${CMAKE_CURRENT_LIST_DIR}/../../assets/icons/app/nivaro.ico")
set(CPACK_NSIS_MUI_UNIICON "${CMAKE_CURRENT_LIST_DIR}/../../assets/icons/app/nivaro.ico")
# Our own installer script (NSIS.template.in beside this file): CPack's own installs for all users
# when it can and into Documents when it cannot.
list(PREPEND CMAKE_MODULE_PATH "${CMAKE_CURRENT_LIST_DIR}")
set(CPACK_PACKAGE_FILE_NAME "Nivaro-${PROJECT_VERSION}-setup")
