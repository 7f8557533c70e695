# The whole game's frame (simulated, and drawn at 720 x 1280) and level load on the shipped
# content, beside raw DetourCrowd + Bullet doing the same work; bench/system.sh runs them all.
sd_bench(system_bench SOURCES system_bench.cpp LIBS sd_game)
target_link_libraries(system_bench PRIVATE sd_platform recastnav PkgConfig::BULLET PkgConfig::EPOXY)
target_compile_definitions(system_bench PRIVATE STARDASH_CONTENT_DIR="${STARDASH_CONTENT_DIR}")
add_dependencies(system_bench navmeshes)
