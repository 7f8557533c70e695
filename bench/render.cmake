sd_bench(render_bench SOURCES render_bench.cpp LIBS sd_render sd_input sd_core)
target_link_libraries(render_bench PRIVATE SDL2::SDL2 PkgConfig::EPOXY)
