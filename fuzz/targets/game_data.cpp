// The configuration file "game_data", read member by member as the game reads it.
#include "data/game_data.h"

#include "data/data_manager.h"
#include "fuzz_target.h"

namespace {
bool Run(const uint8_t* data, size_t size) {
  GameData gd;
  RecordReadResult r = DataManager::GetInstance().ReadObjectText(std::string(reinterpret_cast<const char*>(data), size),
                                                                 "game_data", gd);
  gd.Init();
  (void)gd.GetLevelData(1);
  return r.ok && r.errors.empty();
}
[[maybe_unused]] const bool kTarget = sd::fuzz::Register({"game_data", {{"resources", "game_data.json"}}, Run});
}  // namespace
