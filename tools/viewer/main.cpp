// Shows one symbol of the clip library in the game's window: its frames, and
// the path of child names under the pointer.
//
//   viewer [--icons FILE] [--script FILE] [LIBRARY_DIR] SYMBOL
//
// Space plays or stops, Left and Right step a frame, Home shows frame 1, Esc
// closes. The status line at the bottom is echoed to stdout when it changes,
// and so is every press and release with the object it reached.
#include <SDL.h>

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "platform/native/window.h"
#include "runtime/clip.h"
#include "runtime/loader.h"
#include "runtime/runtime.h"
#include "tools/viewer/script.h"

namespace {

namespace fs = std::filesystem;

constexpr double kStatusHeight = 22;

struct Args {
  fs::path library = OWL_DEFAULT_LIBRARY;
  fs::path icons = OWL_DEFAULT_ICONS;
  fs::path script;
  std::string symbol;
};

std::optional<Args> parseArgs(int argc, char** argv) {
  Args a;
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    bool hasValue = i + 1 < argc;
    if (arg == "--icons" && hasValue) a.icons = argv[++i];
    else if (arg == "--script" && hasValue) a.script = argv[++i];
    else if (!arg.empty() && arg[0] != '-') positional.push_back(arg);
    else return std::nullopt;
  }
  if (positional.empty() || positional.size() > 2) return std::nullopt;
  if (positional.size() == 2) a.library = positional[0];
  a.symbol = positional.back();
  return a;
}

bool loadLibrary(rt::Library& lib, const Args& a) {
  rt::IconSource icons;
  std::string why;
  if (!a.icons.empty() && !icons.open(a.icons, &why)) std::cerr << "viewer: " << why << "\n";
  auto errors = rt::loadLibrary(lib, a.library, icons.isOpen() ? &icons : nullptr);
  // The other symbols' faults are asset-check's business; the one shown must exist.
  for (const rt::LoadError& e : errors) std::cerr << "viewer: " << e.text() << "\n";
  return lib.symbol(a.symbol) != nullptr;
}

// At the stage's top left when the symbol is a whole screen, else centred.
void place(rt::DisplayObject& o) {
  rt::Rect b = o.localBounds();
  if (b.empty) {
    o.setPosition(rt::Stage::kWidth / 2, rt::Stage::kHeight / 2);
  } else if (b.w < rt::Stage::kWidth * 0.9 || b.h < rt::Stage::kHeight * 0.9) {
    o.setPosition(rt::Stage::kWidth / 2 - (b.x + b.w / 2), rt::Stage::kHeight / 2 - (b.y + b.h / 2));
  }
}

// A dark stage, so that its edges show against the window's black bars.
void addBackdrop(rt::Stage& stage) {
  auto backdrop = std::make_shared<rt::Shape>();
  backdrop->beginFill(rt::Color::rgb(0x2a2a30));
  backdrop->drawRect(0, 0, rt::Stage::kWidth, rt::Stage::kHeight);
  backdrop->endFill();
  backdrop->setMouseEnabled(false);
  stage.addChild(backdrop);
}

// "lamp/switch": child names from the stage down; unnamed children by index.
std::string pathOf(const rt::DisplayObject* o) {
  std::string path;
  for (; o && o->parent(); o = o->parent()) {
    std::string part = o->name();
    if (part.empty()) part = "#" + std::to_string(o->parent()->childIndex(o).value_or(0));
    path = path.empty() ? part : part + "/" + path;
  }
  return path.empty() ? "stage" : path;
}

std::string describe(const rt::DisplayObject& shown, const rt::Stage& stage) {
  std::string s;
  if (const auto* clip = dynamic_cast<const rt::Clip*>(&shown)) {
    s = "frame " + std::to_string(clip->currentFrame()) + "/" + std::to_string(clip->totalFrames());
    if (clip->isPlaying()) s += " playing";
    std::string label = clip->currentLabel();
    if (!label.empty()) s += " [" + label + "]";
  } else {
    s = "art";
  }
  return s + "  |  over " + pathOf(stage.targetAt(stage.pointer()));
}

// The line along the bottom of the stage; it takes no pointer input.
class StatusLine {
 public:
  explicit StatusLine(rt::Stage& stage) : back_(std::make_shared<rt::Shape>()), text_(std::make_shared<rt::TextField>()) {
    back_->beginFill(rt::Color::rgb(0x000000, 0.6));
    back_->drawRect(0, rt::Stage::kHeight - kStatusHeight, rt::Stage::kWidth, kStatusHeight);
    back_->endFill();
    back_->setMouseEnabled(false);
    rt::TextStyle style;
    style.size = 14;
    style.color = rt::Color::rgb(0xf5e6c8);
    text_->setStyle(style);
    text_->setSize(rt::Stage::kWidth - 12, kStatusHeight);
    text_->setWordWrap(false);
    text_->setPosition(6, rt::Stage::kHeight - kStatusHeight + 2);
    text_->setMouseEnabled(false);
    stage.addChild(back_);
    stage.addChild(text_);
  }

  void show(const std::string& line) {
    if (line == text_->text()) return;
    text_->setText(line);
    std::cout << line << std::endl;
  }

 private:
  std::shared_ptr<rt::Shape> back_;
  std::shared_ptr<rt::TextField> text_;
};

void onKey(const SDL_Event& e, rt::DisplayObject& shown, native::Window& window) {
  if (e.type != SDL_KEYDOWN) return;
  SDL_Keycode key = e.key.keysym.sym;
  if (key == SDLK_ESCAPE) {
    window.close();
    return;
  }
  auto* clip = dynamic_cast<rt::Clip*>(&shown);
  if (!clip) return;
  if (key == SDLK_SPACE) {
    if (clip->isPlaying()) clip->stop();
    else clip->play();
  } else if (key == SDLK_RIGHT) {
    clip->stop();
    clip->nextFrame();
  } else if (key == SDLK_LEFT) {
    clip->stop();
    clip->prevFrame();
  } else if (key == SDLK_HOME) {
    clip->gotoAndStop(1);
  }
}

void echoPointer(rt::Stage& stage) {
  auto echo = [](const char* what) {
    return [what](rt::Event& e) {
      std::cout << what << " on " << pathOf(e.target) << " at " << e.stageX << " " << e.stageY << std::endl;
    };
  };
  stage.addEventListener(rt::EventType::MouseDown, echo("press"));
  stage.addEventListener(rt::EventType::MouseUp, echo("release"));
}

}  // namespace

int main(int argc, char** argv) {
  auto args = parseArgs(argc, argv);
  if (!args) {
    std::cerr << "usage: viewer [--icons FILE] [--script FILE] [LIBRARY_DIR] SYMBOL\n";
    return 1;
  }
  std::optional<viewer::EventScript> script;
  if (!args->script.empty()) {
    std::string why;
    script = viewer::EventScript::load(args->script, &why);
    if (!script) {
      std::cerr << "viewer: " << why << "\n";
      return 1;
    }
  }

  rt::Runtime runtime;
  if (!loadLibrary(runtime.library(), *args)) {
    std::cerr << "viewer: no symbol '" << args->symbol << "' in " << args->library.string() << "\n";
    return 2;
  }
  rt::DisplayPtr shown = runtime.library().make(args->symbol);
  shown->setName(args->symbol);
  place(*shown);
  rt::Stage& stage = runtime.stage();
  addBackdrop(stage);
  stage.addChild(shown);
  StatusLine status(stage);
  echoPointer(stage);

  std::string why;
  native::WindowOptions options;
  options.title = "The Owl's Table: " + args->symbol;
  auto window = native::Window::open(options, &why);
  if (!window) {
    std::cerr << "viewer: no window: " << why << "\n";
    return 1;
  }
  window->onEvent = [&](const SDL_Event& e) { onKey(e, *shown, *window); };
  window->onFrame = [&] {
    if (script) script->step(*window);
    status.show(describe(*shown, stage));
  };
  window->run(runtime);
  return 0;
}
