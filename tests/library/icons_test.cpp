// Icons from an Iconify set: fitted into their box, aliases followed, and used by the loader.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "library_test_util.h"
#include "runtime/svg.h"

namespace {

using libtest::describe;
using libtest::fixture;
using libtest::loadSnippet;

// Scaling and turning leave rounding noise, so each edge may be off by 1e-9. EXPECT does not stop
// at the first miss, so a wrong box shows every value that is off.
void expectRect(const rt::Rect& got, const rt::Rect& want) {
  EXPECT_NEAR(got.x, want.x, 1e-9);
  EXPECT_NEAR(got.y, want.y, 1e-9);
  EXPECT_NEAR(got.w, want.w, 1e-9);
  EXPECT_NEAR(got.h, want.h, 1e-9);
}

// Our own tiny set, where every fitted box can be worked out by hand.
struct TurnCase {
  const char* icon;
  rt::Rect box;
};

// GoogleTest finds this through the namespace of TurnCase, so the two must stay together. Failures
// then print the icon's name instead of raw bytes.
void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.icon; }

class IconTurns : public ::testing::TestWithParam<TurnCase> {};

// Each icon is fitted into a box of 10. With "corner" at 0,0 and 4 by 2, a mirror puts its left
// edge at 10 - 4 = 6 and an upside-down flip its top at 10 - 2 = 8. A clockwise quarter turn swaps
// the sides and gives 8,0 and 2 by 4.
TEST_P(IconTurns, FitIntoTheBox) {
  rt::IconSource icons;
  std::string error;
  ASSERT_TRUE(icons.open(fixture("icons/turns.json"), &error)) << error;
  rt::ArtPtr art = icons.icon(GetParam().icon, 10, &error);
  ASSERT_TRUE(art) << error;
  expectRect(art->bounds(), GetParam().box);
}

INSTANTIATE_TEST_SUITE_P(Set, IconTurns,
                         ::testing::Values(TurnCase{"corner", rt::Rect::of(0, 0, 4, 2)},
                                           TurnCase{"corner-same", rt::Rect::of(0, 0, 4, 2)},
                                           TurnCase{"corner-mirrored", rt::Rect::of(6, 0, 4, 2)},
                                           TurnCase{"corner-upside-down", rt::Rect::of(0, 8, 4, 2)},
                                           // A quarter turn clockwise, then a flip along an alias chain.
                                           TurnCase{"corner-turned", rt::Rect::of(8, 0, 2, 4)},
                                           TurnCase{"corner-turned-mirrored", rt::Rect::of(8, 6, 2, 4)},
                                           // Wider than high: scaled by the long side, centred on the short one.
                                           TurnCase{"wide", rt::Rect::of(0, 2.5, 10, 5)},
                                           TurnCase{"wide-turned", rt::Rect::of(2.5, 0, 5, 10)}),
                         [](const auto& info) {
                           // GoogleTest refuses hyphens in the names of parameterised tests, so
                           // "corner-same" runs as "corner_same".
                           std::string name = info.param.icon;
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

TEST(IconSet, LoopingAliasesAreUnknown) {
  rt::IconSource icons;
  ASSERT_TRUE(icons.open(fixture("icons/turns.json")));
  // Aliases that only lead to each other never reach an icon. Both calls must come back and treat
  // the name as unknown.
  EXPECT_FALSE(icons.has("loop-a"));
  std::string error;
  EXPECT_FALSE(icons.icon("loop-a", 10, &error));
  EXPECT_NE(error.find("unknown icon"), std::string::npos);
}

TEST(IconSet, OpenFailsOnMissingOrForeignFiles) {
  rt::IconSource icons;
  std::string error;
  EXPECT_FALSE(icons.open(fixture("icons/none.json"), &error));
  EXPECT_NE(error.find("cannot read"), std::string::npos);
  // This file can be read but is a symbol library, so the fault differs from the one for a missing
  // file. Neither failed attempt may leave the source open.
  EXPECT_FALSE(icons.open(fixture("dup/a.json"), &error));
  EXPECT_NE(error.find("not an Iconify icon set"), std::string::npos);
  EXPECT_FALSE(icons.isOpen());
}

// The emoji set that npm installs.
class RealIconSet : public ::testing::Test {
 protected:
  // A skip or a failed ASSERT here keeps the test body from running, so no test uses an icon
  // source that is not open.
  void SetUp() override {
    if (!std::filesystem::exists(OWL_ICON_FILE)) GTEST_SKIP() << "icon set not installed: " << OWL_ICON_FILE;
    std::string error;
    ASSERT_TRUE(icons.open(OWL_ICON_FILE, &error)) << error;
  }
  // The icon's own art, unscaled, straight from the set.
  static rt::Rect rawBounds(const std::string& name) {
    // Reading the set again without IconSource keeps the expected box independent of the scaling
    // under test. The name must be an icon with its own body: for an alias, the lookup yields null
    // and get throws.
    std::ifstream in(OWL_ICON_FILE);
    auto set = nlohmann::json::parse(in);
    auto parsed = rt::parseSvg(set["icons"][name]["body"].get<std::string>());
    EXPECT_TRUE(parsed.art) << parsed.error;
    return parsed.art ? parsed.art->bounds() : rt::Rect{};
  }
  rt::IconSource icons;
};

TEST_F(RealIconSet, ScalesIntoTheBox) {
  rt::ArtPtr deer = icons.icon("deer", 64);
  ASSERT_TRUE(deer);
  rt::Rect raw = rawBounds("deer");
  // The factor is 64 / 32 = 2, and a square box needs no shift.
  expectRect(deer->bounds(), rt::Rect::of(raw.x * 2, raw.y * 2, raw.w * 2, raw.h * 2));
}

TEST_F(RealIconSet, TallIconIsCentredAcross) {
  // The swan's box is 32 wide and 33 high.
  rt::ArtPtr swan = icons.icon("swan", 66);
  ASSERT_TRUE(swan);
  rt::Rect raw = rawBounds("swan");
  // The long side sets the scale, 66 / 33 = 2. The width becomes 64, and the 2 px left over are
  // split, which moves x by 1 and leaves y alone.
  expectRect(swan->bounds(), rt::Rect::of(raw.x * 2 + 1, raw.y * 2, raw.w * 2, raw.h * 2));
}

TEST_F(RealIconSet, FlippedAliasMirrorsItsParent) {
  rt::ArtPtr left = icons.icon("backhand-index-pointing-left", 32);
  rt::ArtPtr right = icons.icon("backhand-index-pointing-right", 32);
  ASSERT_TRUE(left);
  ASSERT_TRUE(right);
  rt::Rect l = left->bounds(), r = right->bounds();
  // Mirroring turns the old right edge into the new left one: art from 3 to 30 in a box of 32
  // would run from 2 to 29.
  expectRect(r, rt::Rect::of(32 - l.right(), l.y, l.w, l.h));
}

TEST_F(RealIconSet, UnknownNameGivesNoArt) {
  std::string error;
  EXPECT_FALSE(icons.has("no-such-emoji"));
  EXPECT_FALSE(icons.icon("no-such-emoji", 32, &error));
  EXPECT_NE(error.find("unknown icon 'no-such-emoji'"), std::string::npos);
}

TEST_F(RealIconSet, LibraryPlacesIconsAsArt) {
  rt::Library lib;
  auto errors = loadSnippet(lib, R"({ "symbols": {
    "deerIcon": { "icon": "deer", "size": 64 },
    "panelMC": { "children": [ { "name": "d1", "icon": "deer", "size": 48, "x": 20, "y": 60 } ] } } })",
                            &icons);
  ASSERT_TRUE(errors.empty()) << describe(errors);
  rt::Rect whole = lib.symbol("deerIcon")->art->bounds();
  // Inline art is stored under clip, element name and frame. Its bounds stay within its own box of
  // 48, since x 20 and y 60 belong to the placement and not to the art.
  rt::Rect placed = lib.symbol("panelMC/d1/1")->art->bounds();
  EXPECT_NEAR(placed.w, whole.w * 48 / 64, 1e-9);
  EXPECT_GE(placed.x, 0);
  EXPECT_LE(placed.right(), 48 + 1e-9);
}

TEST_F(RealIconSet, LibraryReportsUnknownIcons) {
  rt::Library lib;
  // The missing size is no fault of its own, so the misspelt icon is the only error.
  auto errors = loadSnippet(lib, R"({ "symbols": { "a": { "icon": "dear" } } })", &icons);
  ASSERT_EQ(errors.size(), 1u) << describe(errors);
  EXPECT_EQ(errors[0].text(), "case.json: symbol 'a': field 'icon': unknown icon 'dear'");
}

}  // namespace
