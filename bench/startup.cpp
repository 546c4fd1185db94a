// Start-up of the game's assets, timed from the launch of the process (as the
// kernel recorded it, in steps of its clock tick): the icon set and the clip
// library read, the first frame rendered (fonts included), then the generated
// sounds decoded into the desktop's audio back end (SDL2_mixer, on SDL's dummy
// device when no other is asked for); and the peak memory of the process, the
// sounds included.
//
//   bench_startup [--library DIR] [--icons FILE] [--sounds DIR] [--first SYMBOL]
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#include "platform/cairo/cairo_canvas.h"
#include "platform/native/mixer_audio.h"
#include "runtime/loader.h"
#include "runtime/render.h"
#include "runtime/runtime.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Args {
  fs::path library = OWL_DEFAULT_LIBRARY;
  fs::path icons = OWL_DEFAULT_ICONS;
  fs::path sounds = OWL_DEFAULT_SOUNDS;
  std::string first;  // the symbol on the first frame; none: a line of text only
};

std::optional<Args> parseArgs(int argc, char** argv) {
  Args a;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (i + 1 >= argc) return std::nullopt;
    if (arg == "--library") a.library = argv[++i];
    else if (arg == "--icons") a.icons = argv[++i];
    else if (arg == "--sounds") a.sounds = argv[++i];
    else if (arg == "--first") a.first = argv[++i];
    else return std::nullopt;
  }
  return a;
}

// How long ago the process started, from its start time in /proc (clock ticks since boot).
double msSinceExec() {
  std::ifstream in("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t afterName = stat.rfind(')');
  if (afterName == std::string::npos) return 0;
  std::istringstream fields(stat.substr(afterName + 2));
  std::string field;
  for (int i = 3; i < 22 && fields >> field; ++i) {}  // fields 3 to 21
  unsigned long long startTicks = 0;
  if (!(fields >> startTicks)) return 0;
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  double nowMs = now.tv_sec * 1e3 + now.tv_nsec / 1e6;
  return nowMs - startTicks * 1e3 / sysconf(_SC_CLK_TCK);
}

// Milliseconds since launch, on the steady clock from main() on.
class SinceLaunch {
 public:
  SinceLaunch() : atMain_(msSinceExec()), main_(Clock::now()) {}
  double now() const { return atMain_ + std::chrono::duration<double, std::milli>(Clock::now() - main_).count(); }

 private:
  double atMain_;
  Clock::time_point main_;
};

// What the loading screen shows at once: its symbol when there is one, and text.
void buildFirstFrame(rt::Runtime& runtime, const std::string& first) {
  if (!first.empty()) {
    if (rt::DisplayPtr o = runtime.library().make(first)) runtime.stage().addChild(o);
  }
  auto text = std::make_shared<rt::TextField>();
  text->setText("Loading the hotel...");
  text->setSize(300, 30);
  text->setPosition(250, 420);
  runtime.stage().addChild(text);
}

// Every sound of the folder, loaded as the game's loading screen loads them.
int soundsLoaded(rt::Library& lib, rt::Audio& audio, const fs::path& dir) {
  int n = 0;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    if (entry.path().extension() != ".wav") continue;
    lib.addSound(entry.path().stem().string());
    if (audio.load(entry.path().stem().string())) ++n;
  }
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  auto args = parseArgs(argc, argv);
  if (!args) {
    std::fprintf(stderr, "usage: bench_startup [--library DIR] [--icons FILE] [--sounds DIR] [--first SYMBOL]\n");
    return 1;
  }
  SinceLaunch clock;
  double atMain = clock.now();
  rt::Runtime runtime;
  rt::IconSource icons;
  std::string why;
  if (!args->icons.empty() && !icons.open(args->icons, &why)) std::fprintf(stderr, "bench_startup: %s\n", why.c_str());
  double iconsRead = clock.now();
  auto errors = rt::loadLibrary(runtime.library(), args->library, icons.isOpen() ? &icons : nullptr);
  for (const rt::LoadError& e : errors) std::fprintf(stderr, "bench_startup: %s\n", e.text().c_str());
  double libraryRead = clock.now();

  buildFirstFrame(runtime, args->first);
  platform::CairoCanvas canvas(static_cast<int>(rt::Stage::kWidth), static_cast<int>(rt::Stage::kHeight));
  canvas.clear({0, 0, 0, 1});
  rt::Renderer().render(canvas, runtime.stage(), {});
  double firstFrame = clock.now();

  setenv("SDL_AUDIODRIVER", "dummy", 0);
  native::MixerAudio audio(args->sounds);
  double audioOpen = clock.now();
  int sounds = soundsLoaded(runtime.library(), audio, args->sounds);
  double allLoaded = clock.now();

  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("%-34s %10s\n", "step", "ms");
  std::printf("%-34s %10.1f\n", "main() reached", atMain);
  std::printf("%-34s %10.1f\n", "icon set read", iconsRead);
  std::printf("%-34s %10.1f\n", ("library read (" + std::to_string(runtime.library().symbols().size()) + " symbols)").c_str(),
              libraryRead);
  std::printf("%-34s %10.1f\n", "first frame", firstFrame);
  std::printf("%-34s %10.1f\n", "audio device open", audioOpen);
  std::printf("%-34s %10.1f\n", ("all assets (" + std::to_string(sounds) + " sounds decoded)").c_str(), allLoaded);
  std::printf("%-34s %10.1f MB\n", "peak memory", usage.ru_maxrss / 1024.0);
  std::printf("%-34s %10.1f MB\n", "sounds as held by the mixer", audio.heldBytes() / (1024.0 * 1024.0));
  return errors.empty() ? 0 : 2;
}
