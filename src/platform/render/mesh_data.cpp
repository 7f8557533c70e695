#include "platform/render/mesh_data.h"

#include <cmath>

namespace sd {

namespace {

constexpr int kSegments = 32;  // around the y axis

void AddVertex(MeshData& m, Vector3 p, Vector3 n, float u, float v) {
  m.vertices.push_back({p.x, p.y, p.z, n.x, n.y, n.z, u, v});
}

// One flat face: centre c, half-axes a (u, to the right seen from outside) and b (v, up).
// Left-handed: right x up is the direction away from the viewer, so the normal is b x a.
void AddFace(MeshData& m, Vector3 c, Vector3 a, Vector3 b) {
  const Vector3 n = Vector3::Cross(b, a).normalized();
  const auto base = static_cast<uint16_t>(m.vertices.size());
  AddVertex(m, c - a - b, n, 0, 0);
  AddVertex(m, c + a - b, n, 1, 0);
  AddVertex(m, c + a + b, n, 1, 1);
  AddVertex(m, c - a + b, n, 0, 1);
  for (uint16_t i : {0, 1, 2, 0, 2, 3}) m.indices.push_back(base + i);
}

struct ProfilePoint {
  float r, y;    // distance from the axis, height
  float nr, ny;  // normal in the profile plane
};

// Turns a profile (top to bottom) around the y axis.
void Revolve(MeshData& m, const std::vector<ProfilePoint>& profile) {
  const auto base = static_cast<uint16_t>(m.vertices.size());
  const int rows = static_cast<int>(profile.size());
  for (int i = 0; i < rows; ++i) {
    const ProfilePoint& p = profile[static_cast<size_t>(i)];
    for (int j = 0; j <= kSegments; ++j) {
      const float phi = 2 * kPi * float(j) / kSegments;
      const float c = std::cos(phi), s = std::sin(phi);
      AddVertex(m, {p.r * c, p.y, p.r * s}, Vector3{p.nr * c, p.ny, p.nr * s}.normalized(), float(j) / kSegments,
                1.0f - float(i) / float(rows - 1));
    }
  }
  const int stride = kSegments + 1;
  for (int i = 0; i + 1 < rows; ++i)
    for (int j = 0; j < kSegments; ++j) {
      const auto a = static_cast<uint16_t>(base + i * stride + j);
      const auto b = static_cast<uint16_t>(a + 1);
      const auto c = static_cast<uint16_t>(a + stride);
      const auto d = static_cast<uint16_t>(c + 1);
      for (uint16_t k : {a, c, b, b, c, d}) m.indices.push_back(k);
    }
}

void AddCap(MeshData& m, float y, float radius, float ny) {
  const auto centre = static_cast<uint16_t>(m.vertices.size());
  AddVertex(m, {0, y, 0}, {0, ny, 0}, 0.5f, 0.5f);
  for (int j = 0; j <= kSegments; ++j) {
    const float phi = 2 * kPi * float(j) / kSegments;
    const float c = std::cos(phi), s = std::sin(phi);
    AddVertex(m, {radius * c, y, radius * s}, {0, ny, 0}, 0.5f + 0.5f * c, 0.5f + 0.5f * s);
  }
  for (int j = 0; j < kSegments; ++j)
    for (int k : {0, j + 1, j + 2}) m.indices.push_back(static_cast<uint16_t>(centre + k));
}

// Quarter or half circles of the sphere and capsule, from angle t0 to t1 (0 = top).
void Arc(std::vector<ProfilePoint>& out, float radius, float centreY, float t0, float t1, int steps) {
  for (int i = 0; i <= steps; ++i) {
    const float t = t0 + (t1 - t0) * float(i) / float(steps);
    const float s = std::sin(t), c = std::cos(t);
    out.push_back({radius * s, centreY + radius * c, s, c});
  }
}

// Orders every triangle so that cross(b - a, c - a) points along its vertex normals.
void Orient(MeshData& m) {
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const MeshVertex& a = m.vertices[m.indices[i]];
    const MeshVertex& b = m.vertices[m.indices[i + 1]];
    const MeshVertex& c = m.vertices[m.indices[i + 2]];
    const Vector3 pa{a.px, a.py, a.pz}, pb{b.px, b.py, b.pz}, pc{c.px, c.py, c.pz};
    const Vector3 face = Vector3::Cross(pb - pa, pc - pa);
    const Vector3 n{a.nx + b.nx + c.nx, a.ny + b.ny + c.ny, a.nz + b.nz + c.nz};
    if (Vector3::Dot(face, n) < 0) std::swap(m.indices[i + 1], m.indices[i + 2]);
  }
}

void ComputeBounds(MeshData& m) {
  Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
  for (auto& v : m.vertices) {
    lo = {std::fmin(lo.x, v.px), std::fmin(lo.y, v.py), std::fmin(lo.z, v.pz)};
    hi = {std::fmax(hi.x, v.px), std::fmax(hi.y, v.py), std::fmax(hi.z, v.pz)};
  }
  m.boundsMin = lo;
  m.boundsMax = hi;
}

}  // namespace

MeshData BuildPrimitiveMesh(PrimitiveMesh kind) {
  MeshData m;
  const float h = 0.5f;
  switch (kind) {
    case PrimitiveMesh::Box:
      AddFace(m, {0, 0, -h}, {h, 0, 0}, {0, h, 0});   // front (-z)
      AddFace(m, {0, 0, h}, {-h, 0, 0}, {0, h, 0});   // back (+z)
      AddFace(m, {h, 0, 0}, {0, 0, h}, {0, h, 0});    // right (+x)
      AddFace(m, {-h, 0, 0}, {0, 0, -h}, {0, h, 0});  // left (-x)
      AddFace(m, {0, h, 0}, {h, 0, 0}, {0, 0, h});    // top (+y)
      AddFace(m, {0, -h, 0}, {h, 0, 0}, {0, 0, -h});  // bottom (-y)
      break;
    case PrimitiveMesh::Sphere: {
      std::vector<ProfilePoint> p;
      Arc(p, h, 0, 0, kPi, 16);
      Revolve(m, p);
      break;
    }
    case PrimitiveMesh::Capsule: {
      std::vector<ProfilePoint> p;
      Arc(p, h, 0.5f, 0, kPi / 2, 8);
      Arc(p, h, -0.5f, kPi / 2, kPi, 8);
      Revolve(m, p);
      break;
    }
    case PrimitiveMesh::Cylinder: {
      Revolve(m, {{h, 1, 1, 0}, {h, -1, 1, 0}});
      AddCap(m, 1, h, 1);
      AddCap(m, -1, h, -1);
      break;
    }
    case PrimitiveMesh::Plane:
      AddFace(m, {0, 0, 0}, {h, 0, 0}, {0, 0, h});
      break;
    case PrimitiveMesh::Quad:
      AddFace(m, {0, 0, 0}, {h, 0, 0}, {0, h, 0});
      break;
  }
  Orient(m);
  ComputeBounds(m);
  return m;
}

}  // namespace sd
