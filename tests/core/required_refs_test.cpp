/*
 * Each case takes one reference out of a private copy of the shipped content, starts the real game
 * on that copy and expects it to refuse. The test links the content into a temporary folder,
 * replaces one link with a true copy, and lets TakeOut edit that copy through FindObject. The game
 * then runs as a separate process, and its exit status and error output are compared with the
 * case. A case whose target has gone from the shipped content fails before the game is started, so
 * an outdated case can't pass unnoticed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/linked_content.h"
#include "support/temp_dir.h"

namespace {

using nlohmann::json;

// One reference that content must set, taken out of a copy of the shipped content.
struct MissingRef {
  // Also becomes the end of the test's name, so it must be unique and made of letters, digits and
  // underscores.
  const char* name;
  const char* file;       // under content/
  const char* object;     // object path in a scene or template file; "" for a data asset
  const char* component;  // component type on that object; "" to take out the whole object
  const char* field;      // "a/b" reaches into a nested struct; "" with the whole object
  // Both forms have to be refused: a key that is absent and a key that is there but refers to
  // nothing.
  bool setNull;           // write null instead of leaving the key out
  // Empty leaves the --scene option out. It must not be null, because the test reads its first
  // character.
  const char* scene;      // scene to start in (after Start)
  // Texts that must all appear in the error output, quotes included. Unused places are null and
  // skipped. A nested field is written with a dot here, '_DiffController._hardSettings', though
  // the field above uses a slash.
  const char* mentions[3];
};

// The object at `path` among `list` and their children ("LevelUI/UICanvas"), or null.
json* FindObject(json& list, const std::string& path) {
  // Without a slash this is npos, and substr(0, npos) then gives the whole path as the name to
  // look for.
  auto slash = path.find('/');
  for (auto& o : list) {
    // Objects without a name count as having an empty one, so they are passed over instead of
    // raising an error.
    if (o.value("name", "") != path.substr(0, slash)) continue;
    if (slash == std::string::npos) return &o;
    // The first object of a matching name decides: if the rest of the path isn't below it, the
    // result is null, and later siblings of the same name are not tried. For "LevelUI/UICanvas"
    // the call goes into the children of LevelUI with "UICanvas".
    return o.contains("children") ? FindObject(o["children"], path.substr(slash + 1)) : nullptr;
  }
  return nullptr;
}

// Takes the case's reference out of the file; false when the shipped file no longer holds it.
bool TakeOut(const MissingRef& c, const std::string& path) {
  // The temporary stream is closed at the end of this statement, before the same path is opened
  // again for writing.
  json file = json::parse(std::ifstream(path));
  // The JSON value that loses the field. It starts as the whole file, which is right for a data
  // asset such as movement.json, and moves inward when the case names an object.
  json* holder = &file;
  // A template holds one object, a scene a list of them.
  const bool isTemplate = file.contains("object");
  // A one-element list around a template's object, so that templates and scenes go through the
  // same search. For a data asset it stays empty and unused.
  json single = json::array();
  json& list = !isTemplate && file.contains("objects") ? file["objects"] : single;
  // Moves the object out of the file, which leaves a null in its place until it is put back before
  // writing. The early returns in between write nothing, so they need not restore it.
  if (isTemplate) list.push_back(std::move(file["object"]));
  if (*c.object != '\0') {
    holder = FindObject(list, c.object);
    if (holder == nullptr) return false;
    if (*c.component == '\0') {
      // The pointer difference is the object's index, which holds only for an element of this very
      // list. A case that takes out a whole object must therefore name one at the top level, as
      // NoGameManager does.
      list.erase(static_cast<std::size_t>(holder - &list[0]));
      // The erase has made the pointer stale; null also tells the code below that no field is left
      // to remove.
      holder = nullptr;
    } else {
      json* found = nullptr;
      for (auto& comp : (*holder)["components"]) {
        // The loop doesn't stop at a match, so among several components of one type the last is
        // taken.
        if (comp["type"] == c.component) found = &comp;
      }
      holder = found;
      if (holder == nullptr) return false;
    }
  }
  if (holder != nullptr) {
    std::string field = c.field;
    // Goes one struct deeper for each slash. "_DiffController/_hardSettings" takes one round: the
    // holder becomes the _DiffController struct and the field becomes "_hardSettings", which has
    // no slash and ends the loop.
    for (auto slash = field.find('/'); slash != std::string::npos; slash = field.find('/')) {
      // Asks before indexing, because operator[] on a mutable JSON object would add the missing
      // key as null and hide that the path is gone.
      holder = holder->contains(field.substr(0, slash)) ? &(*holder)[field.substr(0, slash)] : nullptr;
      if (holder == nullptr) return false;
      field = field.substr(slash + 1);
    }
    // Erasing an absent key would do nothing and writing null would add it; either way the case
    // would no longer test what it says.
    if (!holder->contains(field)) return false;
    if (c.setNull) {
      (*holder)[field] = nullptr;
    } else {
      holder->erase(field);
    }
  }
  // Undoes the move above; without it the template would be written with a null object and refused
  // for the wrong reason.
  if (isTemplate) file["object"] = std::move(list[0]);
  // Reached only when every lookup has succeeded, so a false result leaves the file as it was.
  std::ofstream(path) << file.dump(1);
  return true;
}

// Shows the case's name in failure messages in place of the struct's bytes.
void PrintTo(const MissingRef& c, std::ostream* os) { *os << c.name; }

class RequiredRefTest : public ::testing::TestWithParam<MissingRef> {};

// The game refuses to start on content that leaves out a reference the code cannot do without:
// status 1 and one message naming the file, the object and the field, never a crash.
TEST_P(RequiredRefTest, RefusedAtStartWithTheFileObjectAndField) {
  const MissingRef& c = GetParam();
  testing_support::TempDir dir;
  const std::filesystem::path content = dir.File("content");
  // Links to the shipped files, with the one edited file a copy of its own.
  namespace fs = std::filesystem;
  testing_support::LinkShippedContent(content);
  const fs::path edited = content / c.file;
  // The link has to go first: it leads to the shipped file, and an edit through it would change
  // the real content. Removing a link leaves its target alone, and copy_file by default refuses a
  // target that exists.
  fs::remove(edited);
  fs::copy_file(fs::path(RIDGERUN_SOURCE_CONTENT) / c.file, edited);
  ASSERT_TRUE(TakeOut(c, edited.string())) << "the shipped " << c.file << " no longer holds what this case takes out";

  // The error output goes to a file to be searched afterwards. An empty scene adds no option, so
  // cases on Start.json run into their error from the game's own first scene.
  std::string cmd = std::string(RIDGERUN_EXE) + " --headless --frames 30 --content " + content.string() + " --data-dir " +
                    dir.File("data") + (*c.scene ? std::string(" --scene ") + c.scene : std::string()) + " 2>" +
                    dir.File("err.txt");
  // The command runs through a shell, which commonly reports a child killed by a signal as an exit
  // status of 128 plus the signal number. Asking for exactly 1 below thus rules out a crash as
  // well as a normal end.
  int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status)) << "the game did not exit on its own";
  EXPECT_EQ(WEXITSTATUS(status), 1);
  const std::string err = dir.Read("err.txt");
  // Each text is looked for on its own, so the wording around them and their order are free to
  // change.
  for (const char* m : c.mentions) {
    if (m != nullptr) {
      EXPECT_NE(err.find(m), std::string::npos) << "'" << m << "' not in: " << err;
    }
  }
}

// A row reads as a path into the content followed by what the message must say. HardSettings opens
// scenes/Start.json, finds the object GameManager and its component of the same name, drops
// _hardSettings from its _DiffController struct, and expects file, object and dotted field in the
// output. Rows for data assets and language tables leave object and component empty, so their
// messages are checked for file and field only.
INSTANTIATE_TEST_SUITE_P(
    ShippedContent, RequiredRefTest,
    ::testing::Values(
        MissingRef{"EnglishTable", "scenes/Start.json", "GameManager", "GameManager", "_engSettings", false, "",
                   {"scenes/Start.json", "'GameManager'", "'_engSettings'"}},
        MissingRef{"RussianTableNull", "scenes/Start.json", "GameManager", "GameManager", "_rusSettings", true, "",
                   {"scenes/Start.json", "'GameManager'", "'_rusSettings'"}},
        MissingRef{"HardSettings", "scenes/Start.json", "GameManager", "GameManager", "_DiffController/_hardSettings",
                   false, "", {"scenes/Start.json", "'GameManager'", "'_DiffController._hardSettings'"}},
        MissingRef{"NoGameManager", "scenes/Start.json", "GameManager", "", "", false, "",
                   {"scene 'Start'", "holds no GameManager", nullptr}},
        MissingRef{"MoveSystem", "assets/hero/movement.json", "", "", "_moveSystem", false, "test_level",
                   {"assets/hero/movement.json", "'_moveSystem'", nullptr}},
        MissingRef{"JumpSystem", "assets/hero/movement.json", "", "", "_jumpSystem", false, "test_level",
                   {"assets/hero/movement.json", "'_jumpSystem'", nullptr}},
        MissingRef{"JumpButton", "scenes/level_base.json", "LevelUI/UICanvas", "AssignCanvasUIMethods", "jumpButton",
                   false, "test_level", {"scenes/level_base.json", "'LevelUI/UICanvas'", "'jumpButton'"}},
        MissingRef{"StoryCanvas", "scenes/MainMenu.json", "MainMenu/NewGame", "NewGameButton", "StoryCanvas", false,
                   "MainMenu", {"scenes/MainMenu.json", "'MainMenu/NewGame'", "'StoryCanvas'"}},
        MissingRef{"WonCanvas", "scenes/level_base.json", "SceneController", "SceneController", "won_canvas", false,
                   "test_level", {"scenes/level_base.json", "'SceneController'", "'won_canvas'"}},
        MissingRef{"FailedCanvasNull", "scenes/level_base.json", "SceneController", "SceneController", "failed_canvas",
                   true, "test_level", {"scenes/level_base.json", "'SceneController'", "'failed_canvas'"}},
        MissingRef{"BulletPoolTemplate", "scenes/level_base.json", "Pools", "PlayerBulletPool", "templateObject", false,
                   "test_level", {"scenes/level_base.json", "'Pools'", "'templateObject'"}},
        MissingRef{"BombPoolTemplate", "templates/BomberSpawner.json", "BomberSpawner", "BombPool", "templateObject",
                   true, "bomber_test", {"templates/BomberSpawner.json", "'BomberSpawner'", "'templateObject'"}},
        MissingRef{"LoadingAdvice", "scenes/Loading.json", "Loading", "Loading", "_advise", false, "Loading",
                   {"scenes/Loading.json", "'Loading'", "'_advise'"}},
        // A language table without one of its texts: a blank button or title.
        MissingRef{"RussianExitText", "lang/ru.json", "", "", "exit", false, "", {"lang/ru.json", "'exit'", nullptr}},
        MissingRef{"EnglishWonText", "lang/en.json", "", "", "levelWon", false, "",
                   {"lang/en.json", "'levelWon'", nullptr}},
        // What the hero, the enemies, the traps, the bombers and the level's score cannot do without.
        MissingRef{"HeroBody", "templates/Hero.json", "Hero", "Character", "_rigid", false, "test_level",
                   {"templates/Hero.json", "'Hero'", "'_rigid'"}},
        MissingRef{"HeroTransform", "templates/Hero.json", "Hero", "Character", "_transform", false, "test_level",
                   {"templates/Hero.json", "'Hero'", "'_transform'"}},
        MissingRef{"HeroMovement", "templates/Hero.json", "Hero", "Character", "_movementSystem", false, "test_level",
                   {"templates/Hero.json", "'Hero'", "'_movementSystem'"}},
        MissingRef{"HeroWeapons", "templates/Hero.json", "Hero", "Character", "_weaponSystem", false, "test_level",
                   {"templates/Hero.json", "'Hero'", "'_weaponSystem'"}},
        MissingRef{"HeroInput", "templates/Hero.json", "Hero", "Character", "inp", false, "test_level",
                   {"templates/Hero.json", "'Hero'", "'inp'"}},
        MissingRef{"PatrolTransform", "templates/EnemyTrooper.json", "EnemyTrooper", "PatrolBehaviour", "_transform",
                   false, "level_04", {"templates/EnemyTrooper.json", "'EnemyTrooper'", "'_transform'"}},
        MissingRef{"PatrolBody", "templates/EnemyTrooper.json", "EnemyTrooper", "PatrolBehaviour", "_rigid", false,
                   "level_04", {"templates/EnemyTrooper.json", "'EnemyTrooper'", "'_rigid'"}},
        MissingRef{"ShooterTransform", "templates/EnemyTrooper.json", "EnemyTrooper", "ShooterBehaviour", "_transform",
                   false, "level_04", {"templates/EnemyTrooper.json", "'EnemyTrooper'", "'_transform'"}},
        MissingRef{"EnemyHealthAnimator", "templates/EnemyTrooper.json", "EnemyTrooper", "EnemyHealthBehavior", "_anim",
                   false, "level_04", {"templates/EnemyTrooper.json", "'EnemyTrooper'", "'_anim'"}},
        MissingRef{"DeathTransform", "templates/EnemyTrooper.json", "EnemyTrooper", "DeathBehavior", "_transform",
                   false, "level_04", {"templates/EnemyTrooper.json", "'EnemyTrooper'", "'_transform'"}},
        MissingRef{"TrapOnEffect", "templates/LaserTrap.json", "LaserTrap", "Trap", "on_effect", false, "level_03",
                   {"templates/LaserTrap.json", "'LaserTrap'", "'on_effect'"}},
        MissingRef{"TrapOffEffect", "templates/LaserTrap.json", "LaserTrap", "Trap", "off_effect", false, "level_03",
                   {"templates/LaserTrap.json", "'LaserTrap'", "'off_effect'"}},
        MissingRef{"TrapMuzzle", "templates/LaserTrap.json", "LaserTrap", "Trap", "_transform", false, "level_03",
                   {"templates/LaserTrap.json", "'LaserTrap'", "'_transform'"}},
        MissingRef{"BeamTrap", "templates/LaserTrap.json", "LaserTrap/Muzzle/Beam", "TrapBeam", "_trap", false,
                   "level_03", {"templates/LaserTrap.json", "'LaserTrap/Muzzle/Beam'", "'_trap'"}},
        MissingRef{"BeamSprite", "templates/LaserTrap.json", "LaserTrap/Muzzle/Beam", "TrapBeam", "_beam", false,
                   "level_03", {"templates/LaserTrap.json", "'LaserTrap/Muzzle/Beam'", "'_beam'"}},
        MissingRef{"BomberTransform", "templates/Bomber.json", "Bomber", "BomberController", "_transform", false,
                   "bomber_test", {"templates/Bomber.json", "'Bomber'", "'_transform'"}},
        MissingRef{"BomberBombSpawn", "templates/Bomber.json", "Bomber", "BomberController", "_spawnPos", false,
                   "bomber_test", {"templates/Bomber.json", "'Bomber'", "'_spawnPos'"}},
        MissingRef{"BomberVisibility", "templates/Bomber.json", "Bomber", "BomberController", "_render", false,
                   "bomber_test", {"templates/Bomber.json", "'Bomber'", "'_render'"}},
        MissingRef{"SpawnerTransform", "templates/BomberSpawner.json", "BomberSpawner", "BomberSpawner", "_transform",
                   false, "bomber_test", {"templates/BomberSpawner.json", "'BomberSpawner'", "'_transform'"}},
        MissingRef{"BombTransform", "templates/Bomb.json", "Bomb", "BombController", "_transform", false, "bomber_test",
                   {"templates/Bomb.json", "'Bomb'", "'_transform'"}},
        MissingRef{"BombBlastCentre", "templates/Bomb.json", "Bomb", "BombController", "_explodePos", false,
                   "bomber_test", {"templates/Bomb.json", "'Bomb'", "'_explodePos'"}},
        MissingRef{"ScoreSettings", "scenes/level_base.json", "ScoreSystem", "ScoreSystem", "_scoreSettings", false,
                   "test_level", {"scenes/level_base.json", "'ScoreSystem'", "'_scoreSettings'"}},
        MissingRef{"ScoreText", "scenes/level_base.json", "LevelUI/UICanvas/HUD/Score", "ScoreElement", "_text", false,
                   "test_level", {"scenes/level_base.json", "'LevelUI/UICanvas/HUD/Score'", "'_text'"}},
        MissingRef{"WonCount", "scenes/level_base.json", "LevelUI/WonCanvas", "WinCanvasController", "_text", false,
                   "test_level", {"scenes/level_base.json", "'LevelUI/WonCanvas'", "'_text'"}},
        MissingRef{"WonBrassStar", "scenes/level_base.json", "LevelUI/WonCanvas", "WinCanvasController", "_star_brass",
                   false, "test_level", {"scenes/level_base.json", "'LevelUI/WonCanvas'", "'_star_brass'"}},
        MissingRef{"WonSilverStar", "scenes/level_base.json", "LevelUI/WonCanvas", "WinCanvasController",
                   "_star_silver", false, "test_level",
                   {"scenes/level_base.json", "'LevelUI/WonCanvas'", "'_star_silver'"}},
        MissingRef{"WonGoldStar", "scenes/level_base.json", "LevelUI/WonCanvas", "WinCanvasController", "_star_gold",
                   false, "test_level", {"scenes/level_base.json", "'LevelUI/WonCanvas'", "'_star_gold'"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
