# Where an install puts things, below CMAKE_INSTALL_PREFIX. The device service library is
# private to the programs and lies in its own folder; the programs find it, and their share
# folder, from their own place (bin/../lib/tessarin), so an unpacked or relocated tree works too.
include(GNUInstallDirs)

set(TESSARIN_INSTALL_LIBRARY_DIR "lib/tessarin")
set(TESSARIN_INSTALL_SHARE_DIR "${CMAKE_INSTALL_DATADIR}/tessarin")

file(RELATIVE_PATH TESSARIN_LIBRARY_FOLDER_FROM_BIN "/prefix/${CMAKE_INSTALL_BINDIR}"
     "/prefix/${TESSARIN_INSTALL_LIBRARY_DIR}")
file(RELATIVE_PATH TESSARIN_SHARE_FOLDER_FROM_BIN "/prefix/${CMAKE_INSTALL_BINDIR}"
     "/prefix/${TESSARIN_INSTALL_SHARE_DIR}")
