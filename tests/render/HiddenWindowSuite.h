#pragma once

#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "GlDriverHold.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/platform/sdl/HiddenGlWindow.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlRenderer.h"

// A suite of render tests sharing one hidden `Width` x `Height` window, opened for the whole
// suite; each test draws into its own world with a fresh GL renderer. A machine that cannot
// make a GL context skips the suite.
template <int Width, int Height>
class HiddenWindowSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        window_ = engine::sdl::OpenHiddenGlWindow("render test", Width, Height, error);
        if (!window_) {
            skipReason_ = "no GL context: " + error;
            return;
        }
        HoldGlDriverLoaded();
    }
    static void TearDownTestSuite() { window_.reset(); }

    // Derived suites build their scene after calling this, unless IsSkipped().
    void SetUp() override {
        if (!window_) {
            GTEST_SKIP() << skipReason_;
        }
        engine::Screen::SetResolution(Width, Height);
        std::string error;
        auto renderer = engine::GlRenderer::Create(error);
        ASSERT_NE(renderer, nullptr) << error;
        engine::InstallRenderer(world, std::move(renderer));
    }

    engine::World world;

private:
    static inline std::unique_ptr<engine::sdl::GlWindow> window_;
    static inline std::string skipReason_;
};
