#include "engine/storage/storage_setup.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/storage/key_value_store.h"

namespace eng {

namespace {
class StoreService : public Subsystem {
 public:
  StoreService(const std::string& path, Logger& log) : store(path, log) {}

  void JoinFrame(Engine& engine) {
    // A lost display ends the process inside the next X call, drawing's or the next frame's
    // events', without a way back: what the frame changed is on disk before it is drawn.
    engine.JoinPhase("effects", [this](Engine&) { store.FlushIfDue(); });
    engine.JoinPhase("end", [this](Engine&) { store.FlushIfDue(); });
    engine.Listen<EngineEnding>([this](EngineEnding&) { store.Flush(); });
    // The system may end an app in the background: the store in use is on disk by then.
    engine.Listen<BackgroundChanged>([&engine](BackgroundChanged& n) {
      if (n.inBackground) engine.store().Flush();
    });
  }

  KeyValueStore store;
};
}  // namespace

void InstallStorage(Engine& engine, const std::string& dataDir) {
  auto& service =
      engine.AddSystem(std::make_unique<StoreService>(dataDir.empty() ? std::string() : dataDir + "/store.json", engine.log()));
  engine.ProvideStore(service.store);
}

}  // namespace eng
