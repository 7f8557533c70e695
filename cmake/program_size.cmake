# ctest -P script: fails when the stripped PROGRAM is larger than LIMIT bytes.
#   cmake -DPROGRAM=path -DSTRIP=strip -DLIMIT=bytes -P program_size.cmake
set(stripped "${PROGRAM}.size-check")
execute_process(COMMAND "${STRIP}" -o "${stripped}" "${PROGRAM}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "could not strip ${PROGRAM} (${rc})")
endif()
file(SIZE "${stripped}" size)
file(REMOVE "${stripped}")
message(STATUS "stripped ${PROGRAM}: ${size} bytes, limit ${LIMIT}")
if(size GREATER LIMIT)
  message(FATAL_ERROR "the stripped program is ${size} bytes, over its limit of ${LIMIT}: "
                      "build cold code for size (cmake/cold_code.cmake) or find what grew "
                      "(nm --size-sort -C -S)")
endif()
