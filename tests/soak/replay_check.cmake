# SPDX-FileCopyrightText: 2026 The chromawell developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Plays one seed twice, each run in a process of its own, and fails unless
# both end with the same digest: a seed and a frame count must replay a game
# exactly, or a soak failure could not be looked into.
# Called as cmake -DSOAK=<driver> -DSEED=<seed> -DFRAMES=<frames> -P replay_check.cmake
foreach(run first second)
    execute_process(COMMAND ${SOAK} ${SEED} ${FRAMES}
                    RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE report)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "the ${run} run of seed ${SEED} failed:\n${report}")
    endif()
    string(REGEX MATCH "digest [0-9a-f]+" ${run} "${report}")
    if(NOT ${run})
        message(FATAL_ERROR "the ${run} run of seed ${SEED} gave no digest:\n${report}")
    endif()
endforeach()
if(NOT first STREQUAL second)
    message(FATAL_ERROR "seed ${SEED} played differently the second time: ${first}, then ${second}")
endif()
message(STATUS "seed ${SEED} replayed exactly over ${FRAMES} frames: ${first}")
