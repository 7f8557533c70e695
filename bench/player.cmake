# The runner's frame beside the same engine work driven directly (mover, animators, camera).
sd_bench(player_bench SOURCES player_bench.cpp LIBS sd_game)
target_link_libraries(player_bench PRIVATE sd_platform)
target_compile_definitions(player_bench PRIVATE STARDASH_CONTENT_DIR="${STARDASH_CONTENT_DIR}")
