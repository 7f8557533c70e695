#include "triggers/abset_triggle.h"

#include "platform/core/reflection.h"
#include "player/charactor_controller.h"
#include "triggers/triggle_contact.h"

SD_COMPONENT(AbsetTriggle) {
  t.Field("AbsetType", &AbsetTriggle::AbsetType);
  t.Field("AbsetDurTime", &AbsetTriggle::AbsetDurTime);
}

void AbsetTriggle::OnTriggerEnter(sd::Collider& other) { Touch(other); }
void AbsetTriggle::OnTriggerStay(sd::Collider& other) { Touch(other); }

void AbsetTriggle::Touch(sd::Collider& other) {
  // The runner marks the visit itself when it reacts; a standing runner is asked again
  // at every step until it runs.
  CharactorController* runner = RunnerOf(other);
  if (runner && !runner->AbsetVisitActive()) runner->AbsetTypeMove(AbsetType, AbsetDurTime);
}

void AbsetTriggle::OnTriggerExit(sd::Collider& other) {
  if (CharactorController* runner = RunnerOf(other)) runner->EndAbsetVisit();
}
