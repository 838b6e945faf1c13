#pragma once
#include <string>

#include "game/core/event.h"

namespace eng {
class KeyValueStore;
class Logger;
}  // namespace eng

namespace game {

// A choice of the player's that the store keeps, that screens change and components follow: each
// saving store class derives from it with itself (`class XStore : public StoredChoice<XStore>`)
// and calls TellChanged once it has written. Their values and checks stay their own.
template <class Store>
class StoredChoice {
 public:
  using ChangeHandler = Handler<>;

  static void Subscribe(const ChangeHandler& h) { changed_.Subscribe(h); }
  static void Unsubscribe(const ChangeHandler& h) { changed_.Unsubscribe(h); }

 protected:
  static void TellChanged() { changed_.Raise(); }

 private:
  static inline Event<StoredChoice> changed_;
};

// Warns that the store holds `value` under `key` and the game cannot use it (`why`), naming the
// store's file: the caller goes on with the default. Said once a run for each key and value.
void WarnStoredValueRefused(eng::Logger& log, const eng::KeyValueStore& store, const std::string& key, int value,
                            const std::string& why);

}  // namespace game
