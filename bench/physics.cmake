# Physics and navigation, each beside the raw library doing the same work in the same run.
sd_bench(physics_bench SOURCES physics_bench.cpp LIBS sd_physics sd_core)
target_link_libraries(physics_bench PRIVATE PkgConfig::BULLET)
sd_bench(nav_bench SOURCES nav_bench.cpp LIBS sd_nav sd_core)
target_link_libraries(nav_bench PRIVATE recastnav)
