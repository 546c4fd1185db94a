// The desktop's carried save: one file, written whole, read back as it was.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/native/save_file.h"

namespace {

namespace fs = std::filesystem;

// A temporary folder that goes away with its contents when the test ends, even after an early
// return. The process id keeps runs side by side apart. Tests in one process use the same path in
// turn, so each must let its folder go before the next begins.
struct Folder {
  Folder() : path(fs::temp_directory_path() / ("owl-save-file-" + std::to_string(::getpid()))) {
    fs::create_directories(path);
  }
  ~Folder() { fs::remove_all(path); }
  fs::path path;
};

struct Answer {
  std::optional<std::string> text;
  std::string why;
};

// Turns the callback of choose() into a return value. This works only because choose() answers
// before it returns: the lambda writes to a local that is gone afterwards.
Answer pick(native::SaveFile& file) {
  Answer a;
  file.choose([&](std::optional<std::string> text, std::string why) { a = {std::move(text), std::move(why)}; });
  return a;
}

TEST(SaveFile, WhatIsOfferedReadsBackWholeAndReplacesTheLastOne) {
  Folder folder;
  native::SaveFile file(folder.path / "owls-table-save.json");
  EXPECT_EQ(file.offer("{\"first\": 1}"), (folder.path / "owls-table-save.json").string());
  // The second offer goes to the same path, so the read below must give this text alone, with
  // nothing left of the first.
  EXPECT_TRUE(file.offer("{\"second\": 2}"));
  Answer a = pick(file);
  EXPECT_EQ(a.text, "{\"second\": 2}");
  EXPECT_FALSE(fs::exists(folder.path / "owls-table-save.json.tmp"));
}

TEST(SaveFile, NoFileOrAFolderThatCannotBeWrittenAnswersWhy) {
  Folder folder;
  native::SaveFile missing(folder.path / "none.json");
  Answer a = pick(missing);
  EXPECT_FALSE(a.text);
  EXPECT_EQ(a.why, "No save to import: put it at " + (folder.path / "none.json").string() + ".");
  // The parent folder does not exist and offer() does not create it, so the answer is empty
  // instead of a path.
  native::SaveFile nowhere(folder.path / "no-such-folder" / "save.json");
  EXPECT_FALSE(nowhere.offer("{}"));
}

TEST(SaveFile, DownloadsFolderFollowsTheDesktopsSetting) {
  Folder folder;
  ::setenv("XDG_DOWNLOAD_DIR", folder.path.c_str(), 1);
  EXPECT_EQ(native::SaveFile::downloadsFolder(), folder.path);
  ::unsetenv("XDG_DOWNLOAD_DIR");
  ::setenv("HOME", folder.path.c_str(), 1);
  // The order is the variable, then Downloads under the home folder if it exists, then the home
  // folder itself. The variable has to be unset before the other two can show.
  EXPECT_EQ(native::SaveFile::downloadsFolder(), folder.path) << "no Downloads folder: the home folder";
  fs::create_directories(folder.path / "Downloads");
  EXPECT_EQ(native::SaveFile::downloadsFolder(), folder.path / "Downloads");
}

}  // namespace
