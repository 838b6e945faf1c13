#include <string>
#include <vector>

#include "engine/content/object_reader.h"
#include "engine/content/state_dump.h"
#include "engine/core/staging.h"
#include "game/level/render_visibility_handler.h"
#include "render_fixture.h"

namespace {

// Notes what its object's renderer reports, in order.
class Journal : public eng::Component, public eng::VisibilityListener {
 public:
  std::vector<std::string>* out = nullptr;
  void OnBecameVisible() override { out->push_back("visible"); }
  void OnBecameInvisible() override { out->push_back("invisible"); }
};

class VisibilityTest : public RenderFixture {
 public:
  void SetUp() override {
    RenderFixture::SetUp();
    sprite = &AddSprite("box", SpriteOf("art/props.json", "health_box"), {10.0f, 0.0f});
    auto& j = sprite->gameObject().AddComponent<Journal>();
    j.out = &notes;
    handler = &sprite->gameObject().AddComponent<game::RenderVisibilityHandler>();
  }
  void MoveTo(float x) { sprite->gameObject().localPosition.x = x; }

  eng::SpriteRenderer* sprite = nullptr;
  game::RenderVisibilityHandler* handler = nullptr;
  std::vector<std::string> notes;
};

TEST_F(VisibilityTest, NothingIsReportedUntilTheRendererIsFirstSeen) {
  Frame(3);
  EXPECT_FALSE(handler->isVisible());
  EXPECT_FALSE(sprite->isVisible());
  EXPECT_TRUE(notes.empty());
  sprite->SetEnabled(false);  // leaving a view it never was in says nothing either
  Frame();
  sprite->SetEnabled(true);
  Frame();
  EXPECT_TRUE(notes.empty());
}

TEST_F(VisibilityTest, ComingIntoAndLeavingTheViewAreReportedOnceEachAfterDrawing) {
  int seen = 0, lost = 0;
  struct Counter : eng::Component {
    int* seen;
    int* lost;
    void Seen() { ++*seen; }
    void Lost() { ++*lost; }
  };
  auto& counter = sprite->gameObject().AddComponent<Counter>();
  counter.seen = &seen;
  counter.lost = &lost;
  handler->SubscribeBecameVisible(game::Handler<>::Of<&Counter::Seen>(&counter));
  handler->SubscribeBecameInvisible(game::Handler<>::Of<&Counter::Lost>(&counter));

  MoveTo(0.5f);
  EXPECT_FALSE(handler->isVisible());  // not before the frame is drawn
  Frame();
  EXPECT_TRUE(handler->isVisible());
  EXPECT_EQ(seen, 1);
  Frame(3);
  EXPECT_EQ(seen, 1);
  // Just past the right edge of the view (3.2 units from the centre) is out of view.
  MoveTo(3.2f + 0.2f);
  Frame();
  EXPECT_FALSE(handler->isVisible());
  EXPECT_EQ(lost, 1);
  MoveTo(0.0f);
  Frame();
  sprite->gameObject().SetActive(false);  // an inactive renderer is seen by nobody
  Frame();
  EXPECT_EQ((std::vector<std::string>{"visible", "invisible", "visible", "invisible"}), notes);
  EXPECT_EQ(seen, 2);
  EXPECT_EQ(lost, 2);

  // A listener that takes itself out hears nothing more.
  handler->UnsubscribeBecameVisible(game::Handler<>::Of<&Counter::Seen>(&counter));
  handler->UnsubscribeBecameInvisible(game::Handler<>::Of<&Counter::Lost>(&counter));
  sprite->gameObject().SetActive(true);
  Frame();
  sprite->gameObject().SetActive(false);
  Frame();
  EXPECT_EQ(seen, 2);
  EXPECT_EQ(lost, 2);
}

TEST_F(VisibilityTest, ContentSetsTheFlagAndTheDumpAndClonesCarryIt) {
  const eng::Json doc = eng::Json::parse(
      R"([{"name": "lamp", "components": [{"type": "RenderVisibilityHandler", "isVisible": true}]}])");
  const std::vector<eng::GameObject*> roots = eng::ReadObjects(*engine, "test.json", doc);
  eng::Staging::Commit(*engine, roots);
  eng::GameObject& lamp = *roots.front();
  EXPECT_TRUE(lamp.GetComponent<game::RenderVisibilityHandler>()->isVisible());
  EXPECT_TRUE(engine->Instantiate(lamp).GetComponent<game::RenderVisibilityHandler>()->isVisible());

  const eng::Json dump = eng::DumpState(*engine);
  std::vector<bool> dumped;
  for (const auto& o : dump["objects"]) {
    for (const auto& c : o["components"]) {
      if (c["type"] == "RenderVisibilityHandler") dumped.push_back(c["fields"]["isVisible"].get<bool>());
    }
  }
  // The box's handler, never seen, and the lamp and its copy.
  EXPECT_EQ(dumped, (std::vector<bool>{false, true, true}));
}

TEST_F(VisibilityTest, AnyCameraIsEnough) {
  eng::GameObject& second = engine->CreateObject("Camera 2");
  second.localPosition = {10.0f, 0.0f, 0.0f};
  second.AddComponent<eng::Camera>().depth = 1;
  Frame();
  EXPECT_TRUE(handler->isVisible());
  second.SetActive(false);
  Frame();
  EXPECT_FALSE(handler->isVisible());
}

// Renderers that go are dropped from the system's lists some frames later; the others' notices
// must stay theirs, with or without a camera looking meanwhile.
TEST_F(VisibilityTest, RenderersThatGoLeaveTheOthersNoticesAsTheyWere) {
  std::vector<std::string> journals[4];
  std::vector<eng::SpriteRenderer*> boxes;
  for (int i = 0; i < 4; ++i) {
    boxes.push_back(&AddSprite("box " + std::to_string(i), SpriteOf("art/props.json", "health_box"),
                               {i < 2 ? 0.5f * static_cast<float>(i) : 10.0f, 0.0f}));
    boxes.back()->gameObject().AddComponent<Journal>().out = &journals[i];
  }
  Frame();  // boxes 0 and 1 in view, 2 and 3 not
  engine->Destroy(boxes[0]->gameObject());
  Frame();
  boxes[2]->gameObject().localPosition.x = 0.0f;
  Frame();
  EXPECT_TRUE(boxes[1]->isVisible());
  EXPECT_TRUE(boxes[2]->isVisible());
  EXPECT_FALSE(boxes[3]->isVisible());

  camera->SetEnabled(false);  // nobody looks while one more goes
  engine->Destroy(boxes[2]->gameObject());
  Frame(2);
  camera->SetEnabled(true);
  boxes[3]->gameObject().localPosition.x = 0.0f;
  Frame();
  EXPECT_TRUE(boxes[1]->isVisible());
  EXPECT_TRUE(boxes[3]->isVisible());
  EXPECT_EQ(journals[1], (std::vector<std::string>{"visible", "invisible", "visible"}));
  EXPECT_EQ(journals[3], (std::vector<std::string>{"visible"}));
}

}  // namespace
