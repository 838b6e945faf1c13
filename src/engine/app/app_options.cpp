/*
 * Turns the command line into an AppOptions value and holds the usage text. The parser walks the
 * arguments once from left to right and stops at the first bad one, giving an error message and no
 * options. It checks the form of the values only; names and paths are stored as given, and nothing
 * is opened here.
 */
#include "engine/app/app_options.h"

#include <charconv>

#include "engine/platform/device_kind.h"

namespace eng {

// Adjacent literals join into one static string, so the caller has nothing to free. The list is
// separate from the parser below, so a new option has to be added in both.
const char* AppUsage() {
  return "usage: ridgerun [options]\n"
         "  --headless           no window and no sound; a fixed step of 1/60 s per frame\n"
         "  --frames N           stop after N frames with status 0\n"
         "  --scene NAME         go to scene NAME right after start-up\n"
         "  --seed N             seed of the random generator (default 1)\n"
         "  --data-dir DIR       keep saved progress in DIR instead of the user's data folder\n"
         "  --lang ru|en         language of the texts (default: the system's)\n"
         "  --dump-state FILE    write the state of every object as JSON at exit\n"
         "  --screenshot FILE    write the last frame as PNG at exit\n"
         "  --profile FILE       write the time of each phase of every frame (docs/frame-profile.md)\n"
         "  --audio-out FILE     mix the sound into memory instead of a sound card and write it as WAV at exit\n"
         "  --input FILE         play input from a recorded script\n"
         "  --record FILE        record live input to a script\n"
         "  --content DIR        the content folder (default: found beside the program)\n"
         "  --renderer auto|gpu|software\n"
         "                       how a window draws (default: the project's setting, auto: the GPU unless\n"
         "                       it is a software rasteriser)\n"
         "  --touch              show the on-screen touch controls\n"
         "  --phone              run as a phone would: 20:9 view, touch controls, clicks as fingers\n"
         "  --watch              reload the level in play whenever its file is saved (Tiled)\n"
         "  --help               this text\n";
}

// Any one of the three is enough: the touch option, the phone option or a real phone as the
// device.
bool TouchControlsOn(const AppOptions& options) { return options.touch || options.phone || platform::IsPhone(); }

namespace {
bool ParseNumber(const std::string& text, std::uint64_t& out) {
  // from_chars takes no leading space or sign and reports overflow through ec. It stops at the
  // first character that is no digit, so "12x" is caught by comparing ptr with the end of the
  // text.
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size() && !text.empty();
}
}  // namespace

// On success error is left untouched, so callers go by the returned optional. An option given
// twice keeps its last value.
std::optional<AppOptions> ParseAppOptions(const std::vector<std::string>& args, std::string& error) {
  AppOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // Bound to the option itself, so it still names the option in messages after value() has moved
    // i on.
    const std::string& a = args[i];
    // Takes the next argument whatever it looks like and moves i past it, so the loop does not
    // read it as an option. For "--frames 10", i goes from the option to "10", and the loop's own
    // step then reaches what follows.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--touch") {
      o.touch = true;
    } else if (a == "--watch") {
      o.watch = true;
    } else if (a == "--phone") {
      o.phone = true;
      // Phone mode brings the touch controls, so code that reads touch alone sees them too.
      o.touch = true;
    } else if (a == "--frames" || a == "--seed") {
      if (!value(v)) return std::nullopt;
      std::uint64_t n = 0;
      if (!ParseNumber(v, n)) {
        error = a + " needs a whole number, not '" + v + "'";
        return std::nullopt;
      }
      if (a == "--frames") {
        o.frames = n;
      } else {
        o.seed = n;
      }
    } else if (a == "--scene") {
      if (!value(o.scene)) return std::nullopt;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return std::nullopt;
    } else if (a == "--lang") {
      if (!value(o.lang)) return std::nullopt;
      // Checked only when the option is given; without it lang keeps its default from AppOptions.
      if (o.lang != "ru" && o.lang != "en") {
        error = "--lang takes ru or en, not '" + o.lang + "'";
        return std::nullopt;
      }
    } else if (a == "--renderer") {
      if (!value(o.renderer)) return std::nullopt;
      if (o.renderer != "auto" && o.renderer != "gpu" && o.renderer != "software") {
        error = "--renderer takes auto, gpu or software, not '" + o.renderer + "'";
        return std::nullopt;
      }
    } else if (a == "--dump-state") {
      if (!value(o.dumpState)) return std::nullopt;
    } else if (a == "--profile") {
      if (!value(o.profile)) return std::nullopt;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return std::nullopt;
    } else if (a == "--audio-out") {
      if (!value(o.audioOut)) return std::nullopt;
    } else if (a == "--input") {
      if (!value(o.inputScript)) return std::nullopt;
    } else if (a == "--record") {
      if (!value(o.recordInput)) return std::nullopt;
    } else if (a == "--content") {
      if (!value(o.contentRoot)) return std::nullopt;
    } else {
      // A stray word without dashes ends up here as well, since there are no positional arguments.
      error = "unknown option '" + a + "'";
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace eng
