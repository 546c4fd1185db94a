/*
 * Checks how FileStore keeps a named JSON object on disk across restarts, crashes, failed writes
 * and damaged files. A write goes to a .tmp file that then replaces the save, and the save before
 * it stays as .bak. A read falls back to that backup, and whatever cannot be read is renamed to
 * .unreadable-N instead of being deleted. Tests play a restart by making a new FileStore on the
 * same folder. Writes asked for with writeSoon() run on the store's own thread, and their answers
 * and log lines arrive only when settle() is called.
 */
#include "platform/native/file_store.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "native_test_support.h"

namespace {

namespace fs = std::filesystem;
using native::FileStore;
using native_test::readFile;
using native_test::writeFile;
using nlohmann::json;

constexpr const char* kStore = "ZorbekSave4";

// A small save of its own for tests that only need to tell saves apart.
json stars(int first) { return {{"starsArray", json::array({first, 0, 0})}}; }

// Each pass wraps the value in one more array, so a depth of 2 gives [[9007199254740991]].
json deeplyNested(int depth) {
  json value = 9007199254740991;  // the largest integer a double still holds exactly
  for (int i = 0; i < depth; ++i) value = json::array({value});
  return value;
}

// The five tables as the shell keeps them: nested number arrays of every kind.
json sampleSave() {
  // Ten levels of 140 rows with 106 numbers each make 148,400 numbers. A row repeats a single
  // value: level 1, row 4 holds (7 + 4) % 5 = 1 throughout.
  json levels = json::array();
  for (int l = 0; l < 10; ++l) {
    json positions = json::array();
    for (int p = 0; p < 140; ++p) positions.push_back(json(std::vector<int>(106, (l * 7 + p) % 5)));
    levels.push_back(positions);
  }
  // Braces become an object when every element is a pair that starts with a string, and an array
  // otherwise. Empty arrays are spelled json::array() because empty braces do not make one.
  return {
      {"levelsArray", levels},
      {"extraArray", {{{0.5, -2.25, 1e-7}, json::array()}, json::array(), deeplyNested(40)}},
      {"inventArray", {std::vector<int>(103, 0), {3, 0, 17}, json::array()}},
      {"progressArray", {0, 4, 1, 0, 0, 0, 0, 0, 3, 1, {0, {0, 1, 1, 0}, json::array()}, {0, 3, 4}, {0, 1}, 0, 0}},
      {"starsArray", {0, 3, 2, 4, 1, 0, 0, 0, 1, 0.1}},
  };
}

class FileStoreTest : public native_test::NativeTest {
 protected:
  fs::path saveFile() const { return dir / "ZorbekSave4.json"; }
};

TEST_F(FileStoreTest, FieldsSurviveARestartUnchanged) {
  const json save = sampleSave();
  ASSERT_TRUE(FileStore(dir).write(kStore, save));

  // A new store has nothing in memory from the first, so what it reads must come from the disk.
  FileStore afterRestart(dir);
  EXPECT_EQ(afterRestart.read(kStore), save);
  EXPECT_TRUE(fs::exists(saveFile()));
  EXPECT_FALSE(fs::exists(dir / "ZorbekSave4.json.tmp"));
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(FileStoreTest, AMissingStoreIsEmptyWithoutComplaint) {
  EXPECT_EQ(FileStore(dir).read(kStore), json::object());
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(FileStoreTest, TheSaveBeforeTheLatestIsKeptAsBackup) {
  FileStore store(dir);
  ASSERT_TRUE(store.write(kStore, stars(1)));
  ASSERT_TRUE(store.write(kStore, stars(2)));

  EXPECT_EQ(json::parse(readFile(dir / "ZorbekSave4.json.bak")), stars(1));
  EXPECT_EQ(store.read(kStore), stars(2));
}

TEST_F(FileStoreTest, ACrashBeforeTheRenameLeavesTheOldSaveReadable) {
  const json old = sampleSave();
  ASSERT_TRUE(FileStore(dir).write(kStore, old));

  // Tells a child that ended inside the hook from one whose write never got there, which exits
  // with 0.
  constexpr int kCrashed = 42;
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    FileStore store(dir);
    // The hook runs when the temporary file is finished but has not yet replaced the save. _exit
    // ends the child on the spot, without destructors, so neither the store nor the fixture tidies
    // up the folder that the parent goes on to examine.
    store.beforeReplace = [] { _exit(kCrashed); };
    store.write(kStore, stars(9));
    _exit(0);  // the seam was never reached
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), kCrashed);

  ASSERT_TRUE(fs::exists(dir / "ZorbekSave4.json.tmp"));
  FileStore afterCrash(dir);
  EXPECT_EQ(afterCrash.read(kStore), old);
  EXPECT_TRUE(log.lines.empty());
  EXPECT_FALSE(fs::exists(dir / "ZorbekSave4.json.tmp")) << "the stale temporary file is cleared at the start";
  // The leftover temporary file does not stand in the way of the next save.
  EXPECT_TRUE(afterCrash.write(kStore, stars(1)));
  EXPECT_EQ(afterCrash.read(kStore), stars(1));
}

TEST_F(FileStoreTest, AFailedWriteReportsAndKeepsTheOldSave) {
  FileStore store(dir);
  ASSERT_TRUE(store.write(kStore, stars(1)));
  // The finished temporary file turns into a folder, which cannot replace the save.
  const fs::path temporary = dir / "ZorbekSave4.json.tmp";
  // A folder cannot be renamed over a regular file, so the replacing step itself fails although
  // everything before it went well.
  store.beforeReplace = [&] {
    fs::remove(temporary);
    fs::create_directories(temporary / "inside");
  };

  EXPECT_FALSE(store.write(kStore, stars(2)));
  // Takes the hook away before the store is used again; it refers to a local of this test.
  store.beforeReplace = nullptr;
  EXPECT_EQ(store.read(kStore), stars(1));
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_TRUE(log.contains("not written"));
}

// A folder where one of the store's files goes (the save, its backup, or one of
// their temporary files) is kept aside, and the save is written all the same.
TEST_F(FileStoreTest, FoldersInTheWayOfAWriteAreKeptAside) {
  // The save itself, its backup and the temporary file of each.
  for (const char* suffix : {"", ".bak", ".tmp", ".bak.tmp"}) {
    SCOPED_TRACE(suffix);
    // Every round expects the number 1 in the name of the folder set aside, so the leftovers of
    // the round before must go.
    fs::remove_all(dir);
    fs::create_directory(dir);
    log.lines.clear();
    FileStore store(dir);
    ASSERT_TRUE(store.write(kStore, stars(1)));
    const fs::path blocked = dir / (std::string("ZorbekSave4.json") + suffix);
    // Not all four files exist after one write; fs::remove just returns false for one that is not
    // there.
    fs::remove(blocked);
    // The folder has something in it, so a plain remove could not clear it away, and finding that
    // content under the new name shows it was moved whole.
    fs::create_directories(blocked / "someone's");

    EXPECT_TRUE(store.write(kStore, stars(2)));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.contains("was in the way, kept as ZorbekSave4.json" + std::string(suffix) + ".unreadable-1"));
    EXPECT_TRUE(fs::is_directory(dir / (std::string("ZorbekSave4.json") + suffix + ".unreadable-1/someone's")));
    EXPECT_TRUE(store.write(kStore, stars(3)));
    EXPECT_EQ(FileStore(dir).read(kStore), stars(3));
    // The third write finds nothing in its way, so it adds no line.
    EXPECT_EQ(log.lines.size(), 1u);
  }
}

TEST_F(FileStoreTest, AMissingFolderFailsTheWrite) {
  // The store does not create its folder: making one on a missing path is allowed, but the write
  // answers false.
  EXPECT_FALSE(FileStore(dir / "gone").write(kStore, sampleSave()));
  EXPECT_EQ(log.lines.size(), 1u);
}

// ---- Unreadable files -----------------------------------------------------

struct Unreadable {
  const char* name;
  std::string bytes;
};

// GoogleTest finds this by argument type and prints the short name in place of the raw bytes.
void PrintTo(const Unreadable& u, std::ostream* os) { *os << u.name; }

class UnreadableSave : public FileStoreTest, public ::testing::WithParamInterface<Unreadable> {};

TEST_P(UnreadableSave, ReadsEmptyAndIsKeptAsideWithoutOverwritingAnEarlierOne) {
  const std::string bytes = GetParam().bytes;
  FileStore store(dir);

  // The store exists before the damaged file does, so the damage has to be noticed by the read,
  // not when the store is made.
  writeFile(saveFile(), bytes);
  EXPECT_EQ(store.read(kStore), json::object());
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_TRUE(log.contains("ZorbekSave4.json.unreadable-1"));
  EXPECT_EQ(readFile(dir / "ZorbekSave4.json.unreadable-1"), bytes);
  EXPECT_FALSE(fs::exists(saveFile()));

  // The prefix makes the bytes differ from the first file, so the checks below can tell which one
  // went where, and it keeps every case unreadable: "null" becomes "secondnull".
  writeFile(saveFile(), "second" + bytes);
  EXPECT_EQ(store.read(kStore), json::object());
  EXPECT_EQ(readFile(dir / "ZorbekSave4.json.unreadable-1"), bytes);
  EXPECT_EQ(readFile(dir / "ZorbekSave4.json.unreadable-2"), "second" + bytes);
  EXPECT_EQ(log.lines.size(), 2u);

  // Once set aside, the store starts afresh.
  EXPECT_TRUE(store.write(kStore, stars(1)));
  EXPECT_EQ(store.read(kStore), stars(1));
}

// The corrupt case gives its length, 18, because its text has a NUL as the 16th byte and would
// otherwise end there. The last three are valid JSON but not objects, and a store holds only an
// object.
INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableSave,
    ::testing::Values(Unreadable{"truncated", sampleSave().dump().substr(0, 5000)},
                      Unreadable{"empty", ""},
                      Unreadable{"corrupt", std::string("{\"levelsArray\":\0\xff]", 18)},
                      Unreadable{"trailing_garbage", "{\"starsArray\":[1]}}"},
                      Unreadable{"array", "[[0,1],[2]]"},
                      Unreadable{"number", "4"},
                      Unreadable{"null", "null"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Writes off the game thread ------------------------------------------------

TEST_F(FileStoreTest, WritesSoonOffTheCallingThreadAndReadsTheNewest) {
  FileStore store(dir);
  const auto caller = std::this_thread::get_id();
  std::thread::id madeOn;
  std::vector<bool> answers;
  // The first function makes the fields and runs on the store's thread; the second takes the
  // result and runs on the thread that calls settle().
  store.writeSoon(kStore, [&] {
    madeOn = std::this_thread::get_id();
    return sampleSave();
  }, [&](bool written) { answers.push_back(written); });
  // Once this read returns the write is over, so madeOn can be looked at without racing the
  // store's thread.
  EXPECT_EQ(store.read(kStore), sampleSave()) << "a read waits for the write asked for";
  EXPECT_NE(madeOn, caller) << "the fields are made on the store's thread";
  EXPECT_TRUE(answers.empty()) << "answers wait for the game thread";
  store.settle();
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(FileStoreTest, AFailedWriteSoonIsLoggedOnTheGameThreadAndTheNextChangeWritesAgain) {
  FileStore store(dir);
  ASSERT_TRUE(store.write(kStore, stars(1)));
  bool fail = true;
  store.beforeReplace = [&] {
    // The finished temporary file goes with the folder, so nothing is left to move into place.
    if (fail) fs::remove_all(dir);  // the folder goes away under the save
  };
  std::vector<bool> answers;
  auto answer = [&](bool written) { answers.push_back(written); };
  store.writeSoon(kStore, [] { return stars(2); }, answer);
  // finish() waits for the write but hands nothing over, which separates the end of the work from
  // its report. settle() then delivers the answer and the log line.
  store.finish();
  EXPECT_TRUE(log.lines.empty()) << "the store's thread does not log";
  store.settle();
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_TRUE(log.contains("not written"));

  fail = false;
  // The folder must be back first, since the store does not make it.
  fs::create_directories(dir);
  store.writeSoon(kStore, [] { return stars(3); }, answer);
  EXPECT_EQ(store.read(kStore), stars(3));
  store.settle();
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));
}

TEST_F(FileStoreTest, TheLastWriteAskedForIsOnDiskWhenTheStoreEnds) {
  {
    FileStore store(dir);
    // The number is captured by value because the function may run on the other thread after the
    // loop has moved on. A null answer is allowed when the caller does not need the result.
    for (int i = 1; i <= 20; ++i) store.writeSoon(kStore, [i] { return stars(i); }, nullptr);
  }
  // The inner block has ended the first store, whose destructor must not return before the newest
  // write is on disk. Whether the 19 before it were each written is left open.
  EXPECT_EQ(FileStore(dir).read(kStore), stars(20));
}


// ---- The backup --------------------------------------------------------------

TEST_F(FileStoreTest, ADamagedSaveFallsBackToTheBackupWhichStaysUntilANewOneIsMade) {
  FileStore store(dir);
  ASSERT_TRUE(store.write(kStore, stars(1)));
  ASSERT_TRUE(store.write(kStore, stars(2)));
  // At this point the save was stars(2) and the backup stars(1), so a read that gives stars(1) can
  // only have used the backup.
  writeFile(saveFile(), sampleSave().dump().substr(0, 100));  // torn

  EXPECT_EQ(FileStore(dir).read(kStore), stars(1));
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0],
            "save file ZorbekSave4.json is truncated or corrupt, kept as ZorbekSave4.json.unreadable-1; "
            "read the backup ZorbekSave4.json.bak");

  // With no save in its place, the first write keeps the backup: it is the last good copy.
  ASSERT_TRUE(store.write(kStore, stars(3)));
  EXPECT_EQ(json::parse(readFile(dir / "ZorbekSave4.json.bak")), stars(1));
  // The save now in place is stars(3), a good one, so it becomes the backup and stars(1) is given
  // up.
  ASSERT_TRUE(store.write(kStore, stars(4)));
  EXPECT_EQ(json::parse(readFile(dir / "ZorbekSave4.json.bak")), stars(3));
  EXPECT_EQ(store.read(kStore), stars(4));
}

TEST_F(FileStoreTest, AMissingSaveReadsTheBackupAndSaysSo) {
  writeFile(dir / "ZorbekSave4.json.bak", stars(5).dump());
  EXPECT_EQ(FileStore(dir).read(kStore), stars(5));
  // Comparing the whole list fixes both the wording and the count: one read gives one line.
  EXPECT_EQ(log.lines, (std::vector<std::string>{
                           "save file ZorbekSave4.json is missing; read the backup ZorbekSave4.json.bak"}));
}

TEST_F(FileStoreTest, WithBothDamagedBothAreKeptAsideAndTheGameStartsFresh) {
  // The save is not valid JSON, while the backup is valid but an array, so the single log line
  // must name two different problems.
  writeFile(saveFile(), "{\"starsArray\"");
  writeFile(dir / "ZorbekSave4.json.bak", "[1]");
  EXPECT_EQ(FileStore(dir).read(kStore), json::object());
  EXPECT_EQ(log.lines, (std::vector<std::string>{
                           "save file ZorbekSave4.json is truncated or corrupt, kept as ZorbekSave4.json.unreadable-1; "
                           "its backup is not a JSON object, kept as ZorbekSave4.json.bak.unreadable-1; starting fresh"}));
  EXPECT_EQ(readFile(dir / "ZorbekSave4.json.bak.unreadable-1"), "[1]");
}

// ---- What is not a save file --------------------------------------------------

struct NotASave {
  const char* name;
  // A plain function pointer is enough, as the functions below capture nothing; each one puts its
  // obstacle at the path it is given.
  void (*make)(const fs::path& at);
  // The words that follow "is" in the log line, so they must match the store's message exactly.
  const char* problem;
};

void PrintTo(const NotASave& n, std::ostream* os) { *os << n.name; }

// Reading /dev/zero never comes to an end, and opening a FIFO for reading normally blocks until a
// writer appears. The store therefore has to look at the kind of file before it reads, or these
// cases would hang instead of failing.
const NotASave kNotSaves[] = {
    {"folder", [](const fs::path& at) { fs::create_directories(at / "inside"); }, "a folder"},
    {"link_to_folder",
     [](const fs::path& at) {
       fs::create_directory(at.parent_path() / "elsewhere");
       fs::create_directory_symlink(at.parent_path() / "elsewhere", at);
     },
     "a folder"},
    {"link_to_dev_zero", [](const fs::path& at) { fs::create_symlink("/dev/zero", at); }, "not a regular file"},
    {"fifo", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }, "not a regular file"},
    {"too_large",
     [](const fs::path& at) {
       writeFile(at, "{}");
       // One byte over the limit, 16777217 in all. The file is made longer without writing its
       // content out.
       fs::resize_file(at, FileStore::kMaxSaveBytes + 1);
     },
     "larger than 16777216 bytes"},
};

class NotARegularSave : public FileStoreTest, public ::testing::WithParamInterface<NotASave> {};

TEST_P(NotARegularSave, IsKeptAsideAtOnceWithOneLineAndTheGameStartsFresh) {
  GetParam().make(saveFile());
  FileStore store(dir);
  EXPECT_EQ(store.read(kStore), json::object());
  EXPECT_EQ(log.lines, (std::vector<std::string>{"save file ZorbekSave4.json is " + std::string(GetParam().problem) +
                                                 ", kept as ZorbekSave4.json.unreadable-1; starting fresh"}));
  // symlink_status looks at the name itself. A plain exists() follows a link, and would judge its
  // target instead of the link.
  EXPECT_FALSE(fs::exists(fs::symlink_status(saveFile())));
  EXPECT_TRUE(store.write(kStore, stars(1)));
  EXPECT_EQ(store.read(kStore), stars(1));
}

TEST_P(NotARegularSave, GivesWayToTheBackup) {
  writeFile(dir / "ZorbekSave4.json.bak", stars(7).dump());
  GetParam().make(saveFile());
  FileStore store(dir);
  EXPECT_EQ(store.read(kStore), stars(7));
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_TRUE(log.contains("read the backup ZorbekSave4.json.bak"));
  EXPECT_TRUE(store.write(kStore, stars(8)));
  // The unusable save was moved aside by the read, so the write found none to turn into a backup
  // and left stars(7) alone.
  EXPECT_EQ(json::parse(readFile(dir / "ZorbekSave4.json.bak")), stars(7));
}

TEST_P(NotARegularSave, AsTheBackupIsKeptAsideToo) {
  GetParam().make(dir / "ZorbekSave4.json.bak");
  EXPECT_EQ(FileStore(dir).read(kStore), json::object());
  EXPECT_EQ(log.lines, (std::vector<std::string>{"save file ZorbekSave4.json is missing; its backup is " +
                                                 std::string(GetParam().problem) +
                                                 ", kept as ZorbekSave4.json.bak.unreadable-1; starting fresh"}));
}

// Each of the five obstacles runs through the three tests above. Their names become part of the
// test names, where GoogleTest takes only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, NotARegularSave, ::testing::ValuesIn(kNotSaves),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Store names ------------------------------------------------------------

TEST_F(FileStoreTest, NamesThatAreNotPlainFileNamesAreRefused) {
  // Besides path separators, dots, blanks and control characters, the list has a letter outside
  // ASCII and a name of 65 characters, one too many. The name with a NUL gives its length, 11, so
  // that the part after the NUL is not lost.
  const std::vector<std::string> refused = {
      "", "../ZorbekSave4", "saves/ZorbekSave4", "/etc/passwd", ".", "..", "Zorbek Save", "Zorbek.Save",
      std::string("Zorbek\0Save", 11), "Zorbek\nSave", "Zorbék", std::string(65, 'a'),
  };
  FileStore store(dir);
  for (const std::string& name : refused) {
    SCOPED_TRACE(name);
    log.lines.clear();
    EXPECT_FALSE(store.write(name, stars(1)));
    EXPECT_EQ(store.read(name), json::object());
    EXPECT_EQ(log.lines.size(), 2u);  // one for the write, one for the read
    EXPECT_TRUE(log.contains("refused"));
  }
  EXPECT_TRUE(fs::is_empty(dir));
  // "../ZorbekSave4" would have landed here, outside the folder checked above.
  EXPECT_FALSE(fs::exists(dir.parent_path() / "ZorbekSave4.json"));
}

TEST_F(FileStoreTest, PlainNamesUpToSixtyFourCharactersAreTaken) {
  FileStore store(dir);
  // The shortest and the longest name allowed, and one that uses both the underscore and the
  // hyphen.
  for (const std::string& name : {std::string("a"), std::string("Zorbek_Save-4"), std::string(64, 'z')}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(store.write(name, stars(1)));
    EXPECT_EQ(store.read(name), stars(1));
  }
  EXPECT_TRUE(log.lines.empty());
}

}  // namespace
