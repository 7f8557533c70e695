// Registers the test's level component, so that fixture templates can name it.
#include "nav_scene.h"

namespace test {
SD_COMPONENT(LevelStub) { t.Field("m_NavMesh", &LevelStub::m_NavMesh); }
}  // namespace test
