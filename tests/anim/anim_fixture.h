/*
 * Sets the ground for animation tests: JSON written to a temporary folder is loaded as a
 * controller, an animator is put on a new object to play it, and frames are run to move it on. Id
 * and InState compare states by name hash, which is how the animator reports them.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/anim_setup.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/app/app_options.h"
#include "engine/app/engine_modules.h"
#include "engine/content/asset_store.h"
#include "engine/core/engine.h"
#include "engine/content/type_builder.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace anim_test {

// A headless engine with the animation subsystem over a content folder the test writes.
class AnimFixture : public ::testing::Test {
 protected:
  AnimFixture() {
    engine = testing_support::MakeEngine(dir.path());
    eng::InstallAnimation(*engine);
  }

  // A fault in the JSON comes out of here as the loader's exception, which the bad-event test
  // waits for.
  eng::AnimatorController& Controller(const std::string& name, const std::string& json) {
    dir.Write("anim/" + name + ".json", json);
    return engine->assets().Load<eng::AnimatorController>("anim/" + name + ".json");
  }

  eng::Animator& MakeAnimator(eng::AnimatorController& controller, const std::string& name = "actor") {
    eng::GameObject& o = engine->CreateObject(name);
    auto& a = o.AddComponent<eng::Animator>();
    a.controller = &controller;
    return a;
  }

  void Frames(int n) { testing_support::RunFrames(*engine, n); }

  // Declared before engine, so the folder outlives the engine that reads from it.
  testing_support::TempDir dir;
  std::unique_ptr<eng::Engine> engine;
};

inline int Id(const char* name) { return eng::Animator::StringToHash(name); }

inline bool InState(const eng::Animator& a, int layer, const char* state) {
  return a.GetCurrentAnimatorStateInfo(layer).shortNameHash == Id(state);
}

}  // namespace anim_test
