#include "triggers/triggle_contact.h"

#include "platform/physics/collider.h"
#include "player/charactor_controller.h"

CharactorController* RunnerOf(sd::Collider& other) { return other.gameObject().GetComponent<CharactorController>(); }
