#pragma once
// The bootstrap: the first scene's only component. Starts the ad and analytics services,
// records the first and the latest start of the app, and replaces itself with the play
// scene. Runs once per start of the app.
#include <chrono>
#include <cstdint>
#include <string>

#include "platform/core/component.h"

class Prepare : public sd::Component {
 public:
  // "first_login_time" := now, only when the key is absent.
  void FirstLoginMark();
  // "login_time" := now, always.
  void LoginMark();

  void Start() override;
};

// The stored form of a local date and time: its fields as the decimal digits
// YYYYMMDDhhmmss of a signed 64-bit number (2026-12-24 01:45:09 -> 20261224014509).
int64_t LocalDateTimeValue(std::chrono::system_clock::time_point t);
// The log form of the same: "2026-12-24 01:45:09".
std::string LocalDateTimeText(std::chrono::system_clock::time_point t);
