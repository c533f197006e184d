#pragma once

// For tests and benchmarks in the same process: put a scene on the simulated
// desktop behind Desktop::current() without a file. After a load, it shows that
// scene and no longer reads DESKTOP_SCENE.

#include <string>
#include <string_view>

#include "Desktop/sim/Scene.hpp"

namespace Desktop::Sim {

// Each load starts a fresh desktop: virtual clock at 0, no journal entries, no
// request counts. Elements of an earlier scene then read as gone. A broken scene
// throws SceneError and leaves the desktop as it was.
void loadScene(std::string_view json);
void loadSceneFile(const std::string& path);
void loadEmptyDesktop();

// What the code under test did to it: SimPlatform::instance() has the journal,
// the request counts and the clock.

}  // namespace Desktop::Sim
