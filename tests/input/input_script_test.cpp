/*
 * Checks the text form of input scripts in both directions: ParseInputScript turns lines into
 * InputEvent values, and FormatInputEvent turns an event back into a line. The cases need no
 * engine, since the parser takes the text together with the file name to use in its messages. Bad
 * input has to surface as an InputScriptError carrying file, line and message, so the failure
 * cases call the parser inside a try block and treat a normal return as the failure.
 * LoadInputScript, which takes a path, is covered here for a file that does not exist.
 */
#include "engine/input/input_script.h"

#include <gtest/gtest.h>

#include <string>

namespace eng {
namespace {

TEST(InputScript, ReadsEveryKindOfLine) {
  // The layout is uneven on purpose: leading and repeated blanks, a tab, a CRLF ending and a last
  // line without a newline must all read like tidy lines.
  const std::string text =
      "# walk, then jump\n"
      "\n"
      "  120 key down Space\r\n"
      "130\tkey up   Right\n"
      "130 key down LeftCtrl\n"
      "140 key down A\n"
      "140 key down 1073741906\n"
      "200 pointer 0 down 640 360\n"
      "201 pointer 2 move 12.5 -3.25\n"
      "202 window background\n"
      "203 window foreground\n"
      "204 window quit";
  auto events = ParseInputScript(text, "walk.txt");
  // Twelve lines give ten events, because the comment and the empty line produce none.
  ASSERT_EQ(events.size(), 10u);
  EXPECT_EQ(events[0], (InputEvent{120, InputDevice::Key, InputAction::Down, Key::Space}));
  EXPECT_EQ(events[1], (InputEvent{130, InputDevice::Key, InputAction::Up, Key::Right}));
  EXPECT_EQ(events[2].key, Key::LeftCtrl);
  EXPECT_EQ(events[3].key, Key::A);
  EXPECT_EQ(events[4].key, Key::Up);  // a key code given as a number
  EXPECT_EQ(events[5], (InputEvent{200, InputDevice::Pointer, InputAction::Down, Key::Unknown, 0, {640.0f, 360.0f}}));
  EXPECT_EQ(events[6], (InputEvent{201, InputDevice::Pointer, InputAction::Move, Key::Unknown, 2, {12.5f, -3.25f}}));
  EXPECT_EQ(events[7].action, InputAction::Background);
  EXPECT_EQ(events[8].action, InputAction::Foreground);
  EXPECT_EQ(events[9].action, InputAction::Quit);
}

struct BadLine {
  const char* text;
  // Counted from 1 over all lines of the text, comments and empty ones included.
  int line;
  // Only a part of the message, so the rest of the wording can change without breaking the case.
  const char* says;
};

TEST(InputScript, ABadLineIsReportedWithFileAndLineNumber) {
  const BadLine cases[] = {
      {"x key down Space", 1, "not a frame number"},
      {"0 key down Space", 1, "not a frame number"},
      {"-4 key down Space", 1, "not a frame number"},
      {"# fine\n10 key down Space\n11 mouse down 1 2", 3, "unknown device 'mouse'"},
      {"10 key press Space", 1, "unknown action 'press'"},
      {"10 key down Spacebar", 1, "unknown key 'Spacebar'"},
      {"10 key down", 1, "frame key down|up KEY"},
      {"10 key down Space now", 1, "frame key down|up KEY"},
      {"10", 1, "a device"},
      {"10 pointer 0 down 5", 1, "frame pointer ID down|up|move X Y"},
      {"10 pointer -1 down 5 5", 1, "not a pointer id"},
      {"10 pointer 0 down five 5", 1, "not an x coordinate"},
      {"10 pointer 0 move 5 nan", 1, "not a y coordinate"},
      {"10 window sleep", 1, "unknown window event 'sleep'"},
      {"10 key down Space\n\n9 key up Space", 3, "frames never go backwards"},
      {"10 key down Space # a trailing note", 1, "frame key down|up KEY"},
      {"10 pad down Select", 1, "unknown pad button 'Select'"},
      {"10 pad press A", 1, "unknown action 'press'"},
      {"10 pad down", 1, "frame pad down|up BUTTON"},
      {"10 pad connect 2", 1, "frame pad connect|disconnect"},
  };
  for (const BadLine& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ParseInputScript(c.text, "scripts/bad.txt");
      // Reached only when the parser did not throw; the trace above tells which text it was.
      ADD_FAILURE() << "accepted";
    } catch (const InputScriptError& e) {
      EXPECT_EQ(e.file(), "scripts/bad.txt");
      EXPECT_EQ(e.line(), c.line);
      const std::string message = e.what();
      // rfind with position 0 looks only at the start, so this asks whether the message begins
      // with file and line.
      EXPECT_EQ(message.rfind("scripts/bad.txt:" + std::to_string(c.line) + ": ", 0), 0u) << message;
      EXPECT_NE(message.find(c.says), std::string::npos) << message;
    }
  }
}

// A binary or huge line is shown escaped and cut short, so its error cannot drive the terminal or
// flood the log.
TEST(InputScript, AnErrorShowsItsTokenEscapedAndShort) {
  // The limit is 24 characters: 100000 letters are cut to 24 with dots after the closing quote,
  // while a name of exactly 24 is shown whole and without dots. Bytes outside plain ASCII are
  // escaped one by one, so a two-byte UTF-8 letter appears as two escapes.
  const struct {
    std::string text;
    std::string says;
  } cases[] = {
      {"10 key down \x1b[2J\x7f", "unknown key '\\x1b[2J\\x7f'"},
      {std::string("\x01\xff", 2) + " key down Space", "'\\x01\\xff' is not a frame number (1 or more)"},
      {"10 key down \xd0\x9f", "unknown key '\\xd0\\x9f'"},
      {"10 pad down " + std::string(100000, 'A'), "unknown pad button '" + std::string(24, 'A') + "'..."},
      {"10 key down " + std::string(24, 'B'), "unknown key '" + std::string(24, 'B') + "'"},
  };
  for (const auto& c : cases) {
    try {
      ParseInputScript(c.text, "scripts/bad.txt");
      ADD_FAILURE() << "accepted: " << c.says;
    } catch (const InputScriptError& e) {
      EXPECT_EQ(std::string(e.what()), "scripts/bad.txt:1: " + c.says);
    }
  }
}

TEST(InputScript, AMissingFileIsAnErrorNamingIt) {
  try {
    LoadInputScript("/nonexistent/walk.txt");
    ADD_FAILURE() << "accepted";
  } catch (const InputScriptError& e) {
    // No line was read, so the path is followed directly by a colon and a space, with no line
    // number.
    EXPECT_EQ(std::string(e.what()).rfind("/nonexistent/walk.txt: ", 0), 0u) << e.what();
  }
}

TEST(InputScript, FormattedLinesReadBackToTheSameEvents) {
  // The values are picked to lose something in careless formatting: 0.1 and a third need enough
  // digits to come back as the same float, and a key without a name must survive as a number.
  const InputEvent events[] = {
      {1, InputDevice::Key, InputAction::Down, Key::Space},
      {2, InputDevice::Key, InputAction::Up, Key::F11},
      {3, InputDevice::Key, InputAction::Down, Key::Num7},
      {4, InputDevice::Key, InputAction::Down, static_cast<Key>(0x40000065)},  // no name: written as its code
      {5, InputDevice::Pointer, InputAction::Move, Key::Unknown, 3, {0.1f, 1.0f / 3.0f}},
      {6, InputDevice::Window, InputAction::Background},
      {7, InputDevice::Pad, InputAction::Connect},
      {8, InputDevice::Pad, InputAction::Down, Key::Unknown, 0, {}, PadButton::DPadLeft},
      {9, InputDevice::Pad, InputAction::Up, Key::Unknown, 0, {}, PadButton::StickDown},
      {10, InputDevice::Pad, InputAction::Disconnect},
  };
  for (const InputEvent& e : events) {
    const std::string line = FormatInputEvent(e);
    SCOPED_TRACE(line);
    // Each line is parsed alone, so an event's text cannot depend on the lines before it.
    auto back = ParseInputScript(line, "line");
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0], e);
  }
}

}  // namespace
}  // namespace eng
