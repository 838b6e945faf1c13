/*
 * Polls the change stamp of the current level's map and swaps the level in place when the file
 * changes. OnSceneLoaded picks the file to watch, EndFrame compares stamps, Reload carries the
 * hero's position and the run's time into the new scene, and ShowError shows or hides the message.
 * While reloading_ is set, a scene load leaves the message alone, so Reload itself decides what is
 * shown once it knows the outcome.
 */
#include "game/settings/level_watch.h"

#include <memory>
#include <vector>

#include "engine/content/content_files.h"
#include "engine/core/world.h"
#include "engine/platform/files.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/player/character.h"
#include "game/settings/speedrun_timer.h"

namespace game {

namespace {
constexpr int kErrorSortOrder = 1000;  // over every canvas of a level

// The hero among staged objects, or null.
eng::GameObject* FindHero(eng::GameObject& root) {
  // Depth first, with the object itself tested before its children, so the first match in tree
  // order wins.
  if (root.GetComponent<Character>() != nullptr) return &root;
  for (eng::GameObject* child : root.children()) {
    if (eng::GameObject* hero = FindHero(*child)) return hero;
  }
  return nullptr;
}
}  // namespace

void LevelWatch::JoinFrame(eng::World& engine) {
  engine.JoinPhase("end", [this](eng::World& e) { EndFrame(e); });
  engine.Listen<eng::SceneLoaded>([this, &engine](eng::SceneLoaded& n) { OnSceneLoaded(engine, n.name); });
}

void LevelWatch::OnSceneLoaded(eng::World& engine, const std::string& name) {
  const std::string map = "levels/" + name + ".tmj";
  file_ = engine.content().Exists(map) ? engine.content().FullPath(map) : std::string();
  // Taken afresh on each scene load, so a different stamp later means the file changed after this
  // point.
  stamp_ = file_.empty() ? 0 : eng::platform::FileChangeStamp(file_);
  sinceCheck_ = 0.0f;
  // Another scene or a good save: what the error was about is gone.
  if (!reloading_) ShowError(engine, "");
}

void LevelWatch::EndFrame(eng::World& engine) {
  if (file_.empty()) return;
  // Unscaled time keeps the checks going while the level is paused. At 0.02 s a frame the
  // thirteenth frame brings the sum to 0.26 and makes the check.
  sinceCheck_ += engine.time().unscaledDeltaTime;
  if (sinceCheck_ < kCheckEvery) return;
  sinceCheck_ = 0.0f;
  const long long stamp = eng::platform::FileChangeStamp(file_);
  // A zero stamp is passed over without being stored, so the next non-zero one is still compared
  // with that of the last version read.
  if (stamp == 0 || stamp == stamp_) return;
  // Stored before the reload, so a map that cannot be read is tried once per save and not again at
  // every check.
  stamp_ = stamp;
  Reload(engine);
}

void LevelWatch::Reload(eng::World& engine) {
  Character* live = engine.FindFirst<Character>();
  // Position and time are copied out before the reload, because the old objects may be gone
  // afterwards; the callback uses live only as a null test.
  const eng::Vec3 heroAt = live != nullptr ? live->gameObject().position() : eng::Vec3{};
  // The run goes on where the hero stood, and so does its time: started again from nothing, a win
  // after the reload kept a few seconds as the level's best.
  const SpeedrunTimer* liveTimer = engine.FindFirst<SpeedrunTimer>();
  const float ran = liveTimer != nullptr ? liveTimer->elapsed : 0.0f;
  std::string error;
  reloading_ = true;
  const bool read = engine.ReloadSceneNow(error, [&](const std::vector<eng::GameObject*>& roots) {
    // Without a hero in the old level, the new one keeps its own starting position, and its timer
    // is left alone too.
    if (live == nullptr) return;
    for (eng::GameObject* root : roots) {
      if (auto* timer = root->GetComponentInChildren<SpeedrunTimer>()) timer->elapsed = ran;
    }
    for (eng::GameObject* root : roots) {
      if (eng::GameObject* hero = FindHero(*root)) {
        hero->SetPosition(heroAt);
        break;
      }
    }
  });
  reloading_ = false;
  if (!read) {
    engine.log().Error("--watch: " + error + "; the level keeps running as it was");
    ShowError(engine, error);
    return;
  }
  // The new level runs, as one the loading screen brings does, though the old one was paused.
  engine.time().timeScale = 1.0f;
  engine.SetAudioPause(false);
  ++reloads_;
  ShowError(engine, "");
  engine.log().Info("--watch: reloaded " + file_);
}

void LevelWatch::ShowError(eng::World& engine, const std::string& message) {
  shownError_ = message;
  if (message.empty()) {
    if (errorCanvas_) errorCanvas_->GetComponent<eng::Canvas>()->SetEnabled(false);
    return;
  }
  if (!errorCanvas_) {
    // Built on the first error and reused for later ones. DontDestroyOnLoad carries the canvas
    // through scene loads, so a message can outlast the scene it was made in.
    eng::GameObject& canvas = engine.CreateObject("ContentErrorCanvas");
    engine.DontDestroyOnLoad(canvas);
    engine.AddComponent<eng::Canvas>(canvas).sortOrder = kErrorSortOrder;
    eng::GameObject& panel = engine.CreateObject("Panel", &canvas);
    auto& rect = engine.AddComponent<eng::RectTransform>(panel);
    // Anchored along the top edge at full width: the offsets leave a margin of 16 at the top and
    // sides and make the panel 120 high, from -136 to -16.
    rect.anchorMin = {0.0f, 1.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.offsetMin = {16.0f, -136.0f};
    rect.offsetMax = {-16.0f, -16.0f};
    engine.AddComponent<eng::Image>(panel).color = {0.35f, 0.02f, 0.02f, 0.88f};
    eng::GameObject& label = engine.CreateObject("Message", &panel);
    auto& inset = engine.AddComponent<eng::RectTransform>(label);
    inset.offsetMin = {16.0f, 12.0f};
    inset.offsetMax = {-16.0f, -12.0f};
    auto& text = engine.AddComponent<eng::Text>(label);
    text.fontSize = 20;
    text.alignment = eng::TextAnchor::UpperLeft;
    errorCanvas_ = &canvas;
    errorText_ = &text;
  }
  errorText_->text = message;
  errorCanvas_->GetComponent<eng::Canvas>()->SetEnabled(true);
}

LevelWatch& InstallLevelWatch(eng::World& engine) { return engine.AddSystem(std::make_unique<LevelWatch>()); }

}  // namespace game
