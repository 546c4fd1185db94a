// Faults in library files: each is reported once, with its file, symbol and field.
#include <gtest/gtest.h>

#include <cctype>

#include "library_test_util.h"

namespace {

using libtest::describe;
using libtest::fixture;
using libtest::loadSnippet;

// One row of the table: a library file with a single fault, and the place and words its report
// must have. Symbol and field are compared exactly, the message only by a fragment, so wording
// around the fragment may change freely.
struct FaultCase {
  // Also the source of the test's name. Two titles that differ only in spaces or punctuation would
  // give the same name, which GoogleTest rejects.
  const char* title;
  // The whole text of case.json. It must hold one fault only, as the test allows a single error.
  const char* json;
  const char* symbol;
  // The path from the symbol down to the faulty value. List indices count from 0, while frame
  // numbers inside the JSON count from 1.
  const char* field;
  const char* message;  // a fragment of it
};

// A clip `a` of one layer whose single key has the given fields.
#define ONE_KEY(fields) R"({ "symbols": { "a": { "layers": [ { "keys": [ { )" fields R"( } ] } ] } } })"
// A valid source for a key, so that a row using it fails only for the field added after it. It is
// a plain literal because ONE_KEY joins adjacent literals at compile time, and it ends without a
// comma, which is why the added fields start with one.
#define RECT "\"svg\": \"<rect width='2' height='2'/>\""

// Some rows depend on small sums. A key at frame 1 with duration 4 covers frames 1 to 4, so the
// next key at 3 overlaps it. In the malformed JSON, the stray bracket is the tenth character of
// the third line, counted from 1. Two clips that place each other form one loop, which is reported
// once, at "a". The font rows differ in their source: on art the field itself is wrong, on text
// only its value is.
const FaultCase kFaults[] = {
    {"typo in a field name", ONE_KEY(RECT ", \"rotaton\": 5"), "a", "layers[0].keys[0].rotaton", "unknown field"},
    {"number given as a string", ONE_KEY(RECT ", \"x\": \"10\""), "a", "layers[0].keys[0].x", "must be a number"},
    {"flag given as a number", ONE_KEY(RECT ", \"hand\": 1"), "a", "layers[0].keys[0].hand", "true or false"},
    {"frame below 1", ONE_KEY(RECT ", \"frame\": 0"), "a", "layers[0].keys[0].frame", "whole number from 1"},
    {"fractional frame", ONE_KEY(RECT ", \"frame\": 1.5"), "a", "layers[0].keys[0].frame", "whole number from 1"},
    {"two sources", ONE_KEY(RECT ", \"text\": \"hi\""), "a", "layers[0].keys[0]", "more than one source"},
    {"unknown ease", ONE_KEY(RECT ", \"tween\": true, \"ease\": \"quadOot\""), "a", "layers[0].keys[0].ease",
     "unknown ease 'quadOot'"},
    {"text field on art", ONE_KEY(RECT ", \"font\": \"display\""), "a", "layers[0].keys[0].font",
     "only a text element"},
    {"unknown font", ONE_KEY("\"text\": \"hi\", \"font\": \"serif\""), "a", "layers[0].keys[0].font", "\"display\""},
    {"unknown alignment", ONE_KEY("\"text\": \"hi\", \"align\": \"middle\""), "a", "layers[0].keys[0].align",
     "left, center or right"},
    {"bad colour", ONE_KEY(RECT ", \"tint\": \"#ggg\""), "a", "layers[0].keys[0].tint", "'#ggg' is not a colour"},
    {"empty keyframe with a look", ONE_KEY("\"frame\": 1, \"x\": 3"), "a", "layers[0].keys[0]", "is empty"},
    {"malformed inline svg", ONE_KEY("\"svg\": \"<rect width='2' height=\""), "a", "layers[0].keys[0].svg", ""},
    {"icon with no icon set", ONE_KEY("\"icon\": \"deer\""), "a", "layers[0].keys[0].icon", "no icon set is open"},
    {"keys out of order", R"({ "symbols": { "a": { "layers": [ { "keys": [ { "frame": 5 }, { "frame": 3 } ] } ] } } })",
     "a", "layers[0].keys[1].frame", "not after the previous key's frame 5"},
    {"overlapping keys",
     R"({ "symbols": { "a": { "layers": [ { "keys": [ { "frame": 1, "duration": 4 }, { "frame": 3 } ] } ] } } })", "a",
     "layers[0].keys[1].frame", "overlaps the previous key, which runs to frame 4"},
    {"key past the frame count",
     R"({ "symbols": { "a": { "frames": 3, "layers": [ { "keys": [ { "frame": 5 } ] } ] } } })", "a",
     "layers[0].keys[0].frame", "past the end of the clip (3 frames)"},
    {"duration past the frame count",
     R"({ "symbols": { "a": { "frames": 3, "layers": [ { "keys": [ { "duration": 5 } ] } ] } } })", "a",
     "layers[0].keys[0].duration", "past the end"},
    {"mask layer missing",
     R"({ "symbols": { "a": { "layers": [ { "name": "glow", "maskedBy": "glowMask", "keys": [] } ] } } })", "a",
     "layers[0].maskedBy", "no layer named 'glowMask'"},
    {"mask layer not a mask", R"({ "symbols": { "a": { "layers": [ { "maskedBy": "m" }, { "name": "m" } ] } } })", "a",
     "layers[0].maskedBy", "layer 'm' is not a mask"},
    {"two layers of one name", R"({ "symbols": { "a": { "layers": [ { "name": "m" }, { "name": "m" } ] } } })", "a",
     "layers[1].name", "already named 'm'"},
    {"layers not a list", R"({ "symbols": { "a": { "layers": { } } } })", "a", "layers", "must be a list"},
    {"keyframe not an object", R"({ "symbols": { "a": { "layers": [ { "keys": [ 3 ] } ] } } })", "a",
     "layers[0].keys[0]", "must be an object"},
    {"label past the end", R"({ "symbols": { "a": { "frames": 2, "labels": { "on": 5 } } } })", "a", "labels.on",
     "past the end of the clip (2 frames)"},
    {"stops neither list nor all", R"({ "symbols": { "a": { "frames": 2, "stops": "some" } } })", "a", "stops",
     "a list of frames or \"all\""},
    {"stop past the end", R"({ "symbols": { "a": { "frames": 2, "stops": [1, 3] } } })", "a", "stops[1]",
     "past the end"},
    {"frame of the frames form not a list", R"({ "symbols": { "a": { "frames": [ { } ] } } })", "a", "frames[0]",
     "must be a list of elements"},
    {"unknown field in the frames form",
     R"({ "symbols": { "a": { "frames": [ [ { "svg": "<circle r='1'/>", "tween": true } ] ] } } })", "a",
     "frames[0][0].tween", "unknown field"},
    {"position not a frame number",
     R"({ "symbols": { "a": { "positions": { "1": [], "wall2": [] } } } })", "a", "positions.wall2",
     "frame number from 1"},
    {"position 0", R"({ "symbols": { "a": { "positions": { "0": [], "1": [] } } } })", "a", "positions.0", "frame number from 1"},
    {"positions not an object", R"({ "symbols": { "a": { "positions": [ [] ] } } })", "a", "positions",
     "an object of frames by number"},
    {"child not an object", R"({ "symbols": { "a": { "children": [ "title" ] } } })", "a", "children[0]",
     "must be an object"},
    {"two timelines", R"({ "symbols": { "a": { "children": [], "layers": [] } } })", "a", "", "only one of layers"},
    {"art and timeline", R"({ "symbols": { "a": { "svg": "<circle r='1'/>", "frames": 2 } } })", "a", "", "not both"},
    {"neither art nor timeline", R"({ "symbols": { "a": { } } })", "a", "", "neither art"},
    {"size on svg art", R"({ "symbols": { "a": { "svg": "<circle r='1'/>", "size": 3 } } })", "a", "size",
     "only icon art"},
    {"malformed svg art", R"({ "symbols": { "a": { "svg": "<circle r='1'" } } })", "a", "svg", ""},
    {"missing svg file", R"({ "symbols": { "a": { "file": "art/none.svg" } } })", "a", "file",
     "cannot read art/none.svg"},
    {"symbol not an object", R"({ "symbols": { "a": [] } })", "a", "", "must be an object"},
    {"symbol defined twice in one file",
     R"({ "symbols": { "a": { "svg": "<circle r='1'/>" }, "a": { "svg": "<circle r='2'/>" } } })", "a", "",
     "defined twice in this file"},
    {"field given twice", ONE_KEY(RECT ", \"x\": 1, \"x\": 2"), "a", "layers[0].keys[0].x", "given twice"},
    {"unknown top-level field", R"({ "symbols": { }, "version": 2 })", "", "version", "unknown field"},
    {"symbols not an object", R"({ "symbols": [] })", "", "symbols", "must be an object"},
    {"no symbols", R"([ 1, 2 ])", "", "", "must hold an object"},
    {"malformed JSON", "{ \"symbols\": {\n  \"a\": { \"svg\": \"<circle/>\" },\n  \"b\": { ]\n} }", "", "",
     "malformed JSON at line 3, column 10"},
    {"placed symbol missing", ONE_KEY("\"symbol\": \"nope\""), "a", "", "places 'nope', which is not in the library"},
    {"clips placing each other",
     R"({ "symbols": { "a": { "frames": [ [ { "symbol": "b" } ] ] }, "b": { "frames": [ [ { "symbol": "a" } ] ] } } })",
     "a", "", "places itself: a > b > a"},
};

// Shows the row's title in test listings and failures, where GoogleTest would otherwise dump the
// struct's bytes.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.title; }

// Holds no state: each row builds its own library in the test body, so no symbol carries over from
// one row to the next.
class LoaderFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(LoaderFaults, ReportedOnceWithTheirPlace) {
  const FaultCase& c = GetParam();
  rt::Library lib;
  // No icon source is passed, which the row "icon with no icon set" relies on.
  auto errors = loadSnippet(lib, c.json);
  // Exactly one error means that a fault neither gets lost nor sets off further reports. It is an
  // ASSERT because the next line reads errors[0].
  ASSERT_EQ(errors.size(), 1u) << describe(errors);
  const rt::LoadError& e = errors[0];
  // The file is named relative to the loaded directory, so the temporary path does not appear in
  // it.
  EXPECT_EQ(e.file, "case.json");
  EXPECT_EQ(e.symbol, c.symbol);
  EXPECT_EQ(e.field, c.field);
  EXPECT_NE(e.message.find(c.message), std::string::npos) << e.text();
  // An empty fragment is found in any text, so the check above alone would let a blank message
  // through.
  EXPECT_FALSE(e.message.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, LoaderFaults, ::testing::ValuesIn(kFaults), [](const auto& info) {
  // Anything but letters and digits becomes an underscore: "frame below 1" runs as
  // "frame_below_1". loadSnippet names its directory after the running test, so distinct titles
  // also keep the rows' files apart.
  std::string name = info.param.title;
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
});

// Pins the exact form of a report, since the table checks its parts separately. A fault of the
// file as a whole prints neither a symbol nor a field part.
TEST(LoaderFaultText, NamesFileSymbolAndField) {
  EXPECT_EQ((rt::LoadError{"rooms/lobby.json", "lampMC", "layers[0].keys[2].x", "must be a number"}).text(),
            "rooms/lobby.json: symbol 'lampMC': field 'layers[0].keys[2].x': must be a number");
  EXPECT_EQ((rt::LoadError{"rooms/lobby.json", "", "", "cannot read the file"}).text(),
            "rooms/lobby.json: cannot read the file");
}

TEST(LoaderFiles, UnreadableFile) {
  rt::Library lib;
  auto errors = rt::loadLibraryFile(lib, fixture("no-such-file.json"), nullptr);
  ASSERT_EQ(errors.size(), 1u);
  // When a single file is loaded, the report gives its bare name without the directories before
  // it.
  EXPECT_EQ(errors[0].file, "no-such-file.json");
  EXPECT_EQ(errors[0].message, "cannot read the file");
}

// A missing directory comes back as an ordinary entry in the list of errors, so callers need no
// separate handling for it.
TEST(LoaderFiles, MissingDirectory) {
  rt::Library lib;
  auto errors = rt::loadLibrary(lib, fixture("no-such-dir"), nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].message.find("not a directory"), std::string::npos);
}

TEST(LoaderFiles, NameDefinedInTwoFilesNamesBoth) {
  rt::Library lib;
  auto errors = rt::loadLibrary(lib, fixture("dup"), nullptr);
  ASSERT_EQ(errors.size(), 1u) << describe(errors);
  // The later file gets the blame and the message points back to the earlier one, so this text
  // depends on a.json being loaded before sub/b.json. Both paths are relative to the loaded
  // directory.
  EXPECT_EQ(errors[0].text(), "sub/b.json: symbol 'lamp': already defined in a.json");
  // The first definition stands and the rest of the second file still loads.
  EXPECT_EQ(lib.symbol("lamp")->sourceFile, "a.json");
  EXPECT_NE(lib.symbol("shade"), nullptr);
}

TEST(LoaderFiles, FaultySymbolsStillEnterTheLibrary) {
  // So that clips placing them are not reported a second time.
  rt::Library lib;
  auto errors = loadSnippet(lib, R"({ "symbols": {
    "bad": { "svg": "<circle r=" },
    "user": { "frames": [ [ { "symbol": "bad" } ] ] } } })");
  // The one error is the broken svg of "bad". Were that symbol dropped, "user" would add a second
  // one for placing a symbol that is not in the library.
  ASSERT_EQ(errors.size(), 1u) << describe(errors);
  ASSERT_NE(lib.symbol("bad"), nullptr);
  // The art pointer is set even though the svg could not be parsed.
  EXPECT_TRUE(lib.symbol("bad")->art);
}

// Inputs of every wrong shape: faults, never a crash or a throw.
TEST(LoaderFiles, SurvivesHostileInput) {
  // Some are valid JSON of the wrong type, such as a bare null or string. Others strain the
  // reader: 1e300 does not fit an int, \xff\xfe is not valid UTF-8, and the run of open brackets
  // nests deeply and never closes.
  const char* inputs[] = {
      "",
      "null",
      "\"symbols\"",
      R"({ "symbols": { "a": null, "b": 3, "c": { "layers": [ null, 3, { "keys": [ null, [], { "frame": 1e300 } ] } ] } } })",
      R"({ "symbols": { "a": { "frames": [ [ null, 3, [ ] ], 4 ], "labels": [ ], "stops": { } } } })",
      R"({ "symbols": { "a": { "frames": -4, "labels": { "x": "y" }, "stops": [ "z", -1, 1e9 ] } } })",
      R"({ "symbols": { "a": { "children": [ { "text": 4, "size": -1, "width": "w", "color": 3, "key": [ ] } ] } } })",
      R"({ "symbols": { "a": { "icon": 4, "size": 0 }, "b": { "file": 3 }, "c": { "svg": { } } } })",
      R"({ "symbols": { "a": { "layers": [ { "name": 4, "maskedBy": [], "mask": "yes", "keys": { } } ] } } })",
      "{ \"symbols\": { \"a\": { \"svg\": \"\xff\xfe\" } } }",
      "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[",
  };
  for (const char* input : inputs) {
    // Adds the input to any failure below, as all of them share the same two checks.
    SCOPED_TRACE(input);
    // A new library for each input, because nearly all of them define "a" and would otherwise meet
    // the symbols of the one before.
    rt::Library lib;
    std::vector<rt::LoadError> errors;
    // The list is declared outside because the macro runs its statement in a block of its own. If
    // the call throws, the list stays empty and the next check fails as well.
    EXPECT_NO_THROW(errors = loadSnippet(lib, input));
    // The number is left open, since one input may hold several faults.
    EXPECT_FALSE(errors.empty());
  }
}

}  // namespace
