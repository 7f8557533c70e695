#pragma once
// Rules an art level must keep that loading alone cannot see: a level can load without
// a single error and still be one the player can never finish. The content check runs
// every rule on every art level; add a rule as one more function beside the others.
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/math.h"

struct LevelRuleContext {
  std::string file;                         // the level's template file, named in every error
  float runnerRadius = 0.5f;                // of the runner's character mover in the play scene
  sd::Vector3 playCameraOffset{0, 9, -11};  // the runner's m_FixedOffetPostion in the play scene
};

// Appends one error per broken rule: "file (object path): what is wrong".
void CheckLevelRules(const sd::GameObject& level, const LevelRuleContext& ctx, std::vector<std::string>& errors);

// The rules one by one, for tests and for levels built in code.
// A FALL zone throws the runner kFallPushDistance ahead through anything, so every solid
// collider that stands above the floor keeps more than that plus the runner's radius away.
void CheckFallZonesClearOfWalls(const sd::GameObject& level, const LevelRuleContext& ctx,
                                std::vector<std::string>& errors);

// What playing a level through needs from it: an active finish volume (an EndTriggle on a
// trigger collider), the end light below the end point's "EndPointLight", the photo spot and
// end camera pose, the star (m_kCaptureAi), the star and the photo spot on walkable floor,
// and at least one active enemy group with guards in its list. The navigation mesh is
// checked where the level is loaded.
void CheckLevelCarriesItsParts(const sd::GameObject& level, const LevelRuleContext& ctx,
                               std::vector<std::string>& errors);

// Nearer than this to a mesh, a camera shows it cut open or fills the view with it.
constexpr float kEndCameraGap = 1.5f;
// The end camera's way (end_camera_way.h), from the play camera over the runner anywhere on
// the finish line to m_kEndCameraPoint while the runner walks to the photo spot, keeps
// kEndCameraGap from every mesh of the level, and no solid collider stands between the
// camera and the runner's chest.
void CheckEndCameraWayClear(const sd::GameObject& level, const LevelRuleContext& ctx, std::vector<std::string>& errors);

// An obstacle the eye cannot tell from its floor is met, not avoided. Its colour is that of
// each of its main parts (an active AbsetTriggle's meshes, or its holder's when the zone has
// none; a part showing less than half the largest part's top and front is a detail), its
// floor every other mesh whose top is at its base under a quarter or more of its footprint.
constexpr float kObstacleContrast = 3;
void CheckObstacleContrast(const sd::GameObject& level, const LevelRuleContext& ctx, std::vector<std::string>& errors);

// Relative luminance of an sRGB colour (0 black .. 1 white), alpha ignored, and the contrast
// of two colours from it: (lighter + 0.05) / (darker + 0.05), 1 to 21.
float RelativeLuminance(const sd::Color& c);
float LuminanceContrast(const sd::Color& a, const sd::Color& b);

// Whether a point of the level stands on the top of an active walkable box (NavWalkable).
bool StandsOnFloor(const sd::GameObject& level, sd::Vector3 p);

// A fly tool's ride shorter than this (metres) goes nowhere.
constexpr float kShortestRide = 1.0f;
// What carries the runner does: every timed pickup lasts above 0 s, every jump pad has its
// m_kJumpEndPoint and a good pad's lands on walkable floor, and every fly tool's moveZ takes
// its carrier forward by more than kShortestRide without passing the finish line.
void CheckRidesLand(const sd::GameObject& level, const LevelRuleContext& ctx, std::vector<std::string>& errors);
