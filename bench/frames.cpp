// Frame times of the renderer over the headless Cairo canvas at 800 by 480 on
// one thread. A frame is what the window does each tick: clear, tick, render.
// Per scene: median and p95 of the steady frames, and p95 against the floor,
// the median frame of compositing one full-stage cached image.
//
//   bench_frames [--frames N] [--capture DIR] [--only TEXT]
//
// --only keeps the floor and the scenes whose names contain TEXT (for profiling).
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
#include "runtime/render.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The first frames fill the caches and load fonts; they are not steady frames.
constexpr int kWarmupFrames = 30;

struct Args {
  int frames = 300;
  fs::path capture;
  std::string only;
};

std::optional<Args> parseArgs(int argc, char** argv) {
  Args a;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    bool hasValue = i + 1 < argc;
    if (arg == "--frames" && hasValue) a.frames = std::max(1, std::atoi(argv[++i]));
    else if (arg == "--capture" && hasValue) a.capture = argv[++i];
    else if (arg == "--only" && hasValue) a.only = argv[++i];
    else return std::nullopt;
  }
  return a;
}

struct Result {
  double median = 0, p95 = 0;  // milliseconds
  rt::Renderer::Stats last;     // of the last frame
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

double frame(platform::CairoCanvas& canvas, rt::Runtime& runtime, rt::Renderer& renderer) {
  auto start = Clock::now();
  canvas.clear({0, 0, 0, 1});
  runtime.tick();
  renderer.render(canvas, runtime.stage(), {});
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
  platform::CairoCanvas canvas(static_cast<int>(rt::Stage::kWidth), static_cast<int>(rt::Stage::kHeight));
  rt::Renderer renderer;
  for (int i = 0; i < kWarmupFrames; ++i) frame(canvas, runtime, renderer);
  std::vector<double> times;
  times.reserve(args.frames);
  for (int i = 0; i < args.frames; ++i) times.push_back(frame(canvas, runtime, renderer));
  if (!args.capture.empty()) canvas.writePng((args.capture / fileNameOf(scene.name)).string());
  return Result{percentile(times, 0.5), percentile(times, 0.95), renderer.stats};
}

}  // namespace

int main(int argc, char** argv) {
  auto args = parseArgs(argc, argv);
  if (!args) {
    std::fprintf(stderr, "usage: bench_frames [--frames N] [--capture DIR] [--only TEXT]\n");
    return 1;
  }
  if (!args->capture.empty()) fs::create_directories(args->capture);

  std::vector<bench::Scene> scenes = bench::allScenes();
  std::printf("%d steady frames a scene at %gx%g, one thread; times in ms\n\n", args->frames, rt::Stage::kWidth,
              rt::Stage::kHeight);
  std::printf("%-26s %8s %8s %8s %10s %7s %7s %7s\n", "scene", "median", "p95", "floor", "p95/floor", "drawn",
              "images", "redrawn");
  double floor = 0;
  bool failed = false;
  for (const bench::Scene& scene : scenes) {
    bool isFloor = &scene == &scenes.front();
    if (!isFloor && scene.name.find(args->only) == std::string::npos) continue;
    std::string why;
    auto r = measure(scene, *args, why);
    if (!r) {
      std::printf("%-26s  cannot be built: %s\n", scene.name.c_str(), why.c_str());
      failed = true;
      continue;
    }
    if (isFloor) floor = r->median;
    std::printf("%-26s %8.3f %8.3f %8.3f %10.1f %7d %7d %7d\n", scene.name.c_str(), r->median, r->p95, floor,
                r->p95 / floor, r->last.objectsDrawn, r->last.cacheHits, r->last.cacheRedraws);
  }
  return failed ? 2 : 0;
}
