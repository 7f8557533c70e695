// Baked navigation meshes, added as a level start adds them, then one query on the mesh.
// The file's checksum refuses nearly every mutation, so each input is also tried with its
// payload wrapped in a correct header: that reaches the tile data behind it.
#include <memory>
#include <vector>

#include "fuzz_target.h"
#include "platform/nav/nav_mesh_data.h"
#include "platform/nav/nav_system.h"

namespace {
constexpr size_t kHeaderSize = 16;

bool Add(sd::NavSystem& nav, std::vector<uint8_t> bytes) {
  sd::NavMeshData data;
  data.bytes = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
  if (!nav.AddData(data)) return false;
  sd::Vector3 out;
  (void)nav.SamplePosition({0, 0, 0}, 50, out);
  return true;
}

bool Run(const uint8_t* data, size_t size) {
  static sd::NavSystem nav;
  const bool asIs = Add(nav, std::vector<uint8_t>(data, data + size));
  if (size > kHeaderSize) Add(nav, sd::navmesh_file::Wrap(data + kHeaderSize, size - kHeaderSize));
  nav.RemoveAllData();
  return asIs;
}
[[maybe_unused]] const bool kTarget = sd::fuzz::Register({"navmesh", {{"resources", ".navmesh", true}}, Run});
}  // namespace
