/*
 * Loads, checks and writes baked navigation meshes, and reads their path from content. Wrap puts a
 * header before Detour's tile data and Unwrap verifies it again; Load runs that check on bytes
 * from memory and from disk alike. Reading a content field checks the path alone, so a missing or
 * damaged file first shows up in Load.
 */
#include "platform/nav/nav_mesh_data.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/core/json_text.h"
#include "platform/core/resources.h"

namespace sd {

namespace {

constexpr char kMagic[4] = {'S', 'D', 'N', 'M'};
constexpr uint32_t kVersion = 1;

// Four 4-byte members without padding, 16 bytes in all. It is copied to and from the file as raw
// memory, so changing a member changes the file form and calls for a new kVersion.
struct Header {
  char magic[4];
  uint32_t version;
  uint32_t size;
  uint32_t checksum;
};

// The 32-bit FNV-1a hash; the multiplication wraps on purpose. It finds accidental damage, not
// deliberate changes.
uint32_t Fnv1a(const uint8_t* p, size_t n) {
  uint32_t h = 2166136261u;
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 16777619u;
  return h;
}

}  // namespace

std::string NavMeshData::FilePath() const {
  auto full = Resources::BuiltContentPath("resources/" + path + kExtension);
  return full ? *full : std::string();
}

Result<std::shared_ptr<const std::vector<uint8_t>>> NavMeshData::Load() const {
  using Loaded = Result<std::shared_ptr<const std::vector<uint8_t>>>;
  auto fail = [](std::string m) { return Loaded::Fail(std::move(m)); };
  // Bytes in memory win over the path, which then serves only to name the mesh in an error.
  std::shared_ptr<const std::vector<uint8_t>> data = bytes;
  if (!data) {
    if (path.empty()) return fail("no navigation mesh set");
    std::string file = FilePath();
    if (file.empty()) return fail("\"" + path + "\" is not a path inside the content folder");
    TextFile f = ReadTextFile(file);
    if (f.missing) return fail(file + ": not found (is the level baked? the build runs tools/navbake)");
    if (!f.ok()) return fail(f.error);
    data = std::make_shared<std::vector<uint8_t>>(f.text.begin(), f.text.end());
  }
  // The unwrapped payload is dropped here: callers get the whole file, header included, and call
  // Unwrap themselves to reach the tile data.
  if (auto checked = navmesh_file::Unwrap(*data); !checked.ok())
    return fail((path.empty() ? "baked data" : path) + ": " + checked.error);
  return {std::move(data), {}};
}

namespace navmesh_file {

std::vector<uint8_t> Wrap(const uint8_t* payload, size_t size) {
  Header h;
  std::memcpy(h.magic, kMagic, 4);
  h.version = kVersion;
  h.size = static_cast<uint32_t>(size);
  h.checksum = Fnv1a(payload, size);
  std::vector<uint8_t> out(sizeof h + size);
  std::memcpy(out.data(), &h, sizeof h);
  // An empty payload may come with a null pointer, which memcpy must not be given even for zero
  // bytes.
  if (size) std::memcpy(out.data() + sizeof h, payload, size);
  return out;
}

Result<Payload> Unwrap(const std::vector<uint8_t>& file) {
  auto fail = [](const char* m) { return Result<Payload>::Fail(m); };
  Header h;
  // This has to come first: it keeps the header copy inside the buffer and the size subtraction
  // below from wrapping around.
  if (file.size() < sizeof h) return fail("too short to be a navigation mesh");
  std::memcpy(&h, file.data(), sizeof h);
  if (std::memcmp(h.magic, kMagic, 4) != 0) return fail("not a navigation mesh file");
  if (h.version != kVersion) return fail("navigation mesh of another version: bake the level again");
  // An exact match is required, so a 100-byte payload needs a file of 116 bytes. Only after this
  // test can the checksum read h.size bytes without leaving the buffer.
  if (h.size != file.size() - sizeof h) return fail("navigation mesh is cut short or has extra bytes");
  Payload payload{file.data() + sizeof h, h.size};
  if (Fnv1a(payload.data, payload.size) != h.checksum) return fail("navigation mesh is damaged (checksum mismatch)");
  return {payload, {}};
}

Status Write(const std::string& file, const std::vector<uint8_t>& bytes) {
  namespace fs = std::filesystem;
  // Several build trees may bake the same level at once: each writes its own temporary.
  std::string tmp = file + ".tmp" + std::to_string(::getpid());
  {
    // The inner scope closes the stream, and so flushes it, before the rename. The temporary sits
    // beside the target, which keeps the rename within one directory.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) return Status::Fail(tmp + ": cannot write");
  }
  std::error_code ec;
  fs::rename(tmp, file, ec);
  if (ec) {
    // Saved first, because the remove below reuses ec and would overwrite the reason for the
    // failed rename.
    const std::string reason = ec.message();
    fs::remove(tmp, ec);
    return Status::Fail(file + ": cannot replace (" + reason + ")");
  }
  return {};
}

}  // namespace navmesh_file

bool FieldCodec<NavMeshData>::Read(NavMeshData& out, const Json& v, ReadContext& ctx) {
  // Clearing out first drops any earlier path and bytes, so null in content really means no mesh.
  // An empty string is an error instead.
  out = {};
  if (v.is_null()) return true;
  if (!v.is_string()) {
    ctx.Error("expected a navigation mesh path, got " + std::string(JsonKindName(v)));
    return false;
  }
  out.path = v.get<std::string>();
  // The file itself is baked by the build after the content is written, so only the path is
  // checked here; a missing file is reported when the mesh is added.
  if (out.path.empty() || !Resources::ContentPath("resources/" + out.path + NavMeshData::kExtension)) {
    ctx.Error("navigation mesh path \"" + out.path + "\" is not a path inside the content folder");
    return false;
  }
  return true;
}

}  // namespace sd
