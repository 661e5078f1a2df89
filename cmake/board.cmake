# SPDX-FileCopyrightText: 2026 The chromawell developers
# SPDX-License-Identifier: GPL-3.0-or-later

# chromawell-board: a board of best games that replays every recording sent
# to it with the game's own library. Its HTTP server (cpp-httplib), JSON
# (nlohmann-json) and databases (SQLite, and libpq for PostgreSQL) come from
# Debian's archive.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
find_package(nlohmann_json 3 REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(PostgreSQL REQUIRED)
find_package(Threads REQUIRED)
find_package(OpenSSL REQUIRED)

file(GLOB CHROMAWELL_BOARD_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/board/*.cpp)
list(REMOVE_ITEM CHROMAWELL_BOARD_SOURCES ${PROJECT_SOURCE_DIR}/src/board/main.cpp)

# The board's code over a game library; the test tree makes a sanitized twin.
function(chromawell_board_library name game_library)
    add_library(${name} STATIC ${CHROMAWELL_BOARD_SOURCES})
    target_compile_options(${name} PRIVATE ${CHROMAWELL_WARNINGS})
    target_link_libraries(${name} PUBLIC ${game_library} PkgConfig::HTTPLIB
                                         nlohmann_json::nlohmann_json SQLite::SQLite3
                                         PostgreSQL::PostgreSQL
                                         OpenSSL::Crypto Threads::Threads)
endfunction()

chromawell_board_library(chromawell_board chromawell_game)
add_executable(chromawell-board ${PROJECT_SOURCE_DIR}/src/board/main.cpp)
target_compile_options(chromawell-board PRIVATE ${CHROMAWELL_WARNINGS})
target_link_libraries(chromawell-board PRIVATE chromawell_board)

# Installed beside the game, with its manual page; the page it serves is
# built apart (scripts/build-web.sh) and named with --web.
configure_file(${PROJECT_SOURCE_DIR}/data/chromawell-board.1.in
               ${PROJECT_BINARY_DIR}/data/chromawell-board.1 @ONLY)
install(TARGETS chromawell-board RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_BINARY_DIR}/data/chromawell-board.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
