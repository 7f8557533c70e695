#pragma once
// Who touched a trigger volume.
namespace sd {
class Collider;
}
class CharactorController;
class EnemyAi;

// The runner, when the collider's own object carries it (its catch and shield bodies do not).
CharactorController* RunnerOf(sd::Collider& other);
// The enemy, when the collider's object is a direct child of it (its grab volume).
EnemyAi* EnemyOf(sd::Collider& other);
