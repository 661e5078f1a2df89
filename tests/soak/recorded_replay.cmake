# SPDX-FileCopyrightText: 2026 The chromawell developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Plays one seed with the soak, recording it, then replays the recording in
# each game given, headless, which checks every frame's state against the
# recorded one: the soak's games must replay exactly in the real frame loop,
# whichever compiler built it.
# Called as cmake -DSOAK=<driver> -DGAMES=<chromawell>[;<chromawell>...] -DSEED=<seed>
#                 -DFRAMES=<frames> -DRECORDING=<file> -P recorded_replay.cmake
execute_process(COMMAND ${SOAK} ${SEED} ${FRAMES} 0 ${RECORDING}
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE report)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the soak of seed ${SEED} failed:\n${report}")
endif()
string(REGEX MATCH "digest [0-9a-f]+" digest "${report}")
foreach(game ${GAMES})
    execute_process(COMMAND ${game} --replay ${RECORDING} --headless
                    RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE replayed)
    string(REGEX MATCH "chromawell: [^\n]*" problem "${replayed}")
    if(NOT result EQUAL 0 OR problem)
        message(FATAL_ERROR
                "the recording of seed ${SEED} did not replay in ${game} (status ${result}): ${problem}")
    endif()
endforeach()
file(SIZE ${RECORDING} bytes)
string(JOIN ", " games ${GAMES})
message(STATUS "seed ${SEED}: ${FRAMES} frames, ${digest}, recorded in ${bytes} bytes, "
               "replayed exactly by ${games}")
