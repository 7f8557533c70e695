#pragma once
// Kept beside the queue-driven enemy; nothing creates or uses it.
class EnemyAIAgent {
 public:
  EnemyAIAgent() = default;
};
