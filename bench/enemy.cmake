# 60 guards chasing the runner on art level 1, beside raw DetourCrowd moving the same agents.
sd_bench(enemy_bench SOURCES enemy_bench.cpp LIBS sd_game)
target_link_libraries(enemy_bench PRIVATE sd_platform recastnav)
target_compile_definitions(enemy_bench PRIVATE STARDASH_CONTENT_DIR="${STARDASH_CONTENT_DIR}")
