sd_bench(anim_bench SOURCES anim_bench.cpp LIBS sd_anim sd_core)
target_compile_definitions(anim_bench PRIVATE STARDASH_CONTENT_DIR="${STARDASH_CONTENT_DIR}")
