/*
 * Checks a baked navigation tile before Detour uses it, since Detour follows the counts and
 * indices inside without testing them. The check goes from the outside in: the header, then the
 * space its counts ask for, then vertices, polygons with their detail triangles, the
 * bounding-volume tree and the off-mesh links. Each step relies on the ones before, so the order
 * matters. The first problem found ends the check with a message; the data is read in place and
 * not changed.
 */
#include <DetourCommon.h>

#include <cmath>
#include <string>

#include "platform/nav/detour_world.h"

namespace sd {

namespace {

// Detour lays a tile out in this order, each part rounded up to 4 bytes.
int64_t Part(int64_t itemSize, int64_t count) { return (itemSize * count + 3) & ~int64_t{3}; }

// Distances between points this far out still fit a float; Detour's nearest-edge search
// finds no edge when every distance is infinite.
constexpr float kMaxCoordinate = 1e6f;

// Two flag bits per triangle edge; the low one marks an edge on the polygon's outline.
constexpr uint8_t kAnyOutlineEdge =
    DT_DETAIL_EDGE_BOUNDARY | DT_DETAIL_EDGE_BOUNDARY << 2 | DT_DETAIL_EDGE_BOUNDARY << 4;

// Takes a count of floats, not of points. The comparison is written as a negated <= so that NaN
// fails along with infinities and far values.
bool Finite(const float* v, int64_t n) {
  for (int64_t i = 0; i < n; ++i)
    if (!(std::fabs(v[i]) <= kMaxCoordinate)) return false;
  return true;
}

}  // namespace

Status CheckDetourTile(const uint8_t* data, size_t size) {
  auto fail = [](const std::string& why) { return Status::Fail("tile data " + why); };
  // Comes first, because even reading the magic number needs a whole header.
  if (size < sizeof(dtMeshHeader)) return fail("shorter than its header");
  const auto* h = reinterpret_cast<const dtMeshHeader*>(data);
  if (h->magic != DT_NAVMESH_MAGIC || h->version != DT_NAVMESH_VERSION)
    return fail("of another Detour version (bake the level again)");
  const int counts[] = {h->polyCount,       h->vertCount,      h->maxLinkCount, h->detailMeshCount,
                        h->detailVertCount, h->detailTriCount, h->bvNodeCount,  h->offMeshConCount};
  // A negative count would pull the later offsets backwards and could hide a part that does not
  // fit.
  for (int c : counts)
    if (c < 0) return fail("has a negative count");
  if (h->polyCount < 1 || h->vertCount < 1) return fail("has no polygons");
  // Detour chains the free links when it adds a tile and ends the chain at index maxLinkCount - 1,
  // which for 0 would lie before the array.
  if (h->maxLinkCount < 1) return fail("has no room for links");
  // Equal to polyCount is fine: the tile then has no off-mesh polygons.
  if (h->offMeshBase < 0 || h->offMeshBase > h->polyCount) return fail("has off-mesh polygons out of range");
  // The tile needs some extent in x and z, but a perfectly flat one, with equal y bounds, passes.
  if (!Finite(h->bmin, 3) || !Finite(h->bmax, 3) || !(h->bmax[0] > h->bmin[0]) || !(h->bmax[2] > h->bmin[2]) ||
      !(h->bmax[1] >= h->bmin[1]))
    return fail("has bad bounds");
  if (h->bvNodeCount > 0 && !(std::isfinite(h->bvQuantFactor) && h->bvQuantFactor > 0))
    return fail("has a bad bounding-volume scale");

  // The counts must describe exactly the bytes that follow; Detour trusts them.
  const int64_t header = Part(sizeof(dtMeshHeader), 1);
  // Each part starts where the one before ends. With a 100-byte header and 3 vertices of 12 bytes,
  // the polygons start at 136. The sums are in 64 bits so that large counts cannot wrap around and
  // seem to fit.
  const int64_t verts = header, polys = verts + Part(sizeof(float) * 3, h->vertCount);
  const int64_t links = polys + Part(sizeof(dtPoly), h->polyCount);
  const int64_t details = links + Part(sizeof(dtLink), h->maxLinkCount);
  const int64_t detailVerts = details + Part(sizeof(dtPolyDetail), h->detailMeshCount);
  const int64_t detailTris = detailVerts + Part(sizeof(float) * 3, h->detailVertCount);
  const int64_t bvNodes = detailTris + Part(4, h->detailTriCount);
  const int64_t offMesh = bvNodes + Part(sizeof(dtBVNode), h->bvNodeCount);
  const int64_t end = offMesh + Part(sizeof(dtOffMeshConnection), h->offMeshConCount);
  // All reads below stay before end, so nothing past the header may be touched until this holds.
  // Extra bytes after the last part are accepted.
  if (end > static_cast<int64_t>(size)) return fail("is shorter than its counts say");

  const auto* v = reinterpret_cast<const float*>(data + verts);
  if (!Finite(v, int64_t{3} * h->vertCount)) return fail("has a vertex out of range");
  const auto* dv = reinterpret_cast<const float*>(data + detailVerts);
  if (!Finite(dv, int64_t{3} * h->detailVertCount)) return fail("has a detail vertex out of range");

  const auto* p = reinterpret_cast<const dtPoly*>(data + polys);
  const auto* d = reinterpret_cast<const dtPolyDetail*>(data + details);
  const auto* tris = data + detailTris;
  for (int i = 0; i < h->polyCount; ++i) {
    const dtPoly& poly = p[i];
    const std::string at = "polygon " + std::to_string(i) + " ";
    const int type = poly.getType();
    if (type == DT_POLYTYPE_OFFMESH_CONNECTION) {
      if (poly.vertCount != 2) return fail(at + "is an off-mesh link without two ends");
    } else if (type != DT_POLYTYPE_GROUND || poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON) {
      return fail(at + "has a bad kind or corner count");
    }
    for (int j = 0; j < poly.vertCount; ++j) {
      if (poly.verts[j] >= h->vertCount) return fail(at + "names a vertex out of range");
      // 0 means no neighbour, DT_EXT_LINK marks an edge that leads to another tile, and other
      // values are a polygon index plus one. With 4 polygons, 4 names polygon 3 and passes, while
      // 5 is refused.
      const unsigned n = poly.neis[j];
      if (n != 0 && !(n & DT_EXT_LINK) && n - 1 >= static_cast<unsigned>(h->polyCount))
        return fail(at + "names a neighbour out of range");
    }
    // Off-mesh links have no surface, so they need no detail mesh.
    if (type != DT_POLYTYPE_GROUND) continue;
    // Heights on a ground polygon come from its detail triangles.
    if (i >= h->detailMeshCount) return fail(at + "has no detail mesh");
    // Detail meshes are matched to polygons by index.
    const dtPolyDetail& pd = d[i];
    if (int64_t{pd.vertBase} + pd.vertCount > h->detailVertCount ||
        int64_t{pd.triBase} + pd.triCount > h->detailTriCount)
      return fail(at + "has a detail mesh out of range");
    // Detour's nearest-edge search assumes a triangle with three distinct corners.
    if (pd.triCount == 0) return fail(at + "has no detail triangles");
    bool outlined = false;
    for (int t = 0; t < pd.triCount; ++t) {
      // Four bytes per triangle: three corners and the edge flags. Corner numbers below
      // poly.vertCount are the polygon's own and the rest are its extra detail vertices, so with 4
      // corners and 2 extra vertices 0 to 5 are valid and 6 is not.
      const uint8_t* c = tris + (int64_t{pd.triBase} + t) * 4;
      for (int k = 0; k < 3; ++k)
        if (c[k] >= poly.vertCount + pd.vertCount) return fail(at + "has a detail triangle out of range");
      if (c[0] == c[1] || c[1] == c[2] || c[0] == c[2]) return fail(at + "has a degenerate detail triangle");
      // One outline edge in any of the triangles is enough; a flag byte of 4, for example, marks
      // the second edge.
      outlined = outlined || (c[3] & kAnyOutlineEdge) != 0;
    }
    // The nearest point off a polygon is searched on its outline's edges alone.
    if (!outlined) return fail(at + "has no detail edge on its outline");
  }

  const auto* bv = reinterpret_cast<const dtBVNode*>(data + bvNodes);
  for (int i = 0; i < h->bvNodeCount; ++i) {
    const int n = bv[i].i;
    // Zero or more is a leaf naming a polygon; a negative value says how many nodes to skip when
    // the box is missed. In a tree of 7 nodes, -5 at node 2 leads to 7, the end, and passes, while
    // -6 leads past it. INT32_MIN is refused because it cannot be negated as an int.
    if (n >= h->polyCount || (n < 0 && (n == INT32_MIN || i - int64_t{n} > h->bvNodeCount)))
      return fail("bounding-volume node " + std::to_string(i) + " is out of range");
  }

  const auto* con = reinterpret_cast<const dtOffMeshConnection*>(data + offMesh);
  for (int i = 0; i < h->offMeshConCount; ++i) {
    // The index is tested before it is used to look up the polygon, which must itself be an
    // off-mesh one. The six floats of pos are the link's two end points.
    if (con[i].poly >= h->polyCount || p[con[i].poly].getType() != DT_POLYTYPE_OFFMESH_CONNECTION ||
        !Finite(con[i].pos, 6) || !(std::isfinite(con[i].rad) && con[i].rad >= 0))
      return fail("off-mesh link " + std::to_string(i) + " is out of range");
  }
  return {};
}

}  // namespace sd
