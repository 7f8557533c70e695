#pragma once
// A baked navigation mesh: the walkable surface of one level. tools/navbake writes it beside
// the level's template; content names it by that path, as templates are named.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/reflection.h"
#include "platform/core/result.h"

namespace sd {

// Cheap to copy; the bytes are shared and never change once made.
struct NavMeshData {
  static constexpr const char* kExtension = ".navmesh";

  // "Levels/Level_1" reads <content>/resources/Levels/Level_1.navmesh.
  std::string path;
  // Bytes held in memory (fresh from the baker, or in tests); used instead of the file when set.
  std::shared_ptr<const std::vector<uint8_t>> bytes;

  explicit operator bool() const { return !path.empty() || bytes; }
  // Where the file of `path` lives, or "" when the path could leave the content folder.
  std::string FilePath() const;
  // The asset's bytes, checked; an error when missing, damaged or of another version.
  Result<std::shared_ptr<const std::vector<uint8_t>>> Load() const;
};

// The file form: a small header (magic, version, payload size, checksum) and Detour's tile data.
namespace navmesh_file {
std::vector<uint8_t> Wrap(const uint8_t* payload, size_t size);
// Detour's tile data inside a file's bytes; it points into them and lives as long as they do.
struct Payload {
  const uint8_t* data = nullptr;
  size_t size = 0;
};
// Checks the header.
Result<Payload> Unwrap(const std::vector<uint8_t>& file);
// Writes through a temporary file and a rename, so that a reader never sees half a file.
Status Write(const std::string& file, const std::vector<uint8_t>& bytes);
}  // namespace navmesh_file

// Written in content as the asset's path (or null for none).
template <>
struct FieldCodec<NavMeshData> {
  static bool Read(NavMeshData& out, const Json& v, ReadContext& ctx);
  static void Copy(NavMeshData& d, const NavMeshData& s, const CloneMap&) { d = s; }
};

}  // namespace sd
