#pragma once
// A fresh engine per test, with every type registered and the log empty.
#include "platform/app/application.h"
#include "platform/core/log.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/lifetime.h"
#include "platform/scene/scene_manager.h"
#include "register_game.h"
#include "state/run_start.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace patrol::test {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterGameTypes();
        Log::Clear();
        // Run-wide device state that an earlier test may have changed.
        Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        RunStart::Reset();
        engine = std::make_unique<Engine>();
        SceneManager::Install(*engine);
    }
    void TearDown() override { engine.reset(); }

    // True when some line of the log (not yet drained) contains `text`.
    static bool Logged(const std::string& text)
    {
        auto lines = Log::Peek();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }

    std::unique_ptr<Engine> engine;
};

} // namespace patrol::test
