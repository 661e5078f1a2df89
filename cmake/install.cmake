# SPDX-FileCopyrightText: 2026 The chromawell developers
# SPDX-License-Identifier: GPL-3.0-or-later

# What `cmake --install` puts in place, by the conventions of the desktop
# and of Debian's games: the binary, its menu entry with the launcher that
# gives a menu start the player's own directory, the icons, the AppStream
# metainfo and the manual page. Debian keeps games in /usr/games: packagers
# set CMAKE_INSTALL_BINDIR=games.
include(GNUInstallDirs)

set(CHROMAWELL_RELEASE_DATE 2026-12-15)
set(CHROMAWELL_SCREENSHOT_URL
    "https://raw.githubusercontent.com/chromawell/chromawell/main/docs/screenshot.png"
    CACHE STRING "Where the AppStream metainfo finds the screenshot")
set(CHROMAWELL_LAUNCHER_DIR ${CMAKE_INSTALL_LIBEXECDIR}/chromawell)

configure_file(${PROJECT_SOURCE_DIR}/data/io.github.chromawell.chromawell.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/data/io.github.chromawell.chromawell.metainfo.xml @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/data/chromawell.6.in ${PROJECT_BINARY_DIR}/data/chromawell.6
               @ONLY)

install(TARGETS chromawell RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/icons/hicolor
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${PROJECT_BINARY_DIR}/data/io.github.chromawell.chromawell.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_BINARY_DIR}/data/chromawell.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The menu entry and its launcher name the installed files by their full
# paths, which are known only once the prefix is: `cmake --install --prefix`
# may choose another than the build did.
install(CODE "
    set(CHROMAWELL_SOURCE_DIR \"${PROJECT_SOURCE_DIR}\")
    set(CHROMAWELL_STAGING_DIR \"${PROJECT_BINARY_DIR}/data/menu\")
    set(CHROMAWELL_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
    set(CHROMAWELL_LAUNCHER_DIR \"${CHROMAWELL_LAUNCHER_DIR}\")
    set(CHROMAWELL_DATADIR \"${CMAKE_INSTALL_DATADIR}\")")
install(SCRIPT ${PROJECT_SOURCE_DIR}/cmake/install_menu_entry.cmake)
