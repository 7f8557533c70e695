# The web build: Debian's emscripten, with the libraries scripts/web_deps.sh built for it.
# SD_WEB_PREFIX (cache or environment) is the folder web_deps.sh printed.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

if(NOT SD_WEB_PREFIX AND DEFINED ENV{SD_WEB_PREFIX})
  set(SD_WEB_PREFIX "$ENV{SD_WEB_PREFIX}")
endif()
set(SD_WEB_PREFIX "${SD_WEB_PREFIX}" CACHE PATH "The web libraries' prefix (scripts/web_deps.sh)")
# Our own libraries come before the sysroot's: its SDL2 config asks for a port that cannot be
# downloaded here. Under emcmake CMAKE_PREFIX_PATH is not searched, the find root is.
list(PREPEND CMAKE_FIND_ROOT_PATH "${SD_WEB_PREFIX}")

# Generated programs need this under the machine's node, which has its own fetch.
set(CMAKE_CROSSCOMPILING_EMULATOR "/usr/bin/node;--no-experimental-fetch" CACHE STRING "" FORCE)

# CMake knows no whole-archive linking for emscripten; wasm-ld takes GNU ld's flags.
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

# The command-line and JSON readers catch exceptions. Coroutines come from
# std::experimental here (src/platform/web/std/coroutine), which the compiler warns about.
# Its libc++ also brings <vector> in with fewer headers than GCC's, where the engine relies on it.
set(CMAKE_CXX_FLAGS_INIT "-fexceptions -Wno-deprecated-experimental-coroutine -include vector")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions -sALLOW_MEMORY_GROWTH=1")
