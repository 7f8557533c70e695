// The publisher's account file, "ad_account.json" in the data folder.
#include "ads/ad_account.h"
#include "fuzz_target.h"

namespace {
bool Run(const uint8_t* data, size_t size) {
  sd::Result<AdAccount> read =
      ParseAdAccount(std::string(reinterpret_cast<const char*>(data), size), "ad_account.json");
  return read.ok();
}
[[maybe_unused]] const bool kTarget = sd::fuzz::Register({"ad_account", {}, Run});
}  // namespace
