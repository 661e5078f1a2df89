# SPDX-FileCopyrightText: 2026 The chromawell developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds a program of answers for the browser with emscripten, runs it in
# node and fails unless it answers as the desktop's, line for line.
# Called as cmake -DDESKTOP=<the desktop's program> -DANSWERS=<its source>
#                 -DWEB_SOURCES=<the game's sources it takes, comma-separated>
#                 -DEMXX=<em++> -DNODE=<node> -DSOURCE=<project root>
#                 -DWORK=<a folder to build in> -P same_answers.cmake
# The browser's side is compiled as the page's game is, with the platform's
# own SDL.h first, and linked with the page's library.
if(NOT EXISTS "${EMXX}" OR NOT EXISTS "${NODE}")
    message(FATAL_ERROR "em++ (${EMXX}) or node (${NODE}) is missing: "
                        "scripts/install-deps.sh installs them")
endif()
execute_process(COMMAND ${DESKTOP} RESULT_VARIABLE result OUTPUT_VARIABLE desktop)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the desktop's answers failed (${result})")
endif()

# emcc's optimizer needs the JavaScript modules Debian keeps there.
set(ENV{NODE_PATH} /usr/share/nodejs)
file(MAKE_DIRECTORY ${WORK})
string(REPLACE "," ";" sources "${WEB_SOURCES}")
list(TRANSFORM sources PREPEND ${SOURCE}/)
get_filename_component(name ${ANSWERS} NAME_WE)
# With the page's vector and bulk-memory instructions, so that the answers
# come from the loops the page runs.
execute_process(
    COMMAND ${EMXX} -std=c++17 -O2 -msimd128 -mbulk-memory -Wall -Wextra -Werror
            -I${SOURCE}/src/platform/web/include
            -I${SOURCE}/src ${ANSWERS} ${sources}
            --js-library ${SOURCE}/src/platform/web/page_library.js
            -sWASM_ASYNC_COMPILATION=0 -o ${WORK}/${name}.js
    RESULT_VARIABLE result ERROR_VARIABLE report)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the browser's answers did not build:\n${report}")
endif()
execute_process(COMMAND ${NODE} ${WORK}/${name}.js
                RESULT_VARIABLE result OUTPUT_VARIABLE browser ERROR_VARIABLE report)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the browser's answers failed (${result}):\n${report}")
endif()

if(NOT browser STREQUAL desktop)
    file(WRITE ${WORK}/desktop.txt "${desktop}")
    file(WRITE ${WORK}/browser.txt "${browser}")
    execute_process(COMMAND diff ${WORK}/desktop.txt ${WORK}/browser.txt OUTPUT_VARIABLE difference)
    message(FATAL_ERROR "the browser answers otherwise than the desktop "
                        "(< desktop, > browser):\n${difference}")
endif()
message(STATUS "the browser answers as the desktop does:\n${desktop}")
