/*
 * Registers the coin's start point and spread so that content can set them by name.
 */
#include "flow/fly_coin.h"

#include "platform/core/reflection.h"

SD_COMPONENT(FlyCoin) {
  t.Field("startPos", &FlyCoin::startPos);
  t.Field("range", &FlyCoin::range);
}
