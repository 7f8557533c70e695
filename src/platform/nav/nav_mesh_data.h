#pragma once
// A baked navigation mesh: the walkable surface of one level. tools/navbake writes it beside
// the level's template; content names it by that path, as templates are named.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/reflection.h"

namespace sd {

// Cheap to copy; the bytes are shared and never change once made.
struct NavMeshData {
  static constexpr const char* kExtension = ".navmesh";

  // "GameLv/NewGameLv_1" reads <content>/resources/GameLv/NewGameLv_1.navmesh.
  std::string path;
  // Bytes held in memory (fresh from the baker, or in tests); used instead of the file when set.
  std::shared_ptr<const std::vector<uint8_t>> bytes;

  explicit operator bool() const { return !path.empty() || bytes; }
  // Where the file of `path` lives, or "" when the path could leave the content folder.
  std::string FilePath() const;
  // The asset's bytes, checked; nullptr with `why` when missing, damaged or of another version.
  std::shared_ptr<const std::vector<uint8_t>> Load(std::string* why) const;
};

// The file form: a small header (magic, version, payload size, checksum) and Detour's tile data.
namespace navmesh_file {
std::vector<uint8_t> Wrap(const uint8_t* payload, size_t size);
// Checks the header; on success `payload` points into `file`.
bool Unwrap(const std::vector<uint8_t>& file, const uint8_t*& payload, size_t& size, std::string* why);
// Writes through a temporary file and a rename, so that a reader never sees half a file.
bool Write(const std::string& file, const std::vector<uint8_t>& bytes, std::string* why);
}  // namespace navmesh_file

// Written in content as the asset's path (or null for none).
template <>
struct FieldCodec<NavMeshData> {
  static bool Read(NavMeshData& out, const Json& v, ReadContext& ctx);
  static void Copy(NavMeshData& d, const NavMeshData& s, const CloneMap&) { d = s; }
};

}  // namespace sd
