# Runs stardash headless on PlayScene at art level ART (0-based in the trace; --art-level
# counts from 1, as players do) and checks its log and trace.
math(EXPR n "${ART} + 1")
set(dir ${OUT}/art_${ART})
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir})
execute_process(
  COMMAND ${STARDASH} --headless --mute --content ${CONTENT} --data-dir ${dir}/data --scene PlayScene
          --art-level ${n} --fixed-dt 0.025 --frames 40 --log-file ${dir}/log.txt --trace ${dir}/trace.jsonl
          --screenshot ${dir}/marker_over_level.png
  RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "stardash exited with ${code}")
endif()
file(READ ${dir}/log.txt log)
if(log MATCHES "\\[error\\]")
  message(FATAL_ERROR "error lines in the log:\n${log}")
endif()
if(NOT EXISTS ${dir}/marker_over_level.png)
  message(FATAL_ERROR "no screenshot")
endif()
# The level start in order: the state switch, the marker screen, then the art level.
file(READ ${dir}/trace.jsonl trace)
set(order
  "\"event\":\"state_switch\",\"from\":\"\",\"to\":\"GameStart\""
  "\"event\":\"screen_show\",\"screen\":\"UIMasico\""
  "\"event\":\"level_load\",\"artLevel\":${ART},\"template\":\"GameLv/NewGameLv_${n}\"")
set(at 0)
foreach(line ${order})
  string(FIND "${trace}" "${line}" found)
  if(found LESS at)
    message(FATAL_ERROR "trace lacks, or has out of order: ${line}\n${trace}")
  endif()
  set(at ${found})
endforeach()
