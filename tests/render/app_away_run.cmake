# Runs stardash headless with a script that minimises it and sends it to the background,
# then checks from its trace that no frame ran while it was away and nothing jumped.
include(${CMAKE_CURRENT_LIST_DIR}/../stardash_run.cmake)
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
string(TIMESTAMP start "%s")
stardash_run_cleanly(${OUT} --headless --content ${CONTENT} --scene RenderTest --data-dir ${OUT}/data
                     --fixed-dt 0.025 --frames 20 --input ${SCRIPT} --trace ${OUT}/trace.jsonl
                     --screenshot ${OUT}/last.png)
string(TIMESTAMP stop "%s")
if(NOT EXISTS ${OUT}/last.png)
  message(FATAL_ERROR "no screenshot after the last frame")
endif()
file(STRINGS ${OUT}/trace.jsonl lines REGEX "\"event\":\"app_")
# Each stay away leaves and comes back in the frame that read the event, at the same game time
# (the sums of float steps of 0.025 s, as the trace prints them).
set(want
  "{\"frame\":5,\"t\":0.12500000186264515,\"event\":\"app_background\"}"
  "{\"frame\":5,\"t\":0.12500000186264515,\"event\":\"app_foreground\"}"
  "{\"frame\":10,\"t\":0.2500000037252903,\"event\":\"app_background\"}"
  "{\"frame\":10,\"t\":0.2500000037252903,\"event\":\"app_foreground\"}")
if(NOT lines STREQUAL want)
  message(FATAL_ERROR "app events in the trace:\n${lines}\nwanted:\n${want}")
endif()
math(EXPR wall "${stop} - ${start}")
if(wall LESS 1)
  message(FATAL_ERROR "the run took ${wall} s: it cannot have stayed away for 0.8 s")
endif()
