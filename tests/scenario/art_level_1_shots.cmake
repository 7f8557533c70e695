# Plays the scripted run of art level 1 headless, drawn, and keeps a screenshot every 20
# frames (OUT/frame_*.png): the shield, the jump, the disguise, the ride and the glide can
# be looked at there. Checks that the log is clean and that every step shows in the trace.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(
  COMMAND ${STARDASH} --headless --mute --content ${CONTENT} --data-dir ${OUT}/data --scene PlayScene
          --fixed-dt 0.025 --frames 1000 --input ${SCRIPT} --log-file ${OUT}/log.txt --trace ${OUT}/trace.jsonl
          --screenshot-every 20 --screenshot-dir ${OUT}
  RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "stardash exited with ${code}")
endif()
file(READ ${OUT}/log.txt log)
if(log MATCHES "\\[error\\]")
  message(FATAL_ERROR "error lines in the log:\n${log}")
endif()
file(READ ${OUT}/trace.jsonl trace)
set(at 0)
foreach(event runner_shield runner_jump runner_land runner_disguise runner_ride runner_ride_end runner_glide
        runner_glide_end runner_finish)
  string(FIND "${trace}" "\"event\":\"${event}\"" found)
  if(found LESS at)
    message(FATAL_ERROR "trace lacks, or has out of order: ${event}")
  endif()
  set(at ${found})
endforeach()
file(GLOB shots ${OUT}/frame_*.png)
list(LENGTH shots count)
if(NOT count EQUAL 50)
  message(FATAL_ERROR "expected 50 screenshots, found ${count}")
endif()
