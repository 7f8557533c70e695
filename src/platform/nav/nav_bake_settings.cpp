/*
 * Tests bake settings against fixed limits and registers the same fields for reflection under
 * their member names. Check walks a table of inclusive ranges and reports the first field that
 * fails, in table order.
 */
#include "platform/nav/nav_bake_settings.h"

#include <cmath>

#include "platform/core/reflection.h"

namespace sd {

std::string NavBakeSettings::Check() const {
  struct Rule {
    const char* name;
    float value, lo, hi;
  };
  // The bake divides by cellSize and cellHeight, so their lower bounds must stay above zero.
  // vertsPerPoly passes through float to fit the table, which is exact for 3 to 6; 6 is the most
  // vertices a Detour polygon holds.
  const Rule rules[] = {
      {"agentRadius", agentRadius, 0, 50},
      {"agentHeight", agentHeight, 0.01f, 100},
      {"agentMaxClimb", agentMaxClimb, 0, 100},
      {"agentMaxSlope", agentMaxSlope, 0, 90},
      {"cellSize", cellSize, 0.01f, 10},
      {"cellHeight", cellHeight, 0.01f, 10},
      {"minRegionSize", minRegionSize, 0, 1000},
      {"mergeRegionSize", mergeRegionSize, 0, 1000},
      {"edgeMaxLength", edgeMaxLength, 0, 1000},
      {"edgeMaxError", edgeMaxError, 0.1f, 100},
      {"vertsPerPoly", float(vertsPerPoly), 3, 6},
      {"detailSampleDistance", detailSampleDistance, 0, 100},
      {"detailSampleMaxError", detailSampleMaxError, 0, 100},
  };
  // NaN fails neither comparison, so isfinite has to catch it. A cellSize of 0 gives
  // "NavBakeSettings.cellSize = 0.000000 is outside 0.010000 .. 10.000000".
  for (const Rule& r : rules)
    if (!std::isfinite(r.value) || r.value < r.lo || r.value > r.hi)
      return "NavBakeSettings." + std::string(r.name) + " = " + std::to_string(r.value) + " is outside " +
             std::to_string(r.lo) + " .. " + std::to_string(r.hi);
  return {};
}

SD_COMPONENT(NavBakeSettings) {
  t.Field("agentRadius", &NavBakeSettings::agentRadius);
  t.Field("agentHeight", &NavBakeSettings::agentHeight);
  t.Field("agentMaxClimb", &NavBakeSettings::agentMaxClimb);
  t.Field("agentMaxSlope", &NavBakeSettings::agentMaxSlope);
  t.Field("cellSize", &NavBakeSettings::cellSize);
  t.Field("cellHeight", &NavBakeSettings::cellHeight);
  t.Field("minRegionSize", &NavBakeSettings::minRegionSize);
  t.Field("mergeRegionSize", &NavBakeSettings::mergeRegionSize);
  t.Field("edgeMaxLength", &NavBakeSettings::edgeMaxLength);
  t.Field("edgeMaxError", &NavBakeSettings::edgeMaxError);
  t.Field("vertsPerPoly", &NavBakeSettings::vertsPerPoly);
  t.Field("detailSampleDistance", &NavBakeSettings::detailSampleDistance);
  t.Field("detailSampleMaxError", &NavBakeSettings::detailSampleMaxError);
}

}  // namespace sd
