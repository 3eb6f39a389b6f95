# The Debian package of the client (scripts/package builds a release one; the test command packages
# the tree it has built). What goes in is the host's install rules plus the files below; the
# libraries come from Debian's own packages, read off the binary by dpkg-shlibdeps.
set(NIVARO_DEB_MAINTAINER "Nivaro maintainers <maintainers@nivaro.ir>")
set(NIVARO_DEB_VERSION "${PROJECT_VERSION}-${NIVARO_BUILD_NUMBER}")
string(TIMESTAMP NIVARO_DEB_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)

set(pkg ${CMAKE_CURRENT_LIST_DIR})
install(FILES ${pkg}/copyright ${CMAKE_SOURCE_DIR}/assets/fonts/Vazirmatn-OFL.txt
              ${CMAKE_SOURCE_DIR}/assets/fonts/Outfit-OFL.txt
        DESTINATION share/doc/nivaro)
configure_file(${pkg}/changelog.in ${CMAKE_BINARY_DIR}/package/changelog.Debian @ONLY)
# Debian wants the changelog compressed without a time stamp (gzip -n).
install(CODE "
  set(doc \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/doc/nivaro\")
  file(MAKE_DIRECTORY \"\${doc}\")
  execute_process(COMMAND gzip -9nc \"${CMAKE_BINARY_DIR}/package/changelog.Debian\"
                  OUTPUT_FILE \"\${doc}/changelog.Debian.gz\" RESULT_VARIABLE gz)
  if(gz)
    message(FATAL_ERROR \"gzip failed: \${gz}\")
  endif()
")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nivaro)
set(CPACK_PACKAGE_VENDOR "Nivaro")
set(CPACK_PACKAGE_CONTACT "${NIVARO_DEB_MAINTAINER}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop client of the Nivaro online-education service")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Sign in with a mobile number and a one-time code, browse courses,
booklets, sample questions, exam groups and training videos, watch videos,
take timed online exams, upload homework and keep an academy of your own.
Persian (right to left, Jalali dates) by default, English optional.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
# The install rules write under DESTDIR with the final prefix, so the desktop entry names
# /usr/bin/nivaro and the handler is left to the package's scripts.
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE "${NIVARO_BUILD_NUMBER}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://nivaro.ir")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the binary loads by name at run time, which dpkg-shlibdeps cannot see: QML modules, the
# platform and picture plugins, the media backend and its codecs.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "qml6-module-qtquick, qml6-module-qtquick-controls, qml6-module-qtquick-layouts, qml6-module-qtquick-window, qml6-module-qtquick-templates, qml6-module-qtqml-workerscript, qml6-module-qtquick-shapes, qml6-module-qtquick-dialogs, qml6-module-qt-labs-folderlistmodel, qml6-module-qtqml, qml6-module-qt5compat-graphicaleffects, qml6-module-qtmultimedia, qt6-qpa-plugins, libqt6svg6, gstreamer1.0-plugins-good, gstreamer1.0-plugins-bad, gstreamer1.0-libav")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, desktop-file-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${pkg}/postinst;${pkg}/postrm")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
