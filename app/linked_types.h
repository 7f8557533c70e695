#pragma once
// One component type from every library that registers component types: if one of these
// is missing at start-up, that library was linked without its static registrations.
#include <string>
#include <vector>

inline std::vector<std::string> LinkedComponentTypes() {
  return {"Animator", "AudioSource",        "NavMeshAgent",        "BoxCollider",  "MeshRenderer",
          "Button",   "GameControlManager", "CharactorController", "AbsetTriggle", "TopViewUI"};
}
