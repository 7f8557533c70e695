/*
 * Turns the boxes of an object tree into one Detour tile. Collect gathers the active boxes as
 * world-space triangles, and BakeNavMesh voxelizes them with Recast, filters and erodes the
 * walkable surface, then traces it into regions, contours, polygons and a detail mesh. Each stage
 * reads what an earlier one built, so their order is fixed. A failure at any stage returns early
 * with one error line, and the finished tile is wrapped in the file form and held in memory.
 */
#include "platform/nav/nav_baker.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <array>
#include <cmath>

#include "platform/nav/nav_bake_settings.h"
#include "platform/nav/nav_walkable.h"

namespace sd {

namespace {

constexpr unsigned short kWalkFlag = 1;  // every polygon can be walked; queries include it
constexpr long kMaxCells = 4096L * 4096L;

// Keeps Recast's error messages, joined by "; ", so that a failed step can say why; warnings and
// progress are dropped.
class BakeLog : public rcContext {
 public:
  std::string errors;

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category != RC_LOG_ERROR) return;
    if (!errors.empty()) errors += "; ";
    errors.append(msg, static_cast<size_t>(len));
  }
};

// Flat arrays as Recast takes them: three floats per vertex, three vertex indices per triangle.
// walkable has one entry per triangle, so its size is also the triangle count.
struct Geometry {
  std::vector<float> verts;
  std::vector<int> tris;
  std::vector<unsigned char> walkable;  // per triangle: 1 may be walked on, 0 only blocks
};

bool ActiveChain(const GameObject& o) {
  for (const GameObject* p = &o; p; p = p->parent())
    if (!p->activeSelf()) return false;
  return true;
}

// Twelve triangles facing outward, in the winding Recast reads as up-facing on top.
void AddBox(const GameObject& o, const NavWalkable& w, Geometry& g) {
  const Transform& t = o.transform();
  Vector3 middle = t.TransformPoint(w.center);
  int base = static_cast<int>(g.verts.size() / 3);
  // The low three bits of i choose the side on x, y and z: corner 5 (binary 101) is +x, -y, +z.
  // kFaces relies on this numbering.
  for (int i = 0; i < 8; ++i) {
    Vector3 corner{(i & 1 ? 0.5f : -0.5f) * w.size.x, (i & 2 ? 0.5f : -0.5f) * w.size.y,
                   (i & 4 ? 0.5f : -0.5f) * w.size.z};
    Vector3 p = t.TransformPoint(w.center + corner);
    g.verts.insert(g.verts.end(), {p.x, p.y, p.z});
  }
  // Corners in order around each face: -x, +x, -y, +y, -z, +z. Going round the edge lets each face
  // split along the diagonal from its first to its third corner.
  static const int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
  auto vert = [&](int i) {
    const float* v = &g.verts[(base + i) * 3];
    return Vector3{v[0], v[1], v[2]};
  };
  for (auto& f : kFaces) {
    for (auto tri : {std::array<int, 3>{f[0], f[1], f[2]}, std::array<int, 3>{f[0], f[2], f[3]}}) {
      Vector3 a = vert(tri[0]), b = vert(tri[1]), c = vert(tri[2]);
      Vector3 outward = (a + b + c) / 3 - middle;
      // Recast's normal is (b - a) × (c - a); flip when it points into the box (also under
      // a mirroring scale).
      if (Vector3::Dot(Vector3::Cross(b - a, c - a), outward) < 0) std::swap(tri[1], tri[2]);
      g.tris.insert(g.tris.end(), {base + tri[0], base + tri[1], base + tri[2]});
      g.walkable.push_back(w.walkable ? 1 : 0);
    }
  }
}

// Blocking boxes count in boxes as well. The walk also enters inactive objects, whose descendants
// ActiveChain then rejects one by one.
void Collect(const GameObject& o, Geometry& g, int& boxes) {
  for (auto& c : o.components())
    if (auto* w = dynamic_cast<const NavWalkable*>(c.get()); w && w->enabled() && ActiveChain(o)) {
      AddBox(o, *w, g);
      ++boxes;
    }
  for (auto& ch : o.children()) Collect(*ch, g, boxes);
}

// Calls the matching Recast free function at scope end, so the early returns of the bake need no
// cleanup of their own.
template <class T, void (*Free)(T*)>
struct Owned {
  T* p;
  ~Owned() { Free(p); }
  T* operator->() const { return p; }
  T& operator*() const { return *p; }
};

}  // namespace

NavBakeResult BakeNavMesh(const GameObject& root) {
  NavBakeResult r;
  NavBakeSettings defaults;
  const NavBakeSettings* s = root.GetComponent<NavBakeSettings>();
  if (!s) s = &defaults;
  // The comma expression stores the message in r and then returns r; the other early returns with
  // a message use the same form.
  if (std::string bad = s->Check(); !bad.empty()) return r.error = bad, r;

  Geometry g;
  Collect(root, g, r.boxes);
  if (r.boxes == 0) return r.error = "no active object with a NavWalkable component", r;

  rcConfig cfg{};
  cfg.cs = s->cellSize;
  cfg.ch = s->cellHeight;
  cfg.walkableSlopeAngle = s->agentMaxSlope;
  // World sizes become whole voxels, rounded to the strict side: height and radius up, climb down.
  // With the defaults, height is 2.0 / 0.1 = 20 cells, climb 0.4 / 0.1 = 4, and radius 0.5 / 0.2 =
  // 2.5, which becomes 3 cells or 0.6 units.
  cfg.walkableHeight = static_cast<int>(std::ceil(s->agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s->agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s->agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(s->edgeMaxLength / cfg.cs);
  cfg.maxSimplificationError = s->edgeMaxError;
  // The settings give a region's width in cells but Recast wants an area, hence the squares: 8
  // becomes 64 cells and 20 becomes 400.
  cfg.minRegionArea = static_cast<int>(s->minRegionSize * s->minRegionSize);
  cfg.mergeRegionArea = static_cast<int>(s->mergeRegionSize * s->mergeRegionSize);
  cfg.maxVertsPerPoly = s->vertsPerPoly;
  cfg.detailSampleDist = s->detailSampleDistance < 0.9f ? 0 : cfg.cs * s->detailSampleDistance;
  cfg.detailSampleMaxError = cfg.ch * s->detailSampleMaxError;
  const int nverts = static_cast<int>(g.verts.size() / 3), ntris = static_cast<int>(g.walkable.size());
  rcCalcBounds(g.verts.data(), nverts, cfg.bmin, cfg.bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  // Tested before the height field is allocated. At the default cell size, 1000 x 1000 units would
  // be 5000 x 5000 = 25,000,000 cells, over the limit of 16,777,216.
  if (long(cfg.width) * long(cfg.height) > kMaxCells)
    return r.error = "the walkable area is " + std::to_string(cfg.width) + " x " + std::to_string(cfg.height) +
                     " cells, too large for one tile: raise NavBakeSettings.cellSize",
           r;

  BakeLog log;
  auto failed = [&](const char* step) {
    r.error = std::string("Recast failed to ") + step + (log.errors.empty() ? "" : ": " + log.errors);
    return r;
  };
  Owned<rcHeightfield, rcFreeHeightField> solid{rcAllocHeightfield()};
  if (!rcCreateHeightfield(&log, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return failed("create the height field");
  // Walkable boxes give up-facing triangles within the slope; blocking ones stay null area.
  std::vector<unsigned char> areas(ntris, RC_NULL_AREA);
  rcMarkWalkableTriangles(&log, cfg.walkableSlopeAngle, g.verts.data(), nverts, g.tris.data(), ntris, areas.data());
  for (int i = 0; i < ntris; ++i)
    if (!g.walkable[i]) areas[i] = RC_NULL_AREA;
  // Null-area triangles are rasterized too: a blocking box has to fill its voxels to take away the
  // floor and headroom it occupies.
  if (!rcRasterizeTriangles(&log, g.verts.data(), nverts, g.tris.data(), areas.data(), ntris, *solid,
                            cfg.walkableClimb))
    return failed("rasterize the boxes");
  // This filter can make spans walkable again, while the next two only take walkability away. It
  // runs first so that the spans it restores are tested for ledges and headroom as well.
  rcFilterLowHangingWalkableObstacles(&log, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&log, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&log, cfg.walkableHeight, *solid);

  Owned<rcCompactHeightfield, rcFreeCompactHeightfield> chf{rcAllocCompactHeightfield()};
  if (!rcBuildCompactHeightfield(&log, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
    return failed("build the compact height field");
  // Eroding before the regions are built keeps the polygons an agent radius away from walls and
  // drops, so a path can treat the agent as a point.
  if (!rcErodeWalkableArea(&log, cfg.walkableRadius, *chf)) return failed("erode by the agent radius");
  // The region step floods outward along these distances, so it cannot run without them. Its
  // border size is 0 because the whole level is one tile with no neighbours.
  if (!rcBuildDistanceField(&log, *chf)) return failed("build the distance field");
  if (!rcBuildRegions(&log, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return failed("build regions");
  Owned<rcContourSet, rcFreeContourSet> cset{rcAllocContourSet()};
  if (!rcBuildContours(&log, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) return failed("build contours");
  Owned<rcPolyMesh, rcFreePolyMesh> pmesh{rcAllocPolyMesh()};
  if (!rcBuildPolyMesh(&log, *cset, cfg.maxVertsPerPoly, *pmesh)) return failed("build polygons");
  Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> dmesh{rcAllocPolyMeshDetail()};
  if (!rcBuildPolyMeshDetail(&log, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
    return failed("build the detail mesh");
  if (pmesh->npolys == 0)
    return r.error = "nothing walkable is left: the boxes are smaller than the agent or too steep", r;
  // Polygons store vertex indices in 16 bits, with 0xffff reserved for "no vertex".
  if (pmesh->nverts >= 0xffff) return r.error = "too many vertices for one tile: raise NavBakeSettings.cellSize", r;

  // Recast leaves flags at 0, and a Detour query filter rejects a polygon that shares no flag with
  // its include mask. Area 0 replaces Recast's own walkable id.
  for (int i = 0; i < pmesh->npolys; ++i) {
    pmesh->areas[i] = 0;
    pmesh->flags[i] = kWalkFlag;
  }
  dtNavMeshCreateParams p{};
  p.verts = pmesh->verts;
  p.vertCount = pmesh->nverts;
  p.polys = pmesh->polys;
  p.polyAreas = pmesh->areas;
  p.polyFlags = pmesh->flags;
  p.polyCount = pmesh->npolys;
  p.nvp = pmesh->nvp;
  p.detailMeshes = dmesh->meshes;
  p.detailVerts = dmesh->verts;
  p.detailVertsCount = dmesh->nverts;
  p.detailTris = dmesh->tris;
  p.detailTriCount = dmesh->ntris;
  // These three are in world units, unlike the voxel counts in cfg.
  p.walkableHeight = s->agentHeight;
  p.walkableRadius = s->agentRadius;
  p.walkableClimb = s->agentMaxClimb;
  rcVcopy(p.bmin, pmesh->bmin);
  rcVcopy(p.bmax, pmesh->bmax);
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  p.buildBvTree = true;
  unsigned char* tile = nullptr;
  int tileSize = 0;
  if (!dtCreateNavMeshData(&p, &tile, &tileSize)) return r.error = "Detour could not make the tile data", r;
  // Wrap copies the tile behind a header, so Detour's buffer can be freed straight after.
  r.data.bytes = std::make_shared<const std::vector<uint8_t>>(navmesh_file::Wrap(tile, static_cast<size_t>(tileSize)));
  dtFree(tile);
  r.polygons = pmesh->npolys;
  return r;
}

}  // namespace sd
