sd_bench(tween_bench SOURCES tween_bench.cpp LIBS sd_tween sd_core)
