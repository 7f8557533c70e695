# Runs stardash headless on PlayScene at art level ART (0-based in the trace; --art-level
# counts from 1, as players do) and checks its log and trace.
include(${CMAKE_CURRENT_LIST_DIR}/../stardash_run.cmake)
math(EXPR n "${ART} + 1")
set(dir ${OUT}/art_${ART})
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir})
stardash_run_cleanly(${dir} --headless --mute --content ${CONTENT} --data-dir ${dir}/data --scene PlayScene
                     --art-level ${n} --fixed-dt 0.025 --frames 40 --trace ${dir}/trace.jsonl
                     --screenshot ${dir}/marker_over_level.png)
if(NOT EXISTS ${dir}/marker_over_level.png)
  message(FATAL_ERROR "no screenshot")
endif()
# The level start in order: the state switch, the marker screen, then the art level.
expect_in_order(${dir}/trace.jsonl
  "\"event\":\"state_switch\",\"from\":\"\",\"to\":\"GameStart\""
  "\"event\":\"screen_show\",\"screen\":\"UIMasico\""
  "\"event\":\"level_load\",\"artLevel\":${ART},\"template\":\"GameLv/NewGameLv_${n}\"")
