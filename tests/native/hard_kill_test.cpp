// A process that saves over and over is killed outright (SIGKILL) at random
// moments, many times: every restart must read the last save it finished or
// the one it was writing, never a damaged one, and play on from there.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>
#include <vector>

#include "native_test_support.h"
#include "platform/native/file_store.h"

namespace {

namespace fs = std::filesystem;
using native::FileStore;
using nlohmann::json;

constexpr const char* kStore = "ZorbekSave4";
constexpr int kTrials = 200;

// A save the size of a real one (every level's rows), numbered.
json numberedSave(int n) {
  json levels = json::array();
  for (int l = 0; l < 10; ++l) levels.push_back(json(std::vector<std::vector<int>>(140, std::vector<int>(106, n % 7))));
  return {{"levelsArray", levels}, {"starsArray", {n % 5, 0, 0}}, {"progressArray", {n}}};
}

int numberOf(const json& save) { return save.contains("progressArray") ? save["progressArray"][0].get<int>() : -1; }

// Saves n, n + 1, ... for ever, telling the parent each number once it is written.
[[noreturn]] void saveForEver(const fs::path& dir, int n, int done) {
  FileStore store(dir);
  for (;; ++n) {
    if (!store.write(kStore, numberedSave(n))) _exit(2);
    if (::write(done, &n, sizeof n) != sizeof n) _exit(3);
  }
}

class HardKill : public native_test::NativeTest {};

TEST_F(HardKill, EveryRestartReadsTheLastFinishedSaveOrTheOneBeingWritten) {
  std::mt19937 random(12);
  std::uniform_int_distribution<int> delayUs(0, 40000);
  int last = -1;  // the last save a writer reported finished
  int asLast = 0, asNext = 0;
  for (int trial = 0; trial < kTrials; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFds[0]);
      saveForEver(dir, last + 1, pipeFds[1]);
    }
    ::close(pipeFds[1]);
    // Once a first save of this run is done, a random moment of the saves after it.
    ASSERT_EQ(::read(pipeFds[0], &last, sizeof last), static_cast<ssize_t>(sizeof last));
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;
    for (int n = 0; ::read(pipeFds[0], &n, sizeof n) == sizeof n;) last = n;
    ::close(pipeFds[0]);

    // The restart.
    log.lines.clear();
    const json save = FileStore(dir).read(kStore);
    EXPECT_EQ(log.lines, std::vector<std::string>{});
    const int n = numberOf(save);
    ASSERT_TRUE(n == last || n == last + 1) << "read save " << n << " after save " << last << " was finished";
    if (n >= 0) {
      EXPECT_EQ(save, numberedSave(n));
    }
    (n == last ? asLast : asNext) += 1;
    last = n;
  }
  std::cout << kTrials << " kills: " << asLast << " restarts read the last finished save, " << asNext
            << " the one being written; " << last + 1 << " saves written\n";
}

}  // namespace
