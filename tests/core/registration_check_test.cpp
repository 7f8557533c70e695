// The start-up check that every system of the frame and each expected component type is
// registered. This program links the core alone: no engine system is in it.
#include <gtest/gtest.h>

#include "platform/core/reflection.h"
#include "platform/core/system_registry.h"

namespace {

class Probe : public sd::Component {};
SD_COMPONENT(Probe) {}

TEST(RegistrationCheck, NamesEverySystemAndComponentTypeNotLinkedIn) {
  sd::RegistrationCheck r = sd::CheckRegistrations({"Probe", "NoSuchType"});
  EXPECT_FALSE(r.ok());
  std::vector<std::string> want;
  for (const sd::SystemPhaseRow& row : sd::kSystemPhases)
    want.push_back("system " + std::string(row.system) + " (phase " + std::to_string(static_cast<int>(row.phase)) +
                   ")");
  want.push_back("component type NoSuchType");
  EXPECT_EQ(r.missing, want);
  EXPECT_NE(r.message().find("system InputSystem (phase 10), system UISystem (phase 15)"), std::string::npos)
      << r.message();
}

TEST(RegistrationCheck, PhasesRunInTheirTableOrder) {
  // The table is the order of the frame: it must read top to bottom, without repeats.
  for (size_t i = 1; i < std::size(sd::kSystemPhases); ++i)
    EXPECT_LT(sd::kSystemPhases[i - 1].phase, sd::kSystemPhases[i].phase) << sd::kSystemPhases[i].system;
}

}  // namespace
