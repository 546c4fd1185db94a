// Scripted input for the viewer: SDL events pushed at stage points, so that a
// run without a person goes through the window's own input path.
//
//   wait N            let N frames pass
//   move X Y          pointer to a stage point
//   press X Y | release X Y
//   click X Y         press, one frame, release
//   key NAME          a key by SDL's name ("Space", "Right", "Home")
//   screenshot FILE   the last frame drawn, as PNG
//   quit              closes the window as its close button would
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "runtime/geom.h"

namespace native {
class Window;
}

namespace viewer {

class EventScript {
 public:
  // None, with the file and line in `error`, when the script cannot be read.
  static std::optional<EventScript> load(const std::filesystem::path& file, std::string* error);

  // Runs the commands due on this frame, up to the next wait.
  void step(native::Window& window);

 private:
  enum class Verb { Wait, Move, Press, Release, Key, Screenshot, Quit };
  struct Command {
    Verb verb;
    rt::Point at;
    int frames = 0;
    std::string text;
  };
  // Appends the commands of one line; false with the reason when it is malformed.
  static bool parse(const std::string& line, std::vector<Command>& out, std::string* error);
  void run(const Command& c, native::Window& window);

  std::vector<Command> commands_;
  size_t next_ = 0;
  int waiting_ = 0;
};

}  // namespace viewer
