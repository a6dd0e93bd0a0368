/*
 * Builds a benchmark's world in one pass: the window with its GL context first, then the content,
 * the headless app, the in-memory folders and preferences, and the renderer last. A failed window
 * or renderer leaves its reason in error_ and ends the constructor early.
 */
#include "ScreenBenchWorld.h"

#include "engine/core/Screen.h"
#include "engine/platform/MemoryFolder.h"
#include "engine/platform/PersistentFolders.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/sdl/HiddenGlWindow.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlRenderer.h"
#include "game/core/SceneID.h"
#include "game/loop/GameContent.h"
#include "game/screens/ScreenContent.h"

ScreenBenchWorld::ScreenBenchWorld(const char* title, int width, int height) {
    std::string error;
    window_ = engine::sdl::OpenHiddenGlWindow(title, width, height, error);
    if (!window_) {
        // app_ is still null on this path, so callers must check error() before touching app() or
        // world().
        error_ = "no GL context: " + error;
        return;
    }
    RegisterGameContent();
    RegisterScreenContent();
    app_ = std::make_unique<engine::HeadlessApp>(BuildList());
    engine::World& world = app_->world();
    engine::PersistentFolders::Install(world, std::make_shared<engine::MemoryFolder>(),
                                       std::make_shared<engine::MemoryFolder>());
    engine::Preferences::Install(world, engine::PreferenceStore::InMemory());
    engine::Screen::SetResolution(width, height);
    auto renderer = engine::GlRenderer::Create(error);
    if (!renderer) {
        error_ = "no renderer: " + error;
        return;
    }
    engine::InstallRenderer(world, std::move(renderer));
}
