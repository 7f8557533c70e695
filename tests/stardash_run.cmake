# Helpers of the scripts that run the stardash program (cmake -P) and check what it left.

# Runs ${STARDASH} with the arguments after `dir`, its log written to dir/log.txt, and fails
# unless it exits with 0 and its log has no error line.
function(stardash_run_cleanly dir)
  execute_process(COMMAND ${STARDASH} ${ARGN} --log-file ${dir}/log.txt RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "stardash exited with ${code}")
  endif()
  file(READ ${dir}/log.txt log)
  if(log MATCHES "\\[error\\]")
    message(FATAL_ERROR "error lines in the log:\n${log}")
  endif()
endfunction()

# Fails unless every piece after `file` stands in that file, in the order given.
function(expect_in_order file)
  file(READ ${file} text)
  set(at 0)
  foreach(piece ${ARGN})
    string(FIND "${text}" "${piece}" found)
    if(found LESS at)
      message(FATAL_ERROR "${file} lacks, or has out of order: ${piece}")
    endif()
    set(at ${found})
  endforeach()
endfunction()
