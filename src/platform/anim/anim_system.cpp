/*
 * Registers AnimSystem with the engine, bound to the engine's world, and hands the animator step
 * to Animator::AdvanceAll.
 */
#include "platform/anim/anim_system.h"

#include "platform/anim/animator.h"
#include "platform/core/system_registry.h"

namespace sd {

SD_ENGINE_SYSTEM(AnimSystem, Animation) { return std::make_unique<AnimSystem>(&engine.world()); }

void AnimSystem::OnAnimators(float dt) { Animator::AdvanceAll(world_, dt); }

}  // namespace sd
