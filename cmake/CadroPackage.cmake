# Installing and packaging the application: `cmake --install` puts the program, its desktop
# entry (which also opens `cadro:` links), its icon and its licence where a Debian system
# looks for them; `cpack -G DEB` turns the same into a .deb (scripts/package.sh).
include(GNUInstallDirs)

install(TARGETS cadro RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The same desktop entry that scripts/install-desktop-entry.sh writes for a build tree,
# with the installed program found on PATH.
set(EXEC cadro)
configure_file(${CMAKE_SOURCE_DIR}/scripts/cadro.desktop.in ${CMAKE_BINARY_DIR}/packaging/cadro.desktop @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/cadro.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/Cadro/toolkit/images/CadroLogo.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME cadro.svg)
# Debian keeps a package's licence as /usr/share/doc/<package>/copyright.
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/cadro RENAME copyright)

set(CPACK_PACKAGE_NAME cadro)
set(CPACK_PACKAGE_VENDOR "Cadro")
set(CPACK_PACKAGE_CONTACT "${CADRO_SUPPORT_EMAIL}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Live guidance for sales calls")
set(CPACK_PACKAGE_DESCRIPTION
    "During a call in any meeting application, Cadro captures the microphone and the meeting's audio, streams both to the Cadro service, and shows live suggestions, signals, transcript and a summary in a floating bar above all windows.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_RELEASE ${CADRO_BUILD_NUMBER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://cadro.app")
# The shared libraries the program links come from dpkg-shlibdeps, so the package asks
# for runtime libraries only. What it loads at run time it must name itself: Qt's QML
# modules and its X11 platform plugin.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, qml6-module-qtquick, qml6-module-qtquick-window, qml6-module-qtquick-layouts, qml6-module-qtquick-templates, qml6-module-qtquick-shapes, qml6-module-qtqml-workerscript, qml6-module-qtqml-models")
# The sound server it captures from, the typeface of its views, the browser opener for
# sign-in and links, and the keyring that keeps the session.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pipewire, fonts-inter, xdg-utils, gnome-keyring")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)

include(CPack)
