#pragma once
// What the runner reads of a pickup it takes: its kind and the numbers that kind uses. The
// trigger on the course (triggers/) derives from this, so that the buff code needs nothing
// of the folder above it.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/enum_table.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

class Pickup : public sd::Component {
 public:
  SD_NESTED_ENUM(ItemType, int, EMPTY = 0, SHIELD = 1, GLIDER = 2, SHIRT = 3)

  sd::Ref<sd::GameObject> m_effect;  // shown when the pickup is taken
  ItemType m_ItemType = ItemType::EMPTY;
  float m_DurTime = 0;   // seconds the effect lasts
  float m_Height = 0;    // glide height (world y)
  int32_t m_RoadId = 0;  // roads added when a glide takes off, when above 0
};
