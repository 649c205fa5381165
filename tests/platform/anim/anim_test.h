#pragma once
// The engine fixture with the animation layer's types registered.
#include "platform/core/type_registry.h"
#include "support/engine_fixture.h"

namespace patrol::test {

class AnimTest : public EngineTest {
protected:
    void SetUp() override { EngineTest::SetUp(); }
};

} // namespace patrol::test
