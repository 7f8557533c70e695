#pragma once
// What the machine under a test lacks. The web build's suites run in node: one process (no
// fork, no child programs), its file system has no sockets or FIFOs, and Engine::Run hands
// the frames to the event loop and does not come back.
#include <gtest/gtest.h>

#ifdef __EMSCRIPTEN__
#define SD_SKIP_WITHOUT_PROCESSES() GTEST_SKIP() << "no child processes under node"
#define SD_SKIP_WITHOUT_SPECIAL_FILES() GTEST_SKIP() << "no sockets or FIFOs under node"
#define SD_SKIP_WITHOUT_BLOCKING_RUN() GTEST_SKIP() << "Engine::Run does not come back in the web build"
#else
#define SD_SKIP_WITHOUT_PROCESSES() static_cast<void>(0)
#define SD_SKIP_WITHOUT_SPECIAL_FILES() static_cast<void>(0)
#define SD_SKIP_WITHOUT_BLOCKING_RUN() static_cast<void>(0)
#endif
