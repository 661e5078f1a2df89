# SPDX-FileCopyrightText: 2026 The chromawell developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the platform answers for the browser with emscripten, runs them in
# node and fails unless they are the desktop's, line for line.
# Called as cmake -DDESKTOP=<the desktop's program> -DEMXX=<em++> -DNODE=<node>
#                 -DSOURCE=<project root> -DWORK=<a folder to build in> -P same_answers.cmake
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
execute_process(
    COMMAND ${EMXX} -std=c++17 -O2 -Wall -Wextra -Werror -I${SOURCE}/src
            ${SOURCE}/tests/platform/platform_answers.cpp
            ${SOURCE}/src/platform/web/random_draws.cpp
            ${SOURCE}/src/platform/web/recorded_keys.cpp
            ${SOURCE}/src/platform/additive_feedback_rand.cpp
            -sWASM_ASYNC_COMPILATION=0 -o ${WORK}/platform_answers.js
    RESULT_VARIABLE result ERROR_VARIABLE report)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the browser's answers did not build:\n${report}")
endif()
execute_process(COMMAND ${NODE} ${WORK}/platform_answers.js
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
