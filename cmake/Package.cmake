# The Debian package, built by CPack from the install layout (see scripts/package).
set(TESSARIN_PACKAGE_MAINTAINER "Tessarin developers <tessarin@example.org>" CACHE STRING
    "Maintainer field of the .deb")
set(package_assets ${PROJECT_SOURCE_DIR}/assets/package)
set(package_doc ${CMAKE_BINARY_DIR}/package-doc)

# copyright and changelog in /usr/share/doc/tessarin, as every Debian package has them.
string(TIMESTAMP TESSARIN_PACKAGE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(${package_assets}/copyright ${package_doc}/copyright @ONLY)
configure_file(${package_assets}/changelog.in ${package_doc}/changelog @ONLY)
add_custom_command(OUTPUT ${package_doc}/changelog.gz
    COMMAND ${GZIP_PROGRAM} -9nkf ${package_doc}/changelog
    DEPENDS ${package_doc}/changelog)
add_custom_target(tessarin_package_doc ALL DEPENDS ${package_doc}/changelog.gz)
install(FILES ${package_doc}/copyright ${package_doc}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tessarin)

# Files under /etc are the administrator's once installed.
set(conffiles)
if(IS_ABSOLUTE "${TESSARIN_AUTOSTART_FOLDER}" AND TESSARIN_AUTOSTART_FOLDER MATCHES "^/etc/")
    string(APPEND conffiles "${TESSARIN_AUTOSTART_FOLDER}/tessarin.desktop\n")
endif()
if(TESSARIN_UDEV_RULES_FOLDER MATCHES "^/etc/")
    string(APPEND conffiles "${TESSARIN_UDEV_RULES_FOLDER}/70-tessarin.rules\n")
endif()
file(WRITE ${CMAKE_BINARY_DIR}/package-control/conffiles "${conffiles}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessarin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tessarin developers")
set(CPACK_PACKAGE_CONTACT "${TESSARIN_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configuration utility of the Tessarin keyboard")
set(CPACK_PACKAGE_DESCRIPTION
    "Tessarin sets up the Tessarin mechanical keyboard (USB 0C45:7650):
what each key does, macros, the lighting and the keyboard's three
on-board profiles. The desktop program waits in the tray; tessarinctl
does the same from the command line and checks the machine's setup
(tessarinctl doctor). A virtual keyboard, tessarin-kbdsim, lets both
run without the hardware.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_FILE_NAME "tessarin_${PROJECT_VERSION}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TESSARIN_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TESSARIN_HOMEPAGE_URL}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS /usr/${TESSARIN_INSTALL_LIBRARY_DIR})
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
# libpellix.so loads libudev when it first looks for real keyboards, so no linker entry names it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libudev1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "udev, hicolor-icon-theme, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${package_assets}/postinst ${package_assets}/postrm ${CMAKE_BINARY_DIR}/package-control/conffiles)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
