#pragma once
// Who touched a trigger volume.
namespace sd {
class Collider;
}
class CharactorController;

// The runner, when the collider's own object carries it (its catch and shield bodies do not).
CharactorController* RunnerOf(sd::Collider& other);
