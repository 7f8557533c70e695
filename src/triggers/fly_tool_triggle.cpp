#include "triggers/fly_tool_triggle.h"

#include "platform/anim/animator.h"
#include "platform/core/reflection.h"
#include "player/charactor_controller.h"
#include "triggers/triggle_contact.h"

// The field is inherited, so its address is a pointer to a member of RideTool; the cast turns it
// into one of the class being reflected.
SD_COMPONENT(FlyToolTriggle) { t.Field("moveZ", static_cast<float FlyToolTriggle::*>(&RideTool::moveZ)); }

void FlyToolTriggle::OnTriggerEnter(sd::Collider& other) {
  if (sd::GameObject* tool = gameObject().parent())
    if (sd::Animator* a = tool->GetComponent<sd::Animator>()) a->SetEnabled(true);
  if (CharactorController* runner = RunnerOf(other)) runner->JumpToTools(*this);
}
