#include "platform/native/file_store.h"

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

json deeplyNested(int depth) {
  json value = 9007199254740991;  // the largest integer a double still holds exactly
  for (int i = 0; i < depth; ++i) value = json::array({value});
  return value;
}

// The five tables as the shell keeps them: nested number arrays of every kind.
json sampleSave() {
  json levels = json::array();
  for (int l = 0; l < 10; ++l) {
    json positions = json::array();
    for (int p = 0; p < 140; ++p) positions.push_back(json(std::vector<int>(106, (l * 7 + p) % 5)));
    levels.push_back(positions);
  }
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

  constexpr int kCrashed = 42;
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    FileStore store(dir);
    store.beforeReplace = [] { _exit(kCrashed); };
    store.write(kStore, stars(9));
    _exit(0);  // the seam was never reached
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), kCrashed);

  FileStore afterCrash(dir);
  EXPECT_EQ(afterCrash.read(kStore), old);
  EXPECT_TRUE(log.lines.empty());
  // The leftover temporary file does not stand in the way of the next save.
  EXPECT_TRUE(afterCrash.write(kStore, stars(1)));
  EXPECT_EQ(afterCrash.read(kStore), stars(1));
}

TEST_F(FileStoreTest, AFailedWriteReportsAndKeepsTheOldSave) {
  FileStore store(dir);
  ASSERT_TRUE(store.write(kStore, stars(1)));
  fs::create_directory(dir / "ZorbekSave4.json.tmp");  // the temporary file cannot be made

  EXPECT_FALSE(store.write(kStore, stars(2)));
  EXPECT_EQ(store.read(kStore), stars(1));
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_TRUE(log.contains("not written"));
}

TEST_F(FileStoreTest, AMissingFolderFailsTheWrite) {
  EXPECT_FALSE(FileStore(dir / "gone").write(kStore, sampleSave()));
  EXPECT_EQ(log.lines.size(), 1u);
}

// ---- Unreadable files -----------------------------------------------------

struct Unreadable {
  const char* name;
  std::string bytes;
};

void PrintTo(const Unreadable& u, std::ostream* os) { *os << u.name; }

class UnreadableSave : public FileStoreTest, public ::testing::WithParamInterface<Unreadable> {};

TEST_P(UnreadableSave, ReadsEmptyAndIsKeptAsideWithoutOverwritingAnEarlierOne) {
  const std::string bytes = GetParam().bytes;
  FileStore store(dir);

  writeFile(saveFile(), bytes);
  EXPECT_EQ(store.read(kStore), json::object());
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_TRUE(log.contains("ZorbekSave4.json.unreadable-1"));
  EXPECT_EQ(readFile(dir / "ZorbekSave4.json.unreadable-1"), bytes);
  EXPECT_FALSE(fs::exists(saveFile()));

  writeFile(saveFile(), "second" + bytes);
  EXPECT_EQ(store.read(kStore), json::object());
  EXPECT_EQ(readFile(dir / "ZorbekSave4.json.unreadable-1"), bytes);
  EXPECT_EQ(readFile(dir / "ZorbekSave4.json.unreadable-2"), "second" + bytes);
  EXPECT_EQ(log.lines.size(), 2u);

  // Once set aside, the store starts afresh.
  EXPECT_TRUE(store.write(kStore, stars(1)));
  EXPECT_EQ(store.read(kStore), stars(1));
}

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
  store.writeSoon(kStore, [&] {
    madeOn = std::this_thread::get_id();
    return sampleSave();
  }, [&](bool written) { answers.push_back(written); });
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
    if (fail) fs::remove_all(dir);  // the folder goes away under the save
  };
  std::vector<bool> answers;
  auto answer = [&](bool written) { answers.push_back(written); };
  store.writeSoon(kStore, [] { return stars(2); }, answer);
  store.finish();
  EXPECT_TRUE(log.lines.empty()) << "the store's thread does not log";
  store.settle();
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_TRUE(log.contains("not written"));

  fail = false;
  fs::create_directories(dir);
  store.writeSoon(kStore, [] { return stars(3); }, answer);
  EXPECT_EQ(store.read(kStore), stars(3));
  store.settle();
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));
}

TEST_F(FileStoreTest, TheLastWriteAskedForIsOnDiskWhenTheStoreEnds) {
  {
    FileStore store(dir);
    for (int i = 1; i <= 20; ++i) store.writeSoon(kStore, [i] { return stars(i); }, nullptr);
  }
  EXPECT_EQ(FileStore(dir).read(kStore), stars(20));
}

// ---- Store names ------------------------------------------------------------

TEST_F(FileStoreTest, NamesThatAreNotPlainFileNamesAreRefused) {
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
  EXPECT_FALSE(fs::exists(dir.parent_path() / "ZorbekSave4.json"));
}

TEST_F(FileStoreTest, PlainNamesUpToSixtyFourCharactersAreTaken) {
  FileStore store(dir);
  for (const std::string& name : {std::string("a"), std::string("Zorbek_Save-4"), std::string(64, 'z')}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(store.write(name, stars(1)));
    EXPECT_EQ(store.read(name), stars(1));
  }
  EXPECT_TRUE(log.lines.empty());
}

}  // namespace
