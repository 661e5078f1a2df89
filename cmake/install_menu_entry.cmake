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

installed_path(CHROMAWELL_INSTALLED_BINARY "${CHROMAWELL_BINDIR}/chromawell")
installed_path(CHROMAWELL_MENU_LAUNCHER "${CHROMAWELL_LAUNCHER_DIR}/chromawell-menu")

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
