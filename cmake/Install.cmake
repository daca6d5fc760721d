# The install layout (cmake --install, and the .deb built from it): programs in bin/, the
# device service library in lib/tessarin/ (where the programs look for it), skins, help and
# language files in share/tessarin/, and what a desktop needs: the desktop entry, the icon
# theme, the AppStream metainfo, the autostart entry, man pages, shell completion and the udev
# rule.
install(TARGETS tessarin-kbdsim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A library opened with dlopen, not an executable.
install(TARGETS pellix LIBRARY DESTINATION ${TESSARIN_INSTALL_LIBRARY_DIR}
        PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
    set(default_udev_rules_folder "/usr/lib/udev/rules.d")
else()
    set(default_udev_rules_folder "/etc/udev/rules.d")
endif()
set(TESSARIN_UDEV_RULES_FOLDER "${default_udev_rules_folder}" CACHE PATH "Where udev rules are installed")
install(FILES ${PROJECT_SOURCE_DIR}/assets/udev/70-tessarin.rules DESTINATION ${TESSARIN_UDEV_RULES_FOLDER})

# Desktop sessions read autostart entries from $XDG_CONFIG_DIRS, /etc/xdg by default, whatever
# the prefix.
set(TESSARIN_AUTOSTART_FOLDER "/etc/xdg/autostart" CACHE PATH "Where the autostart entry is installed")
set(TESSARIN_HOMEPAGE_URL "https://tessarin.example.org/" CACHE STRING "The project's web site")
set(TESSARIN_SCREENSHOT_URL "${TESSARIN_HOMEPAGE_URL}screenshots/main-window.png" CACHE STRING
    "Where the web shows docs/screenshots/main-window.png")
set(TESSARIN_PROJECT_LICENSE "LicenseRef-proprietary" CACHE STRING "SPDX expression of the licence")

set(desktop_assets ${PROJECT_SOURCE_DIR}/assets/desktop)
install(FILES ${desktop_assets}/tessarin.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${desktop_assets}/tessarin-autostart.desktop DESTINATION ${TESSARIN_AUTOSTART_FOLDER}
        RENAME tessarin.desktop)
configure_file(${desktop_assets}/org.example.tessarin.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/share/metainfo/org.example.tessarin.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/share/metainfo/org.example.tessarin.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Man pages, compressed as Debian wants them.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(man_pages)
foreach(page tessarin tessarinctl tessarin-kbdsim)
    set(source ${PROJECT_SOURCE_DIR}/assets/man/${page}.1)
    set(filled ${CMAKE_BINARY_DIR}/share/man/man1/${page}.1)
    configure_file(${source} ${filled} @ONLY)
    add_custom_command(OUTPUT ${filled}.gz
        COMMAND ${GZIP_PROGRAM} -9nkf ${filled}
        DEPENDS ${filled} ${source})
    list(APPEND man_pages ${filled}.gz)
endforeach()
add_custom_target(tessarin_man_pages ALL DEPENDS ${man_pages})
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

install(FILES ${PROJECT_SOURCE_DIR}/assets/completion/tessarinctl.bash
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME tessarinctl)
install(FILES ${PROJECT_SOURCE_DIR}/assets/completion/_tessarinctl
        DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)
