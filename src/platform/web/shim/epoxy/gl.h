#pragma once
// The web build's stand-in for libepoxy: WebGL 2 is GL ES 3.0, whose functions emscripten
// links directly, so the GLES3 headers are all the engine needs.
#include <GLES3/gl3.h>
