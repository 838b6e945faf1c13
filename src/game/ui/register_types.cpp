/*
 * Tells the engine's type registry which UI components exist and which of their fields and
 * operations go by name. Each entry pairs a string with a type or a member pointer, so content can
 * refer to a member without knowing the C++ class. The strings are therefore a contract of their
 * own: renaming a C++ member leaves content alone, renaming its string does not. MyButton comes
 * before the types that name it as their base.
 */
#include "engine/content/type_builder.h"
#include "engine/ui/button.h"
#include "game/core/loading.h"
#include "game/ui/assign_canvas_ui_methods.h"
#include "game/ui/assign_text.h"
#include "game/ui/choose_diff_level_btn.h"
#include "game/ui/click_sound.h"
#include "game/ui/close_canvas_button.h"
#include "game/ui/continue_play_button.h"
#include "game/ui/difficulty_mark.h"
#include "game/ui/disable_continue.h"
#include "game/ui/exit_game_button.h"
#include "game/ui/exit_main_menu_button.h"
#include "game/ui/load_level_button.h"
#include "game/ui/main_menu_controller.h"
#include "game/ui/menu_sound.h"
#include "game/ui/my_button.h"
#include "game/ui/new_game_button.h"
#include "game/ui/pause_button.h"
#include "game/ui/pause_on_background.h"
#include "engine/content/asset_store.h"
#include "game/ui/controls_screen.h"
#include "game/ui/input_screens.h"
#include "game/ui/pause_on_pad.h"
#include "game/ui/touch_layout_preview.h"
#include "game/ui/touch_layout_screen.h"
#include "game/ui/touch_controls_layout.h"
#include "game/ui/restart_game_button.h"
#include "game/ui/set_image.h"
#include "game/ui/start_game_button.h"

namespace game {

void RegisterUiTypes(eng::TypeRegistry& registry) {
  // The pointer is to a virtual method, so calling it on a subclass object runs that subclass's
  // override. That is why most buttons below name the base and do not list ClickButton again.
  registry.Component<MyButton>("MyButton").Operation("ClickButton", &MyButton::ClickButton);
  registry.Component<StartGameButton>("StartGameButton").Base<MyButton>();
  // Start and ClickButton use these canvases without testing them, so all three have to stay
  // Required.
  registry.Component<NewGameButton>("NewGameButton")
      .Base<MyButton>()
      .Field("MainMenu", &NewGameButton::MainMenu, eng::Required)
      .Field("QuestionAboutNewGame", &NewGameButton::QuestionAboutNewGame, eng::Required)
      .Field("StoryCanvas", &NewGameButton::StoryCanvas, eng::Required);
  // Both canvases are used untested in ClickButton, hence Required.
  registry.Component<RestartGameButton>("RestartGameButton")
      .Base<MyButton>()
      .Field("story_canvas", &RestartGameButton::story_canvas, eng::Required)
      .Field("question_canvas", &RestartGameButton::question_canvas, eng::Required);
  registry.Component<CloseCanvasButton>("CloseCanvasButton")
      .Base<MyButton>()
      .Field("closingCanvas", &CloseCanvasButton::closingCanvas, eng::Required)
      .Field("openingCanvas", &CloseCanvasButton::openingCanvas, eng::Required);
  // ClickButton comes with the base; the win and continue clicks are separate operations because
  // they set current_level differently before the load. "LoadGame" is also the string those click
  // methods pass to Invoke, so the two names have to change together.
  registry.Component<LoadLevelButton>("LoadLevelButton")
      .Base<MyButton>()
      .Operation("ClickButtonWin", &LoadLevelButton::ClickButtonWin)
      .Operation("ClickContinueGameButton", &LoadLevelButton::ClickContinueGameButton)
      .Operation("LoadGame", &LoadLevelButton::LoadGame);
  // popup_menu is not Required: PauseButton::Start looks the canvas up by object name and
  // overwrites whatever was set here, and Pause copes with finding none.
  registry.Component<PauseButton>("PauseButton").Base<MyButton>().Field("popup_menu", &PauseButton::popup_menu);
  registry.Component<PauseOnBackground>("PauseOnBackground");
  // Both buttons may be left unset; ContinueFromResult skips an empty reference.
  registry.Component<PauseOnPad>("PauseOnPad")
      .Field("_wonContinue", &PauseOnPad::_wonContinue)
      .Field("_failedContinue", &PauseOnPad::_failedContinue);
  // The texts for the four actions, on keys and on pad, and the hint are Required, while returnTo
  // may be left out.
  registry.Component<ControlsScreen>("ControlsScreen")
      .Base<MyButton>()
      .Field("_leftKey", &ControlsScreen::_leftKey, eng::Required)
      .Field("_rightKey", &ControlsScreen::_rightKey, eng::Required)
      .Field("_jumpKey", &ControlsScreen::_jumpKey, eng::Required)
      .Field("_fireKey", &ControlsScreen::_fireKey, eng::Required)
      .Field("_leftPad", &ControlsScreen::_leftPad, eng::Required)
      .Field("_rightPad", &ControlsScreen::_rightPad, eng::Required)
      .Field("_jumpPad", &ControlsScreen::_jumpPad, eng::Required)
      .Field("_firePad", &ControlsScreen::_firePad, eng::Required)
      .Field("_hint", &ControlsScreen::_hint, eng::Required)
      .Field("returnTo", &ControlsScreen::returnTo)
      .Operation("RebindKey", &ControlsScreen::RebindKey)
      .Operation("RebindPad", &ControlsScreen::RebindPad)
      .Operation("RestoreDefaults", &ControlsScreen::RestoreDefaults)
      .Operation("Back", &ControlsScreen::Back);
  // `step` is the one field in this function with a range, 1 to 50.
  registry.Component<TouchLayoutScreen>("TouchLayoutScreen")
      .Base<MyButton>()
      .Field("_sizeValue", &TouchLayoutScreen::_sizeValue, eng::Required)
      .Field("_opacityValue", &TouchLayoutScreen::_opacityValue, eng::Required)
      .Field("_shownValue", &TouchLayoutScreen::_shownValue, eng::Required)
      .Field("returnTo", &TouchLayoutScreen::returnTo)
      .Field("step", &TouchLayoutScreen::step, eng::Range{1, 50})
      .Operation("ChangeSize", &TouchLayoutScreen::ChangeSize)
      .Operation("ChangeOpacity", &TouchLayoutScreen::ChangeOpacity)
      .Operation("ToggleShown", &TouchLayoutScreen::ToggleShown)
      .Operation("Back", &TouchLayoutScreen::Back);
  // Neither template is Required, which matches the test before each Instantiate in
  // InputScreens::Awake.
  registry.Component<InputScreens>("InputScreens")
      .Field("controlsScreen", &InputScreens::controlsScreen)
      .Field("touchLayoutScreen", &InputScreens::touchLayoutScreen);
  registry.Component<TouchLayoutPreview>("TouchLayoutPreview").Field("frame", &TouchLayoutPreview::frame, eng::Required);
  registry.Component<TouchControlsLayout>("TouchControlsLayout").Field("controls", &TouchControlsLayout::controls, eng::Required);
  // Unlike PauseButton's field of the same name, this popup_menu is Required and has to be set in
  // content.
  registry.Component<ContinuePlayButton>("ContinuePlayButton")
      .Base<MyButton>()
      .Field("popup_menu", &ContinuePlayButton::popup_menu, eng::Required);
  registry.Component<ExitMainMenuButton>("ExitMainMenuButton").Base<MyButton>();
  registry.Component<ExitGameButton>("ExitGameButton").Base<MyButton>();
  registry.Component<ClickSound>("ClickSound")
      .Base<MyButton>()
      .Operation("ClickButtonInGame", &ClickSound::ClickButtonInGame);
  // The cast picks the ClickButton that takes an int, so this entry's operation carries an
  // argument under the same name as the base's operation without one.
  registry.Component<ChooseDiffLevelBtn>("ChooseDiffLevelBtn")
      .Base<MyButton>()
      .Operation("ClickButton", static_cast<void (ChooseDiffLevelBtn::*)(int)>(&ChooseDiffLevelBtn::ClickButton));

  registry.Component<MainMenuController>("MainMenuController");
  // IsDontDestroyOnLoad is inherited from the singleton base class and is listed here because no
  // Base is named for this entry.
  registry.Component<MenuSound>("MenuSound")
      .Field("IsDontDestroyOnLoad", &MenuSound::IsDontDestroyOnLoad)
      .Field("clickSound", &MenuSound::clickSound)
      .Field("_audio", &MenuSound::_audio)
      .Operation("PlayClick", &MenuSound::PlayClick);
  registry.Component<DisableContinue>("DisableContinue");
  // `mark` is used untested in every Update, so it has to be Required; `level` keeps its default
  // of 1 when content does not set it.
  registry.Component<DifficultyMark>("DifficultyMark")
      .Field("level", &DifficultyMark::level)
      .Field("mark", &DifficultyMark::mark, eng::Required);

  registry.Component<AssignCanvasUIMethods>("AssignCanvasUIMethods")
      .Field("forwardButton", &AssignCanvasUIMethods::forwardButton, eng::Required)
      .Field("backButton", &AssignCanvasUIMethods::backButton, eng::Required)
      .Field("jumpButton", &AssignCanvasUIMethods::jumpButton, eng::Required)
      .Field("attackButton", &AssignCanvasUIMethods::attackButton, eng::Required)
      .Field("pauseButton", &AssignCanvasUIMethods::pauseButton, eng::Required)
      .Operation("SetMethods", &AssignCanvasUIMethods::SetMethods);

  registry.Component<AssignText>("AssignText").Field("_textType", &AssignText::_textType);
  // Left unset, `banner` is false and the image gets the language's logo.
  registry.Component<SetImage>("SetImage").Field("banner", &SetImage::banner);

  // Loading is declared under game/core, not with the UI classes, but is registered along with
  // them.
  registry.Component<Loading>("Loading")
      .Field("time_before_load", &Loading::time_before_load)
      .Field("_advise", &Loading::_advise, eng::Required)
      .Operation("LoadScene", &Loading::LoadScene);
}

}  // namespace game
