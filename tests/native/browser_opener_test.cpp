/*
 * Runs XdgOpener against a small shell script in place of the desktop's opener and checks which
 * addresses reach it, and in what form. The script leaves one file for each run in the calls
 * folder, and waitForCalls() polls that folder, because open() returns without waiting for the
 * program it starts. Refusals and failed starts are seen the other way round, by a false answer
 * and one line in the inherited log.
 */
#include "platform/native/browser_opener.h"

#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "native_test_support.h"

namespace {

namespace fs = std::filesystem;
using native::XdgOpener;
using namespace std::chrono_literals;

// Stands in for the desktop's opener: each run leaves its arguments, each
// ended by a NUL, in a file of its own.
class BrowserOpenerTest : public native_test::NativeTest {
 protected:
  // The script names its file after its process id ($$), so runs do not overwrite each other. It
  // writes to a .part name and renames it when done, so a file without that ending is complete.
  BrowserOpenerTest() {
    calls = dir / "calls";
    fs::create_directory(calls);
    script = dir / "record-opener";
    native_test::writeFile(script, "#!/bin/sh\n"
                                   "out=\"" + calls.string() + "/call-$$\"\n"
                                   "printf '%s\\0' \"$@\" > \"$out.part\" && mv \"$out.part\" \"$out\"\n");
    fs::permissions(script, fs::perms::owner_all);
  }

  // The arguments of every finished run, waiting up to 5 s for `count` of them.
  std::vector<std::vector<std::string>> waitForCalls(size_t count) const {
    // Running out of time is not an error here: the caller gets what was found and must check the
    // size itself.
    std::vector<std::vector<std::string>> found;
    for (auto until = std::chrono::steady_clock::now() + 5s; std::chrono::steady_clock::now() < until;) {
      // Each poll lists the whole folder again, so the runs seen by the poll before must be
      // dropped or they would count twice.
      found.clear();
      for (const auto& entry : fs::directory_iterator(calls))
        if (entry.path().extension() != ".part") found.push_back(splitArgs(native_test::readFile(entry.path())));
      if (found.size() >= count) break;
      std::this_thread::sleep_for(10ms);
    }
    return found;
  }

  static std::vector<std::string> splitArgs(const std::string& bytes) {
    std::vector<std::string> args;
    // An argument counts only once its NUL is found: "a\0\0" gives "a" and an empty argument, and
    // bytes after the last NUL are dropped.
    for (size_t start = 0, end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1)
      args.push_back(bytes.substr(start, end - start));
    return args;
  }

  // Without this, waitForCalls(1) would be satisfied at once by the run of the address before.
  void clearCalls() const {
    for (const auto& entry : fs::directory_iterator(calls)) fs::remove(entry.path());
  }

  fs::path calls;
  fs::path script;
};

TEST_F(BrowserOpenerTest, WebAddressesReachTheOpenerAsOneArgumentUntouchedByAnyShell) {
  // Had any of these passed through a shell, it would have made this file.
  const std::string marker = (dir / "shell-ran").string();
  // A shell expands ${IFS} to blanks, so "touch${IFS}" plus the marker would run as a command
  // without a literal space, which the opener refuses in an address.
  const std::vector<std::string> accepted = {
      "http://example.org",
      "https://example.org/guests?room=3&night=1#bar",
      "HTTPS://EXAMPLE.ORG/LOBBY",
      "hTtP://example.org:8080/",
      "https://owl@example.org/",
      "http://[::1]:8000/table",
      "https://example.org/a;touch${IFS}" + marker,
      "https://example.org/$(touch${IFS}" + marker + ")",
      "https://example.org/`touch${IFS}" + marker + "`",
      "https://example.org/?a=1&touch${IFS}" + marker + "&b=2",
      "https://example.org/|touch${IFS}" + marker,
      "https://example.org/'quoted'\"twice\"",
      "https://example.org/a%20b%0Ac%22d%27",
      "https://example.org/*?[a-z]~\\",
  };
  XdgOpener opener(script.string());
  for (const std::string& url : accepted) {
    SCOPED_TRACE(url);
    clearCalls();
    ASSERT_TRUE(opener.open(url));
    auto got = waitForCalls(1);
    ASSERT_EQ(got.size(), 1u);
    // Comparing the whole list also proves that the address was not split and that no option was
    // added to it.
    EXPECT_EQ(got[0], std::vector<std::string>{url});
  }
  EXPECT_FALSE(fs::exists(marker));
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(BrowserOpenerTest, EverythingButHttpAndHttpsWithAHostIsRefused) {
  // The entry with a NUL gives its length, 20 characters plus the NUL, because a plain literal
  // would end at the NUL and become an address that is accepted.
  const std::vector<std::string> refused = {
      "",
      "javascript:alert(1)",
      "JavaScript://example.org/%0Aalert(1)",
      "file:///etc/passwd",
      "ftp://example.org/menu",
      "data:text/html,<script>alert(1)</script>",
      "example.org",
      "http:example.org",
      "http://",
      "https://",
      "http:///kitchen",
      "http://:8080/",
      "https://owl@/",
      "http://[]/",
      "https://exa mple.org/",
      "https://example.org/\nhttps://other.example",
      "https://example.org/\ttab",
      "https://example.org/\r",
      std::string("https://example.org/\0", 21),
      "https://example.org/\x7f",
      "https://ex\xc3\xa4mple.org/",
      " https://example.org/",
      "-https://example.org/",
      "--help",
  };
  XdgOpener opener(script.string());
  for (const std::string& url : refused) {
    SCOPED_TRACE(url);
    log.lines.clear();
    EXPECT_FALSE(opener.open(url));
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.contains("link refused"));
  }
  // Only the one accepted address after them ever reaches the opener.
  ASSERT_TRUE(opener.open("https://example.org/"));
  ASSERT_EQ(waitForCalls(1).size(), 1u);
  // waitForCalls(1) returns at the first file it sees, so a late run for a refused address gets
  // this time to show up before the second count.
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(waitForCalls(1).size(), 1u);
}

TEST_F(BrowserOpenerTest, ReturnsAtOnceAndLeavesNoChildBehind) {
  // An opener that records its run, then stays open like a browser would.
  native_test::writeFile(script, "#!/bin/sh\nprintf '%s\\0' \"$@\" > \"" + (calls / "call").string() + "\"\nexec sleep 2\n");
  XdgOpener opener(script.string());
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(opener.open("https://example.org/"));
  // The script stays alive for 2 s, so an open() that waited for it to end would miss this limit.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
  // The opener was adopted elsewhere: nothing is left for this process to reap.
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  // ECHILD means there is no child at all. A child still running would have made waitpid return 0,
  // and an ended one its process id.
  EXPECT_EQ(errno, ECHILD);
  EXPECT_EQ(waitForCalls(1).size(), 1u);
}

TEST_F(BrowserOpenerTest, AnOpenerThatCannotStartIsReported) {
  native_test::writeFile(dir / "not-executable", "#!/bin/sh\n");
  // In order: a bare name to look up, a path to nothing, a file without execute permission, a
  // folder and an empty command.
  const std::vector<std::string> openers = {"no-such-opener-program", (dir / "missing").string(),
                                            (dir / "not-executable").string(), dir.string(), ""};
  for (const std::string& command : openers) {
    SCOPED_TRACE(command);
    log.lines.clear();
    EXPECT_FALSE(XdgOpener(command).open("https://example.org/"));
    EXPECT_EQ(log.lines.size(), 1u);
  }
}

TEST_F(BrowserOpenerTest, AnOpenerWhoseExecFailsIsReported) {
  // Executable, but the kernel cannot run it: the failure comes back from the child.
  native_test::writeFile(script, "#!/no/such/interpreter\n");
  EXPECT_FALSE(XdgOpener(script.string()).open("https://example.org/"));
  EXPECT_TRUE(log.contains("cannot start"));
}

}  // namespace
