# Programs in bin/, the device service library in lib/tessarin/ (where the programs look for
# it), language files and other assets in share/tessarin/, the udev rule where udev reads it.
install(TARGETS tessarinctl tessarin-kbdsim RUNTIME DESTINATION bin)
install(TARGETS pellix LIBRARY DESTINATION lib/tessarin)

if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
    set(default_udev_rules_folder "/usr/lib/udev/rules.d")
else()
    set(default_udev_rules_folder "/etc/udev/rules.d")
endif()
set(TESSARIN_UDEV_RULES_FOLDER "${default_udev_rules_folder}" CACHE PATH "Where udev rules are installed")
install(FILES ${PROJECT_SOURCE_DIR}/assets/udev/70-tessarin.rules DESTINATION ${TESSARIN_UDEV_RULES_FOLDER})
