/*
 * Runs the engine for a test without the game on top. Each frame moves the manual clock and the
 * application by the same step, and blueprints are built straight under the scene root. Errors
 * logged meanwhile are collected, and those still there at the end fail the test.
 */
#pragma once

#include "app/game_app.h"
#include "engine/host/application.h"
#include "engine/host/clocks.h"
#include "engine/scene/blueprint.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

namespace qv {

// The engine alone, with the baked assets, on a clock that moves 1/60 s a frame.
class EngineTest : public testing::Test {
protected:
    EngineTest() {
        mountAssets();
        Time::useClock(&clock);
        previousSink_ = setLogSink([this](LogLevel level, std::string_view message) {
            if (level == LogLevel::Error) errors.emplace_back(message);
        });
    }

    // Shutting down comes first, while the sink still collects, so errors logged by it count too.
    // Pause, scale, clock and sink outlive the fixture and are put back for the next test in this
    // process.
    ~EngineTest() override {
        Application::shutDown();
        Application::setPaused(false);
        Time::setScale(1);
        Time::useClock(nullptr);
        setLogSink(previousSink_);
        for (const std::string& error : errors) ADD_FAILURE() << "logged: " << error;
    }

    void frames(int count = 1) {
        for (int i = 0; i < count; ++i) {
            clock.advance(1.0 / 60);
            Application::runFrame(1.0 / 60);
        }
    }

    static Node& build(std::string_view xml) {
        Node& node = Blueprint::compile(xml, "test.xml").build(Scene::root());
        node.setActive(true);
        return node;
    }

    ManualClock clock;
    // A test that expects errors clears them.
    std::vector<std::string> errors;

private:
    LogSink previousSink_;
};

} // namespace qv
