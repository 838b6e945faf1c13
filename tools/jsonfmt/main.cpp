// Lays out JSON files the way our tools write them: `jsonfmt FILE...` rewrites each in place,
// `jsonfmt --check FILE...` only names those laid out otherwise (status 1).
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "jsonfmt/json_layout.h"

namespace {

// Binary mode keeps the line endings as they are, so the comparison in main is byte for byte.
bool ReadFile(const char* path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  bool check = false;
  int status = 0;
  if (argc < 2) {
    std::fprintf(stderr, "usage: jsonfmt [--check] FILE...\n");
    return 2;
  }
  for (int i = 1; i < argc; ++i) {
    // Affects only the files named after it, since the arguments are handled in order.
    if (std::strcmp(argv[i], "--check") == 0) {
      check = true;
      continue;
    }
    std::string text;
    if (!ReadFile(argv[i], text)) {
      std::fprintf(stderr, "jsonfmt: cannot read %s\n", argv[i]);
      // An unreadable or invalid file ends the run at once with status 2; files before it may
      // already be rewritten.
      return 2;
    }
    nlohmann::ordered_json doc;
    std::string error;
    if (!jsonfmt::Parse(text, doc, error)) {
      std::fprintf(stderr, "jsonfmt: %s: not valid JSON at %s\n", argv[i], error.c_str());
      return 2;
    }
    const std::string laidOut = jsonfmt::LayOut(doc);
    // A file already in the right layout is never opened for writing, so it stays untouched.
    if (laidOut == text) continue;
    if (check) {
      std::printf("%s\n", argv[i]);
      // Remembered rather than returned, so that the remaining files are checked and named too.
      status = 1;
      continue;
    }
    std::ofstream out(argv[i], std::ios::binary | std::ios::trunc);
    out << laidOut;
    if (!out) {
      std::fprintf(stderr, "jsonfmt: cannot write %s\n", argv[i]);
      return 2;
    }
  }
  return status;
}
