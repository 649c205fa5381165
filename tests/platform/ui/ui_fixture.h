#pragma once
// An engine test with the widget types registered.
#include "platform/core/type_registry.h"
#include "support/engine_fixture.h"

namespace patrol::test {

class UiTest : public EngineTest {
protected:
    void SetUp() override { EngineTest::SetUp(); }
};

} // namespace patrol::test
