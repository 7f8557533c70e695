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

struct Header {
  char magic[4];
  uint32_t version;
  uint32_t size;
  uint32_t checksum;
};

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

std::shared_ptr<const std::vector<uint8_t>> NavMeshData::Load(std::string* why) const {
  auto fail = [&](std::string m) {
    if (why) *why = std::move(m);
    return nullptr;
  };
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
  const uint8_t* payload;
  size_t size;
  std::string bad;
  if (!navmesh_file::Unwrap(*data, payload, size, &bad)) return fail((path.empty() ? "baked data" : path) + ": " + bad);
  return data;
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
  if (size) std::memcpy(out.data() + sizeof h, payload, size);
  return out;
}

bool Unwrap(const std::vector<uint8_t>& file, const uint8_t*& payload, size_t& size, std::string* why) {
  auto fail = [&](const char* m) {
    if (why) *why = m;
    return false;
  };
  Header h;
  if (file.size() < sizeof h) return fail("too short to be a navigation mesh");
  std::memcpy(&h, file.data(), sizeof h);
  if (std::memcmp(h.magic, kMagic, 4) != 0) return fail("not a navigation mesh file");
  if (h.version != kVersion) return fail("navigation mesh of another version: bake the level again");
  if (h.size != file.size() - sizeof h) return fail("navigation mesh is cut short or has extra bytes");
  payload = file.data() + sizeof h;
  size = h.size;
  if (Fnv1a(payload, size) != h.checksum) return fail("navigation mesh is damaged (checksum mismatch)");
  return true;
}

bool Write(const std::string& file, const std::vector<uint8_t>& bytes, std::string* why) {
  namespace fs = std::filesystem;
  // Several build trees may bake the same level at once: each writes its own temporary.
  std::string tmp = file + ".tmp" + std::to_string(::getpid());
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      if (why) *why = tmp + ": cannot write";
      return false;
    }
  }
  std::error_code ec;
  fs::rename(tmp, file, ec);
  if (ec) {
    fs::remove(tmp, ec);
    if (why) *why = file + ": cannot replace (" + ec.message() + ")";
    return false;
  }
  return true;
}

}  // namespace navmesh_file

bool FieldCodec<NavMeshData>::Read(NavMeshData& out, const Json& v, ReadContext& ctx) {
  out = {};
  if (v.is_null()) return true;
  if (!v.is_string()) return ctx.Error("expected a navigation mesh path, got " + std::string(JsonKindName(v))), false;
  out.path = v.get<std::string>();
  // The file itself is baked by the build after the content is written, so only the path is
  // checked here; a missing file is reported when the mesh is added.
  if (out.path.empty() || !Resources::ContentPath("resources/" + out.path + NavMeshData::kExtension))
    return ctx.Error("navigation mesh path \"" + out.path + "\" is not a path inside the content folder"), false;
  return true;
}

}  // namespace sd
