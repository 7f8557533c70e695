# Start-up and peak memory beside a bare SDL2 + GL ES 3 window: bench/startup.sh runs both.
add_executable(bare_window startup/bare_window.cpp)
target_link_libraries(bare_window PRIVATE SDL2::SDL2 PkgConfig::EPOXY)
