#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "runtime/svg.h"

namespace rt {
namespace {

// Every icon of the installed emoji set must parse and land on its 32 by 32 box.
TEST(EmojiIcons, EveryBodyParses) {
  const std::filesystem::path file = OWL_ICON_FILE;
  if (!std::filesystem::exists(file)) GTEST_SKIP() << "icon set not installed at " << file;
  std::ifstream in(file);
  const auto set = nlohmann::json::parse(in);
  const Rect box = Rect::of(0, 0, set.value("width", 32.0), set.value("height", 32.0));

  size_t parsed = 0;
  for (const auto& [name, icon] : set.at("icons").items()) {
    const SvgResult r = parseSvg(icon.at("body").get<std::string>());
    if (!r.art) {
      ADD_FAILURE() << name << ": " << r.error;
      continue;
    }
    EXPECT_FALSE(r.art->items.empty()) << name;
    EXPECT_TRUE(r.art->bounds().intersects(box)) << name;
    ++parsed;
  }
  EXPECT_GT(parsed, 1000u);
}

}  // namespace
}  // namespace rt
