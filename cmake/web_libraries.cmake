# The web build's libraries, as the same targets the native build finds on the system: the
# static libraries scripts/web_deps.sh built into SD_WEB_PREFIX, header-only ones beside them.
if(NOT EXISTS "${SD_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "no web libraries in \"${SD_WEB_PREFIX}\": run scripts/web_deps.sh and pass its prefix as SD_WEB_PREFIX")
endif()
set(SD_WEB_INCLUDE "${SD_WEB_PREFIX}/include")
set(SD_WEB_LIB "${SD_WEB_PREFIX}/lib")

# sd_web_library(<target> INCLUDES <dirs> LIBS <archives> [DEFINES <defs>] [DEPS <targets>])
function(sd_web_library target)
  cmake_parse_arguments(L "" "" "INCLUDES;LIBS;DEFINES;DEPS;OPTIONS" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${target} SYSTEM INTERFACE ${L_INCLUDES})
  foreach(a ${L_LIBS})
    target_link_libraries(${target} INTERFACE "${SD_WEB_LIB}/lib${a}.a")
  endforeach()
  target_link_libraries(${target} INTERFACE ${L_DEPS})
  target_compile_definitions(${target} INTERFACE ${L_DEFINES})
  target_link_options(${target} INTERFACE ${L_OPTIONS})
endfunction()

sd_web_library(SDL2::SDL2 INCLUDES ${SD_WEB_INCLUDE}/SDL2 LIBS SDL2
  # SDL's audio back-end calls these from JavaScript. (From a file: the names begin with
  # '$', which the shell and the generator would each take for their own.)
  OPTIONS "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/web_library_funcs.json")
sd_web_library(SDL2_ttf::SDL2_ttf INCLUDES ${SD_WEB_INCLUDE}/SDL2 LIBS SDL2_ttf freetype DEPS SDL2::SDL2)
sd_web_library(SDL2_mixer::SDL2_mixer INCLUDES ${SD_WEB_INCLUDE}/SDL2 LIBS SDL2_mixer DEPS SDL2::SDL2)
sd_web_library(fmt::fmt INCLUDES ${SD_WEB_INCLUDE} DEFINES FMT_HEADER_ONLY)
sd_web_library(spdlog::spdlog INCLUDES ${SD_WEB_INCLUDE} DEPS fmt::fmt)
sd_web_library(nlohmann_json::nlohmann_json INCLUDES ${SD_WEB_INCLUDE})
sd_web_library(glm::glm INCLUDES ${SD_WEB_INCLUDE})
sd_web_library(CLI11::CLI11 INCLUDES ${SD_WEB_INCLUDE})
sd_web_library(PkgConfig::BULLET INCLUDES ${SD_WEB_INCLUDE}/bullet LIBS BulletDynamics BulletCollision LinearMath)
# GL ES 3 is WebGL 2 here; the shim folder maps libepoxy's header onto the GLES3 headers.
sd_web_library(PkgConfig::EPOXY INCLUDES ${CMAKE_SOURCE_DIR}/src/platform/web/shim
  OPTIONS -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)

add_library(recastnav INTERFACE)
target_include_directories(recastnav SYSTEM INTERFACE ${SD_WEB_INCLUDE}/recastnavigation)
target_link_libraries(recastnav INTERFACE ${SD_WEB_LIB}/libDetourCrowd.a ${SD_WEB_LIB}/libDetour.a ${SD_WEB_LIB}/libRecast.a)

set(STB_INCLUDE_DIR ${SD_WEB_INCLUDE}/stb)

# The web build's libc++ lacks <coroutine>: a stand-in header, for everything built here.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/src/platform/web/std)
