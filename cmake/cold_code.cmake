# Code that runs once, or on a rare action of the player, is built for size: options and
# checks, saving and settings, ads and analytics, menus and the photo, the --trace stream. None of it is on a
# frame's path nor on a level load's, and -Os makes it about 40 % smaller. The browser build
# keeps its own optimisation, a Debug build its -O0. Included once every target exists.
if(EMSCRIPTEN)
  return()
endif()

set(SD_COLD_OPTIONS "$<$<NOT:$<CONFIG:Debug>>:-Os>")

# sd_cold(<target> <file or folder/*.cpp relative to the target's folder>...)
# A precompiled header built at -O2 does not fit an -Os file, so those files go without it.
function(sd_cold target)
  get_target_property(dir ${target} SOURCE_DIR)
  set(files "")
  foreach(pattern ${ARGN})
    file(GLOB found CONFIGURE_DEPENDS ${dir}/${pattern})
    if(NOT found)
      message(FATAL_ERROR "sd_cold: ${pattern} matches no file of ${target}")
    endif()
    list(APPEND files ${found})
  endforeach()
  set_source_files_properties(${files} TARGET_DIRECTORY ${target} PROPERTIES
    COMPILE_OPTIONS "${SD_COLD_OPTIONS}" SKIP_PRECOMPILE_HEADERS ON)
endfunction()

sd_cold(stardash *.cpp)
sd_cold(sd_core log.cpp stored_settings.cpp content_check.cpp child_process.cpp browser.cpp
        output_failures.cpp file_write.cpp paths.cpp quit_signals.cpp trace.cpp)
sd_cold(sd_input input_script.cpp input_recorder.cpp)
sd_cold(sd_ui text_table_check.cpp preferred_locales.cpp dropdown.cpp)
sd_cold(sd_services *.cpp)
sd_cold(sd_anim anim_rig_check.cpp)
sd_cold(sd_nav detour_tile_check.cpp)
sd_cold(game_ads ads/*.cpp)
sd_cold(game_capture capture/*.cpp)
sd_cold(game_data data/data_center.cpp data/data_manager.cpp)
sd_cold(game_bot bot/state_hash.cpp)
sd_cold(game_flow flow/content_rules.cpp flow/level_watch.cpp flow/game_win_capture.cpp)
sd_cold(game_ui ui/debug_ui.cpp ui/debug_corner.cpp ui/settings_ui.cpp ui/ui_fail.cpp
        ui/ui_game_win.cpp ui/photo_strip.cpp ui/game_texts_check.cpp ui/ui_begin.cpp
        ui/language.cpp)
