// asset-check [--icons FILE] DIR: loads the whole clip library under DIR as the
// game does (the icon set the build installed, unless --icons names another),
// checks that every character is drawn from its model, and lists every fault,
// one a line. Exits 1 on any fault, 0 when the library is whole.
#include <exception>
#include <iostream>
#include <string>
#include <string_view>

#include "runtime/loader.h"
#include "tools/asset-check/cast_rules.h"

namespace {

int usage() {
  std::cerr << "usage: asset-check [--icons FILE] DIR\n";
  return 2;
}

int check(const std::string& iconFile, const std::string& dir) {
  rt::IconSource icons;
  std::string error;
  if (!icons.open(iconFile, &error)) {
    std::cout << error << "\n" << dir << ": 1 fault\n";
    return 1;
  }
  rt::Library lib;
  auto errors = rt::loadLibrary(lib, dir, &icons);
  const auto cast = asset_check::castFaults(dir);
  errors.insert(errors.end(), cast.begin(), cast.end());
  for (const rt::LoadError& e : errors) std::cout << e.text() << "\n";
  if (errors.empty()) {
    std::cout << dir << ": " << lib.symbols().size() << " symbols, no faults\n";
    return 0;
  }
  std::cout << dir << ": " << errors.size() << (errors.size() == 1 ? " fault" : " faults") << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string iconFile = OWL_DEFAULT_ICONS, dir;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--icons" && i + 1 < argc)
      iconFile = argv[++i];
    else if (dir.empty() && !arg.starts_with("-"))
      dir = arg;
    else
      return usage();
  }
  if (dir.empty()) return usage();
  try {
    return check(iconFile, dir);
  } catch (const std::exception& e) {
    std::cout << "asset-check: " << e.what() << "\n";
    return 1;
  }
}
