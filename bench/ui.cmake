sd_bench(ui_bench SOURCES ui_bench.cpp LIBS sd_ui sd_render sd_input sd_core)
target_link_libraries(ui_bench PRIVATE SDL2_ttf::SDL2_ttf SDL2::SDL2)
target_compile_definitions(ui_bench PRIVATE STARDASH_CONTENT_DIR="${STARDASH_CONTENT_DIR}")
