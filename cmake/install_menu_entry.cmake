# SPDX-FileCopyrightText: 2026 The chromawell developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Run by `cmake --install`: writes the menu entry and its launcher for the
# prefix of this installation and installs them.

# A path under the prefix, unless the directory was given in full.
function(installed_path variable path)
    if(IS_ABSOLUTE "${path}")
        set(${variable} "${path}" PARENT_SCOPE)
    else()
        set(${variable} "${CMAKE_INSTALL_PREFIX}/${path}" PARENT_SCOPE)
    endif()
endfunction()

# The launcher as the program of an Exec line: always quoted, so that a
# prefix may hold spaces, with the characters a quoted argument reserves
# escaped by a backslash, itself escaped once more for the value's own
# escapes (an installed path never holds a backslash: CMake turns it into a
# slash). A percent sign is doubled: alone it starts a field code.
function(desktop_exec_program variable path)
    set(escaped "${path}")
    foreach(reserved "\"" "`" "$")
        string(REPLACE "${reserved}" "\\\\${reserved}" escaped "${escaped}")
    endforeach()
    string(REPLACE "%" "%%" escaped "${escaped}")
    set(${variable} "\"${escaped}\"" PARENT_SCOPE)
endfunction()

# A path as one word of the launcher's shell script: single-quoted, each
# single quote in it closed, escaped and opened again.
function(shell_word variable path)
    string(REPLACE "'" "'\\''" quoted "${path}")
    set(${variable} "'${quoted}'" PARENT_SCOPE)
endfunction()

installed_path(installed_binary "${CHROMAWELL_BINDIR}/chromawell")
installed_path(menu_launcher "${CHROMAWELL_LAUNCHER_DIR}/chromawell-menu")
shell_word(CHROMAWELL_INSTALLED_BINARY "${installed_binary}")
desktop_exec_program(CHROMAWELL_MENU_LAUNCHER "${menu_launcher}")

configure_file("${CHROMAWELL_SOURCE_DIR}/data/chromawell-menu.in"
               "${CHROMAWELL_STAGING_DIR}/chromawell-menu" @ONLY)
configure_file("${CHROMAWELL_SOURCE_DIR}/data/chromawell.desktop.in"
               "${CHROMAWELL_STAGING_DIR}/chromawell.desktop" @ONLY)

installed_path(launcher_dir "${CHROMAWELL_LAUNCHER_DIR}")
installed_path(applications_dir "${CHROMAWELL_DATADIR}/applications")
file(INSTALL "${CHROMAWELL_STAGING_DIR}/chromawell-menu" DESTINATION "${launcher_dir}"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                      WORLD_EXECUTE)
file(INSTALL "${CHROMAWELL_STAGING_DIR}/chromawell.desktop" DESTINATION "${applications_dir}")
