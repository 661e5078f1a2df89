# SPDX-FileCopyrightText: 2026 The chromawell developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The game as a web page, built by emscripten (scripts/build-web.sh): the
# same game library, the browser's platform (src/platform/web), and the page
# assembled in build/web: index.html, the page's scripts and manifest,
# chromawell.js, chromawell.wasm and the icons. scripts/build-web.sh then
# writes the service worker in.

set(CHROMAWELL_PAGE_DIR ${PROJECT_SOURCE_DIR}/build/web CACHE PATH "Where the page is assembled")

add_library(chromawell_game STATIC ${CHROMAWELL_GAME_SOURCES})
# The platform's SDL.h comes before the browser's own, which it includes.
target_include_directories(chromawell_game PUBLIC ${PROJECT_SOURCE_DIR}/src/platform/web/include
                                                  ${PROJECT_SOURCE_DIR}/src)
target_compile_definitions(chromawell_game PUBLIC CHROMAWELL_VERSION="${PROJECT_VERSION}")
target_compile_options(chromawell_game PRIVATE ${CHROMAWELL_WARNINGS})
# WebAssembly's vectors (which the browsers that run the page have) take
# four pixels a step where the frame is narrowed, filled and compared, and
# its bulk memory instructions copy and clear in place of the C library's
# loops and of the runtime's JavaScript for large copies.
# Linked as one, the compiler inlines the frame's painting across files as
# the desktop's does within them: a little faster and 11 KB smaller
# compressed.
target_compile_options(chromawell_game PUBLIC -msimd128 -mbulk-memory -flto)
target_link_options(chromawell_game PUBLIC -msimd128 -mbulk-memory -flto)
# The area weighting's 128-bit lanes, written in SSE2's intrinsics, which
# emscripten carries onto WebAssembly's vectors: a phone's canvas of 1170
# pixels is mixed at every frame where the glow changes, and in plain
# arithmetic that took half the frame's slot. The frame's colours are
# widened for the mixing in the same lanes, eight pixels at a time where
# plain arithmetic takes one.
set_source_files_properties(${PROJECT_SOURCE_DIR}/src/render/area_blend.cpp
                            ${PROJECT_SOURCE_DIR}/src/render/channel_widening.cpp
                            PROPERTIES COMPILE_OPTIONS -msse2)

add_executable(chromawell src/shell/main.cpp)
target_compile_options(chromawell PRIVATE ${CHROMAWELL_WARNINGS})
target_link_libraries(chromawell PRIVATE chromawell_game)
# ASYNCIFY lets the frame loop stay the game's own: SDL_Delay (and the
# re-binding's wait) hand the page its turn and the loop carries on after.
# It costs size, not time: before the vector and link-time flags above,
# 447 KB of WebAssembly where 269 KB would do (143 KB and 104 KB
# compressed), and a fast replay's frames no slower than within the runs'
# own spread. A frame callback driven by the page would save
# the size but turn the loop, the re-binding's wait and the replays' pacing
# inside out, a second shape of the game for the browser alone. Built at -O3
# (Release): -Os saves 15 KB compressed and plays no faster.
# The key file lives in IndexedDB, which the page mounts before the game
# starts; the runtime exits with the game, so that its exit handlers stop
# the sound and the page hears how it ended.
target_link_options(chromawell PRIVATE
    -sASYNCIFY
    "-sASYNCIFY_IMPORTS=['chromawellTakeTurn']"
    -sALLOW_MEMORY_GROWTH=1
    -sEXIT_RUNTIME=1
    -sENVIRONMENT=web
    -lidbfs.js
    "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','addRunDependency','removeRunDependency','allocateUTF8']"
    --js-library ${PROJECT_SOURCE_DIR}/src/platform/web/page_library.js)
set_target_properties(chromawell PROPERTIES LINK_DEPENDS
                      ${PROJECT_SOURCE_DIR}/src/platform/web/page_library.js)

file(GLOB CHROMAWELL_PAGE_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/*.html
     ${PROJECT_SOURCE_DIR}/web/*.js ${PROJECT_SOURCE_DIR}/web/*.json)
# Copied at every build, whether or not the game was linked again.
add_custom_target(chromawell_page ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CHROMAWELL_PAGE_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different
            $<TARGET_FILE_DIR:chromawell>/chromawell.js
            $<TARGET_FILE_DIR:chromawell>/chromawell.wasm
            ${CHROMAWELL_PAGE_FILES}
            ${CHROMAWELL_PAGE_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different
            ${PROJECT_SOURCE_DIR}/data/icons/hicolor/64x64/apps/chromawell.png
            ${CHROMAWELL_PAGE_DIR}/icon.png
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/data/icons/page
            ${CHROMAWELL_PAGE_DIR}/icons
    DEPENDS chromawell
    VERBATIM)
