// One clip library file as the loader reads it from assets/library (so its
// "file" references reach our art), then the references checked and every
// symbol made and stepped through its first frames, as the game does.
#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/clip.h"
#include "runtime/library.h"
#include "runtime/loader.h"

namespace {

constexpr size_t kSymbolsMade = 16;
constexpr int kFramesStepped = 24;

const rt::IconSource& icons() {
  static const rt::IconSource set = [] {
    rt::IconSource s;
    s.open(OWL_ICON_FILE);  // without the icon set, icons are faults like any other
    return s;
  }();
  return set;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rt::Library lib;
  const std::string text(reinterpret_cast<const char*>(data), size);
  auto errors = rt::loadLibraryText(lib, text, OWL_LIBRARY_DIR, "fuzz.json", &icons());
  auto refs = rt::checkReferences(lib);
  errors.insert(errors.end(), refs.begin(), refs.end());
  if (!errors.empty()) return 0;  // the game stops on a faulty library: nothing is made from it
  size_t made = 0;
  for (const auto& [name, symbol] : lib.symbols()) {
    if (made++ == kSymbolsMade) break;
    auto object = lib.make(name);
    if (auto* clip = dynamic_cast<rt::Clip*>(object.get()))
      for (int f = 1; f <= std::min(clip->totalFrames(), kFramesStepped); ++f) clip->gotoAndStop(f);
  }
  return 0;
}
