#pragma once
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace eng {
class KeyValueStore;
class Text;
}  // namespace eng

namespace game {

// A level's time in game seconds, from its start until its outcome is decided (the finish reached
// or the hero dead; a pause stops it). The HUD shows it while the player has the timer on; a won
// level keeps its best time in the store, and the result screen shows the time and the best.
class SpeedrunTimer : public eng::Component {
 public:
  eng::Ref<eng::GameObject> _clock;  // the HUD clock, shown while the timer is on
  eng::Ref<eng::Text> _text;         // its text
  eng::Ref<eng::Text> _resultText;  // the result screen's line
  float elapsed = 0.0f;  // for the state dump; the count itself is kept in double
  bool running = true;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void OnLevelWon();
  void OnSettingsChanged();

  // "1:05.3" on the HUD, "1:05.32" on the result screen.
  static std::string Clock(int milliseconds, bool hundredths);
  static constexpr const char* kBestTimePrefix = "best_time_";
  static std::string BestTimeKey(std::string_view level) {
    std::string key;
    return BestTimeKey(level, key);
  }
  // The same written into `room`, which keeps its capacity: no heap call once it is large enough.
  static const std::string& BestTimeKey(std::string_view level, std::string& room) {
    room.assign(kBestTimePrefix);
    room += level;
    return room;
  }
  // Keeps `milliseconds` as the level's best when it beats the stored one; true when it did.
  static bool RecordBest(eng::KeyValueStore& store, const std::string& level, int milliseconds);
  // The same under the level's store key (BestTimeKey).
  static bool RecordBestAt(eng::KeyValueStore& store, const std::string& key, int milliseconds);

 private:
  void ShowClock();
  // Summed in float, a 60th of a second sixty times falls short of a second.
  double elapsed_ = 0.0;
  bool shown_ = false;
  int shownTenths_ = -1;
  // The result line is put together here, in room taken when the timer is made, so the frame a
  // level is won takes little from the heap.
  std::string line_;
  std::string key_;
};

}  // namespace game
