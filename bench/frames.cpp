// Frame times of the renderer over the headless Cairo canvas at 800 by 480 (or
// a scene's own scale of it) on one thread. A frame is what the window does
// each tick: clear, tick, render. Per scene: median, p95, p99 and the worst of
// its frames, and p95 against the floor, the median frame of compositing one
// full-stage cached image, measured warm at the start and again at the end
// (the lower of the two counts). A frame whose middle is black (a room or a
// screen is built while a fade has it black) is left out of the worst frame
// shown: the player sees it go on black, whatever it costs.
//
//   bench_frames [--frames N] [--capture DIR] [--only TEXT] [--trace]
//
// --only keeps the floor and the scenes whose names contain TEXT (for profiling);
// --trace prints every measured frame: its time and what the renderer did.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/scenes.h"
#include "platform/cairo/cairo_canvas.h"
#include "platform/native/allocator.h"
#include "runtime/render.h"
#include "tools/drive/frame_times.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The first frames fill the caches and load fonts; they are not steady frames.
constexpr int kWarmupFrames = 30;

struct Args {
  int frames = 300;
  fs::path capture;
  std::string only;
  bool trace = false;
};

std::optional<Args> parseArgs(int argc, char** argv) {
  Args a;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    bool hasValue = i + 1 < argc;
    if (arg == "--frames" && hasValue) a.frames = std::max(1, std::atoi(argv[++i]));
    else if (arg == "--capture" && hasValue) a.capture = argv[++i];
    else if (arg == "--only" && hasValue) a.only = argv[++i];
    else if (arg == "--trace") a.trace = true;
    else return std::nullopt;
  }
  return a;
}

struct Result {
  double median = 0, p95 = 0, p99 = 0, worst = 0;  // milliseconds
  double worstShown = 0;                           // of the frames that show more than black
  rt::Renderer::Stats last;                        // of the last frame
};

double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  size_t rank = static_cast<size_t>(std::ceil(p * v.size()));
  return v[std::clamp<size_t>(rank, 1, v.size()) - 1];
}

std::string fileNameOf(const std::string& scene) {
  std::string out;
  for (char c : scene) out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return out + ".png";
}

double frame(platform::CairoCanvas& canvas, rt::Runtime& runtime, rt::Renderer& renderer, const rt::Matrix& toDevice) {
  auto start = Clock::now();
  canvas.clear({0, 0, 0, 1});
  runtime.tick();
  renderer.render(canvas, runtime.stage(), toDevice);
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::optional<Result> measure(const bench::Scene& scene, const Args& args, std::string& why) {
  rt::Runtime runtime;
  try {
    if (!scene.build(runtime, why)) return std::nullopt;
  } catch (const std::exception& e) {
    why = e.what();
    return std::nullopt;
  }
  platform::CairoCanvas canvas(static_cast<int>(std::round(rt::Stage::kWidth * scene.scale)),
                               static_cast<int>(std::round(rt::Stage::kHeight * scene.scale)));
  rt::Renderer renderer;
  const rt::Matrix toDevice = rt::Matrix::scale(scene.scale, scene.scale);
  for (int i = 0; i < kWarmupFrames; ++i) frame(canvas, runtime, renderer, toDevice);
  std::vector<double> times;
  times.reserve(args.frames);
  double worstShown = 0;
  for (int i = 0; i < args.frames; ++i) {
    if (scene.step) scene.step(runtime, i);
    times.push_back(frame(canvas, runtime, renderer, toDevice));
    const bool black = drive::blackInTheMiddle(canvas);
    if (!black) worstShown = std::max(worstShown, times.back());
    if (args.trace)
      std::printf("  %-26s frame %4d %8.3f ms  drawn %3d  images %3d  redrawn %3d%s\n", scene.name.c_str(), i, times.back(),
                  renderer.stats.objectsDrawn, renderer.stats.cacheHits, renderer.stats.cacheRedraws, black ? "  black" : "");
  }
  if (!args.capture.empty()) canvas.writePng((args.capture / fileNameOf(scene.name)).string());
  return Result{percentile(times, 0.5), percentile(times, 0.95), percentile(times, 0.99),
                *std::max_element(times.begin(), times.end()), worstShown, renderer.stats};
}

}  // namespace

int main(int argc, char** argv) {
  auto args = parseArgs(argc, argv);
  if (!args) {
    std::fprintf(stderr, "usage: bench_frames [--frames N] [--capture DIR] [--only TEXT]\n");
    return 1;
  }
  if (!args->capture.empty()) fs::create_directories(args->capture);
  native::returnLargeBlocksWhenFreed();  // as the window does: a new picture is fresh memory

  std::vector<bench::Scene> scenes = bench::allScenes();
  std::printf("%d frames a scene at 800x480 times its scale, one thread; times in ms\n\n", args->frames);
  std::printf("%-28s %8s %8s %8s %8s %8s %10s %7s %7s %7s\n", "scene", "median", "p95", "p99", "worst", "shown",
              "p95/floor", "drawn", "images", "redrawn");
  bool failed = false;
  auto run = [&](const bench::Scene& scene) -> std::optional<Result> {
    std::string why;
    auto r = measure(scene, *args, why);
    if (!r) {
      std::printf("%-28s  cannot be built: %s\n", scene.name.c_str(), why.c_str());
      failed = true;
    }
    return r;
  };
  // The floor is measured warm: a first run wakes the caches and the clock.
  const bench::Scene& floorScene = scenes.front();
  run(floorScene);
  auto floorFirst = run(floorScene);
  std::vector<std::pair<const bench::Scene*, Result>> results;
  for (const bench::Scene& scene : scenes) {
    if (&scene == &floorScene || scene.name.find(args->only) == std::string::npos) continue;
    if (auto r = run(scene)) results.emplace_back(&scene, *r);
  }
  auto floorLast = run(floorScene);
  if (!floorFirst || !floorLast) return 2;
  const double floor = std::min(floorFirst->median, floorLast->median);
  auto print = [&](const std::string& name, const Result& r) {
    std::printf("%-28s %8.3f %8.3f %8.3f %8.3f %8.3f %10.1f %7d %7d %7d\n", name.c_str(), r.median, r.p95, r.p99, r.worst,
                r.worstShown, r.p95 / floor, r.last.objectsDrawn, r.last.cacheHits, r.last.cacheRedraws);
  };
  print(floorScene.name + " (start)", *floorFirst);
  for (const auto& [scene, r] : results) print(scene->name, r);
  print(floorScene.name + " (end)", *floorLast);
  std::printf("\nfloor: %.3f ms (the lower of the two)\n", floor);
  return failed ? 2 : 0;
}
