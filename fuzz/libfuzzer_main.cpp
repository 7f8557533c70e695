// The libFuzzer entry of a program that links exactly one target.
#include "fuzz_target.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  sd::fuzz::Setup();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sd::fuzz::Targets().front().run(data, size);
  return 0;
}
