/*
 * Checks the UI engine on small scenes built by the tests: bindings refused at load, pointer
 * events, layout, picture cropping and text drawing. Pointer events are handed straight to the UI
 * system, and what the elements hear goes into one shared list whose exact order is compared. Only
 * the text test runs frames, on a fuller engine, because it reads pixels back from the screen.
 */
#include <functional>

#include "engine/input/input_setup.h"
#include "engine/render/render_system.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_setup.h"
#include "engine/ui/ui_system.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

using eng::InputAction;
using eng::PointerEventType;

// Scenes of the test's own over a minimal content folder.
class UiEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    content.Write("project.json", R"({"tags": ["Untagged"], "layers": ["Default"]})");
    engine = testing_support::MakeEngine(content.path());
    eng::InstallInput(*engine, eng::InputSetup{});
    eng::InstallUi(*engine, false, {});
    ui = engine->system<eng::UiSystem>();
  }
  // The outcome shows only in the returned text, which stays empty unless the loader reports an
  // error.
  std::string Load(const std::string& scene, const std::string& json) {
    content.Write("scenes/" + scene + ".json", json);
    std::string error;
    engine->LoadSceneNow(scene, &error);
    return error;
  }
  // An element at (x, y, w, h) of the view with an event trigger that records what it hears.
  eng::GameObject& Element(eng::GameObject& parent, const char* name, float x, float y, float w, float h) {
    eng::GameObject& o = engine->CreateObject(name, &parent);
    auto& rt = o.AddComponent<eng::RectTransform>();
    // With both anchors on the parent's top left corner the offsets are plain coordinates in the
    // parent: x 100 and w 200 span 100 to 300.
    rt.anchorMin = rt.anchorMax = {0.0f, 0.0f};
    rt.offsetMin = {x, y};
    rt.offsetMax = {x + w, y + h};
    auto& trigger = o.AddComponent<eng::EventTrigger>();
    for (auto type : {PointerEventType::PointerEnter, PointerEventType::PointerExit, PointerEventType::PointerDown,
                      PointerEventType::PointerUp, PointerEventType::PointerClick}) {
      eng::EventTrigger::Entry entry;
      entry.eventID = type;
      // `name` is captured as a pointer, so the string must outlive the trigger, as the literals
      // passed by the tests do.
      entry.AddListener([this, name](const eng::PointerEventData& d) {
        // Indexed by the numeric value of the event type, so the words must keep the order of the
        // enum.
        static const char* kNames[] = {"enter", "exit", "down", "up", "click"};
        heard.push_back(std::string(name) + " " + kNames[static_cast<int>(d.type)] + " " + std::to_string(d.pointerId));
      });
      trigger.triggers.push_back(entry);
    }
    return o;
  }
  eng::Canvas& MakeCanvas(const char* name, int order) {
    auto& c = engine->CreateObject(name).AddComponent<eng::Canvas>();
    c.sortOrder = order;
    return c;
  }
  // Goes past the input queue, so `heard` is already filled on return.
  void Send(InputAction action, int pointer, eng::Vec2 at) { ui->HandlePointer({pointer, action, at}); }

  // Members are destroyed in reverse order, so the folder outlasts the engine made over it.
  testing_support::TempDir content;
  std::unique_ptr<eng::Engine> engine;
  eng::UiSystem* ui = nullptr;
  std::vector<std::string> heard;
};

// Each row spoils one thing in the binding, and the error has to name the file, the object, the
// index in the list and the complaint. The same scene with a sound binding must then load, which
// shows that nothing else in it was the cause.
TEST_F(UiEngineTest, BadBindingsRefuseTheSceneNamingFileObjectAndField) {
  const std::string scene = R"({"objects": [{"name": "Menu", "components": [{"type": "Canvas"}], "children": [
      {"name": "Go", "components": [{"type": "RectTransform"}, {"type": "StartGameButton"}, {"type": "ChooseDiffLevelBtn"},
       {"type": "Button", "onClick": [BINDING]}]}]}]})";
  struct Row {
    const char* binding;
    const char* complaint;
  };
  const Row rows[] = {
      {R"({"target": "Menu/Go", "component": "StartGameButton", "operation": "Jump"})", "no operation 'Jump'"},
      {R"({"target": "Menu/Gone", "component": "StartGameButton", "operation": "ClickButton"})", "no object at path"},
      {R"({"target": "Menu", "component": "StartGameButton", "operation": "ClickButton"})", "has no StartGameButton"},
      {R"({"target": ".", "component": "Nothing", "operation": "ClickButton"})", "unknown component type"},
      {R"({"target": ".", "component": "StartGameButton", "operation": "ClickButton", "argument": 2})", "takes no argument"},
      {R"({"target": ".", "component": "ChooseDiffLevelBtn", "operation": "ClickButton"})", "needs an integer"},
      {R"({"target": ".", "component": "StartGameButton", "op": "ClickButton"})", "no key 'op'"},
  };
  for (const Row& row : rows) {
    std::string json = scene;
    // 7 is the length of the placeholder word; the replacement uses it up, so every row starts
    // from a fresh copy.
    json.replace(json.find("BINDING"), 7, row.binding);
    std::string error = Load("Bad", json);
    EXPECT_NE(error.find("scenes/Bad.json"), std::string::npos) << error;
    EXPECT_NE(error.find("Menu/Go"), std::string::npos) << error;
    EXPECT_NE(error.find("onClick[0]"), std::string::npos) << error;
    EXPECT_NE(error.find(row.complaint), std::string::npos) << error;
  }
  std::string good = scene;
  good.replace(good.find("BINDING"), 7, R"({"target": ".", "component": "ChooseDiffLevelBtn", "operation": "ClickButton", "argument": 2})");
  EXPECT_EQ(Load("Good", good), "");
}

TEST_F(UiEngineTest, PointersReachTheTopmostElementAndClickOnlyWhereTheyWentDown) {
  auto& low = MakeCanvas("Low", 0);
  auto& high = MakeCanvas("High", 5);
  Element(low.gameObject(), "A", 0, 0, 200, 200);
  Element(high.gameObject(), "B", 100, 0, 200, 200);
  Element(low.gameObject(), "C", 400, 0, 100, 100);

  Send(InputAction::Down, 1, {150, 50});  // both under it: the higher canvas wins
  Send(InputAction::Up, 1, {150, 50});
  Send(InputAction::Down, 2, {50, 50});
  Send(InputAction::Move, 2, {450, 50});
  Send(InputAction::Up, 2, {450, 50});  // went down on A, up on C: no click
  // The up goes to the pressed element, A, though the finger is over C by then, while the last
  // exit goes to C. Lifting a finger also ends its hover, so both sequences close with an exit,
  // after the click where there is one.
  EXPECT_EQ(heard, (std::vector<std::string>{"B enter 1", "B down 1", "B up 1", "B click 1", "B exit 1", "A enter 2",
                                             "A down 2", "A exit 2", "C enter 2", "A up 2", "C exit 2"}));

  heard.clear();
  high.SetEnabled(false);  // a hidden canvas takes nothing
  Send(InputAction::Move, 0, {150, 50});
  Send(InputAction::Move, 0, {600, 50});  // the mouse stays and hovers
  EXPECT_EQ(heard, (std::vector<std::string>{"A enter 0", "A exit 0"}));
}

TEST_F(UiEngineTest, AnElementWithoutAHandlerCoversWhatIsBelow) {
  auto& canvas = MakeCanvas("Menu", 0);
  Element(canvas.gameObject(), "Under", 0, 0, 200, 200);
  eng::GameObject& cover = engine->CreateObject("Cover", &canvas.gameObject());
  // Left at its defaults the rectangle has to reach (50, 50), and as the later sibling it lies
  // above Under. Having no trigger, it makes the lookup return null rather than fall through,
  // until its image stops taking hits.
  cover.AddComponent<eng::RectTransform>();
  cover.AddComponent<eng::Image>();
  EXPECT_EQ(ui->HandlerAt({50, 50}), nullptr);
  cover.GetComponent<eng::Image>()->raycastTarget = false;
  EXPECT_EQ(ui->HandlerAt({50, 50}), canvas.gameObject().FindChild("Under"));
}

TEST_F(UiEngineTest, LayoutAnchorsAndOffsetsNest) {
  eng::GameObject& panel = engine->CreateObject("Panel");
  auto& p = panel.AddComponent<eng::RectTransform>();
  p.anchorMin = p.anchorMax = {0.5f, 1.0f};  // bottom centre
  p.offsetMin = {-320, -100};
  p.offsetMax = {320, 0};
  eng::GameObject& child = engine->CreateObject("Child", &panel);
  auto& c = child.AddComponent<eng::RectTransform>();
  c.anchorMin = {0.5f, 0.0f};
  c.anchorMax = {1.0f, 1.0f};
  c.offsetMin = {10, 10};
  c.offsetMax = {-10, -10};
  // The anchor is the point (640, 720) of the 1280 x 720 view, so the panel spans 320 to 960 and
  // 620 to 720.
  EXPECT_EQ(eng::RectOf(panel), (eng::Rect{320, 620, 640, 100}));
  // Anchors are fractions of the parent, not of the view: x runs from 320 + 320 + 10 = 650 to 960
  // - 10 = 950.
  EXPECT_EQ(eng::RectOf(child), (eng::Rect{650, 630, 300, 80}));
}

// A picture drawn to cover its rectangle shows the part of it at the rectangle's aspect, about
// its anchor, and all of it where the aspects agree.
TEST(UiDrawingTest, ACoveringPictureIsCutToTheRectanglesAspectAboutItsAnchor) {
  // The expected cut is the rectangle divided by the larger of the two scale ratios. On 1600 x 720
  // that is 1.25: 720 / 1.25 = 576 rows stay and 144 go, 72 of them above at anchor 0.5 and all
  // above at 1. For the hills it is 0.75, and 1280 / 0.75 rounds to 1707. An empty rectangle has
  // no aspect to cut to and gets the whole picture.
  struct Case {
    int w, h;
    float rw, rh;
    eng::Vec2 anchor;
    eng::CoverCut cut;
  } cases[] = {
      {1280, 720, 1280, 720, {0.5f, 0.5f}, {0, 0, 1280, 720}},    // 16:9 sky on 16:9: the whole
      {1280, 720, 1600, 720, {0.5f, 0.5f}, {0, 72, 1280, 576}},   // on 20:9: the middle rows
      {1280, 720, 1600, 720, {0.5f, 1.0f}, {0, 144, 1280, 576}},  // kept at its bottom
      {2050, 400, 1280, 300, {0.5f, 1.0f}, {172, 0, 1707, 400}},  // hills: the middle columns
      {2050, 400, 1280, 300, {0.0f, 1.0f}, {0, 0, 1707, 400}},
      {100, 100, 0, 50, {0.5f, 0.5f}, {0, 0, 100, 100}},          // an empty rectangle
  };
  for (const Case& c : cases) {
    const eng::CoverCut cut = eng::CoverCutOf(c.w, c.h, c.rw, c.rh, c.anchor);
    EXPECT_EQ(cut.x, c.cut.x) << c.rw << "x" << c.rh;
    EXPECT_EQ(cut.y, c.cut.y) << c.rw << "x" << c.rh;
    EXPECT_EQ(cut.w, c.cut.w) << c.rw << "x" << c.rh;
    EXPECT_EQ(cut.h, c.cut.h) << c.rw << "x" << c.rh;
  }
}

// Drawn for real: the text picture is made once and again only when the text changes.
TEST(UiDrawingTest, TextIsRenderedOnceAndRebuiltOnlyOnChange) {
  auto engine = testing_support::MakeFullEngine(RIDGERUN_SOURCE_CONTENT);
  eng::GameObject& root = engine->CreateObject("Canvas");
  root.AddComponent<eng::Canvas>();
  eng::GameObject& label = engine->CreateObject("Label", &root);
  label.AddComponent<eng::RectTransform>();
  auto& text = label.AddComponent<eng::Text>();
  text.text = "Ёлки — «Риджран» №1";
  text.fontSize = 64;
  text.color = {1.0f, 0.0f, 0.0f, 1.0f};
  testing_support::RunFrames(*engine, 3);
  EXPECT_EQ(text.rebuilds, 1);
  // Red glyph pixels in the middle of the view.
  auto& screen = engine->system<eng::RenderSystem>()->screen();
  int red = 0;
  // Samples the row at half the view's height. Red is bits 16 to 23 and green bits 8 to 15, so
  // 0xFFFF0000 counts while white fails on its green.
  for (int x = 300; x < 980; ++x) {
    std::uint32_t argb = screen.PixelAt(x, 360);
    if (((argb >> 16) & 0xFF) > 200 && ((argb >> 8) & 0xFF) < 60) ++red;
  }
  EXPECT_GT(red, 20);
  text.color = {0.0f, 1.0f, 0.0f, 1.0f};  // a colour is a tint, not a new picture
  testing_support::RunFrames(*engine, 2);
  EXPECT_EQ(text.rebuilds, 1);
  text.text = "Ridgerun";
  // Assigning the field is enough: the following frames notice the new text without any call to
  // mark it changed.
  testing_support::RunFrames(*engine, 2);
  EXPECT_EQ(text.rebuilds, 2);
}

}  // namespace
}  // namespace ui_test
