# Plays the scripted run of art level 1 headless, drawn, and keeps a screenshot every 20
# frames (OUT/frame_*.png): the shield, the jump, the disguise, the ride and the glide can
# be looked at there. Checks that the log is clean and that every step shows in the trace.
include(${CMAKE_CURRENT_LIST_DIR}/../stardash_run.cmake)
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
stardash_run_cleanly(${OUT} --headless --mute --content ${CONTENT} --data-dir ${OUT}/data --scene PlayScene
                     --fixed-dt 0.025 --frames 1000 --input ${SCRIPT} --trace ${OUT}/trace.jsonl
                     --screenshot-every 20 --screenshot-dir ${OUT})
set(steps)
foreach(event runner_shield runner_jump runner_land runner_disguise runner_ride runner_ride_end runner_glide
        runner_glide_end runner_finish)
  list(APPEND steps "\"event\":\"${event}\"")
endforeach()
expect_in_order(${OUT}/trace.jsonl ${steps})
file(GLOB shots ${OUT}/frame_*.png)
list(LENGTH shots count)
if(NOT count EQUAL 50)
  message(FATAL_ERROR "expected 50 screenshots, found ${count}")
endif()
