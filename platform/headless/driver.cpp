/*
 * Runs the real game runtime under the caller's control: frames pass when they are asked for, and
 * pointer and key input goes straight to the stage. The runtime is handed recording services that
 * belong to the driver, and the JSON state is later read back from them. Clicks and drags are
 * built from the single presses, moves, releases and frame steps, so they reach the optional
 * script in the order they happen. The tree, state and capture calls look at the game without
 * ticking it.
 */
#include "driver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "platform/cairo/cairo_canvas.h"
#include "runtime/clip.h"
#include "runtime/render.h"

namespace headless {

namespace {

// The first match wins, so an object that is both a Clip and a Container is reported as a clip. A
// narrower type has to be tested before a wider one.
std::string kindOf(const rt::DisplayObject& o) {
  if (dynamic_cast<const rt::Clip*>(&o)) return "clip";
  if (dynamic_cast<const rt::Container*>(&o)) return "container";
  if (dynamic_cast<const rt::Shape*>(&o)) return "shape";
  if (dynamic_cast<const rt::TextField*>(&o)) return "text";
  if (dynamic_cast<const rt::Bitmap*>(&o)) return "bitmap";
  return "object";
}

}  // namespace

Driver::Driver(const DriverOptions& options) : runtime_(std::make_unique<rt::Runtime>()) {
  runtime_->addLogSink(&log);
  runtime_->audio = &audio;
  runtime_->store = &store;
  runtime_->browser = &opener;
  runtime_->analytics = &analytics;
  // This seeding does not go through the script, so a replay has to start from the same
  // options.seed.
  runtime_->random().seed(options.seed);

  if (!options.soundsDir.empty()) {
    std::error_code ec;
    // With an error code passed in, a folder that cannot be opened gives an empty loop instead of
    // an exception.
    for (const auto& entry : std::filesystem::directory_iterator(options.soundsDir, ec)) {
      if (entry.path().extension() != ".wav") continue;
      std::string name = entry.path().stem().string();
      audio.available.insert(name);
      runtime_->library().addSound(name);
    }
  }
  if (!options.libraryDir.empty()) {
    rt::IconSource icons;
    std::string iconError;
    if (!options.iconsFile.empty() && !icons.open(options.iconsFile, &iconError))
      libraryErrors_.push_back({options.iconsFile.string(), "", "", iconError});
    // The library is loaded even when the icons file failed to open; that failure is already in
    // the error list, ahead of the loader's own.
    auto errors = rt::loadLibrary(runtime_->library(), options.libraryDir, icons.isOpen() ? &icons : nullptr);
    libraryErrors_.insert(libraryErrors_.end(), errors.begin(), errors.end());
  }
}

// The runtime was given plain pointers to the log and the services, which are members here, so it
// is torn down while they still exist.
Driver::~Driver() {
  runtime_->removeLogSink(&log);
  runtime_.reset();
}

void ScriptRecorder::line(const std::string& command) {
  flush();
  text_ += command + "\n";
}

std::string ScriptRecorder::text() {
  flush();
  return text_;
}

// Runs before each command and before the text is read, so frames keep their place: frames(3),
// frames(2) and then a press give "frames 5" followed by the press. Zeroing the count keeps them
// from being written twice.
void ScriptRecorder::flush() {
  if (pending_ > 0) text_ += "frames " + std::to_string(pending_) + "\n";
  pending_ = 0;
}

namespace {

// A pointer command with its point written exactly, so that a replay hits the same spot.
std::string pointerLine(const char* command, rt::Point p) {
  char buffer[96];
  // Seventeen significant digits restore a double exactly and take at most 24 characters, so even
  // a release line needs under 60 of the 96 bytes.
  std::snprintf(buffer, sizeof buffer, "%s %.17g %.17g", command, p.x, p.y);
  return buffer;
}

}  // namespace

// A zero or negative n neither ticks nor adds to the script.
void Driver::advanceFrames(int n) {
  if (script && n > 0) script->frames(n);
  for (int i = 0; i < n; ++i) {
    runtime_->tick();
    if (afterTick) afterTick();
  }
}

// Rounds to the nearest whole frame, so less than half a frame does not move the clock.
void Driver::advanceSeconds(double s) { advanceFrames(static_cast<int>(std::lround(s * rt::Runtime::kFrameRate))); }

void Driver::seed(uint64_t s) {
  if (script) script->line("seed " + std::to_string(s));
  runtime_->random().seed(s);
}

void Driver::press(rt::Point p) {
  if (script) script->line(pointerLine("press", p));
  stage().pointerDown(p);
}
void Driver::release(rt::Point p) {
  if (script) script->line(pointerLine("release", p));
  stage().pointerUp(p);
}
void Driver::move(rt::Point p) {
  if (script) script->line(pointerLine("move", p));
  stage().pointerMove(p);
}

// One tick runs while the pointer is down; the script gets a press, a frame and a release.
void Driver::click(rt::Point p) {
  press(p);
  advanceFrames(1);
  release(p);
}

void Driver::drag(rt::Point from, rt::Point to, int frames) {
  move(from);
  press(from);
  // At least one step, so that 0 frames still reaches `to` and never divides by zero. From x 0 to
  // 100 in 4 steps, the moves land on 25, 50, 75 and 100.
  const int steps = std::max(1, frames);
  for (int i = 1; i <= steps; ++i) {
    move({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
    advanceFrames(1);
  }
  release(to);
}

// Keys go to the stage alone and add no line to the script.
bool Driver::keyDown(std::string_view name) {
  auto press = rt::keyByName(name);
  if (press) stage().keyDown(*press);
  return press.has_value();
}

bool Driver::keyUp(std::string_view name) {
  auto press = rt::keyByName(name);
  if (press) stage().keyUp(*press);
  return press.has_value();
}

rt::DisplayObject* Driver::find(std::string_view path) const { return runtime_->stage().find(path); }

std::optional<rt::Point> Driver::pointOn(const rt::DisplayObject& object) const {
  return runtime_->stage().pointReaching(object);
}

bool Driver::clickOn(std::string_view path) {
  rt::DisplayObject* o = find(path);
  if (!o) return false;
  auto p = pointOn(*o);
  if (!p) return false;
  click(*p);
  return true;
}

// Visibility and alpha are written only when they differ from visible and 1, so a missing key
// means the default. Each level takes one from depth: 1 lists the direct children without theirs,
// 0 lists none.
nlohmann::json Driver::tree(const rt::DisplayObject* root, int depth) const {
  if (!root) root = &runtime_->stage();
  nlohmann::json j{{"name", root->name()}, {"kind", kindOf(*root)}, {"x", root->x()}, {"y", root->y()}};
  if (!root->visible()) j["visible"] = false;
  if (root->alpha() != 1) j["alpha"] = root->alpha();
  if (auto* clip = dynamic_cast<const rt::Clip*>(root)) {
    j["frame"] = clip->currentFrame();
    if (clip->symbol()) j["symbol"] = clip->symbol()->name;
  }
  if (auto* text = dynamic_cast<const rt::TextField*>(root)) j["text"] = text->text();
  if (auto* c = dynamic_cast<const rt::Container*>(root); c && depth > 0) {
    nlohmann::json kids = nlohmann::json::array();
    for (const auto& child : c->children()) kids.push_back(tree(child.get(), depth - 1));
    if (!kids.empty()) j["children"] = kids;
  }
  return j;
}

nlohmann::json Driver::state() const {
  nlohmann::json sounds = nlohmann::json::array();
  // Only starts are listed, with the volume asked for then; later volume changes and stops are
  // found in audio.calls.
  for (const auto& c : audio.calls)
    if (c.op == "play") sounds.push_back({{"asset", c.asset}, {"loops", c.loops}, {"volume", c.volume}});
  nlohmann::json j{
      {"frame", runtime_->frameCount()},
      {"time", runtime_->time()},
      {"pointer", {runtime_->stage().pointer().x, runtime_->stage().pointer().y}},
      {"sounds", sounds},
      {"links", opener.opened},
      {"analytics", analytics.reports},
      {"store", store.stores},
      {"log", log.lines},
  };
  if (extraState) j["game"] = extraState();
  return j;
}

// The picture size and the transform share one scale, so 0.5 puts the whole stage on 400 by 240
// pixels.
bool Driver::capture(const std::filesystem::path& png, double scale) const {
  int w = static_cast<int>(std::lround(rt::Stage::kWidth * scale));
  int h = static_cast<int>(std::lround(rt::Stage::kHeight * scale));
  platform::CairoCanvas canvas(w, h);
  canvas.clear({0, 0, 0, 1});
  rt::Renderer renderer;
  renderer.render(canvas, runtime_->stage(), rt::Matrix::scale(scale, scale));
  return canvas.writePng(png.string());
}

}  // namespace headless
