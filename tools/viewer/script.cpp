/*
 * Plays a text script as input, spread over the frames of a window. Loading turns every line into
 * commands up front and gives up at the first bad one, so a script never starts half understood.
 * Each step then runs commands in order until a wait holds it back, with next_ and waiting_
 * keeping the place between frames. Pointer, key and quit commands only queue SDL events, while a
 * screenshot calls the window directly.
 */
#include "script.h"

#include <SDL.h>

#include <fstream>
#include <sstream>

#include "platform/native/window.h"

namespace viewer {

namespace {

// Takes window coordinates, not stage ones; the casts drop fractions, so 10.9 becomes 10.
void pushMouseButton(Uint32 type, rt::Point window) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = static_cast<Sint32>(window.x);
  e.button.y = static_cast<Sint32>(window.y);
  SDL_PushEvent(&e);
}

void pushMouseMotion(rt::Point window) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = static_cast<Sint32>(window.x);
  e.motion.y = static_cast<Sint32>(window.y);
  SDL_PushEvent(&e);
}

// Queues the press and the release together, so no key stays held. SDL_PushEvent copies the event,
// which lets `e` be reused.
void pushKey(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = key;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  SDL_PushEvent(&e);
  e.type = SDL_KEYUP;
  e.key.state = SDL_RELEASED;
  SDL_PushEvent(&e);
}

void pushQuit() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
}

}  // namespace

std::optional<EventScript> EventScript::load(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file);
  if (!in) {
    if (error) *error = file.string() + ": cannot be read";
    return std::nullopt;
  }
  EventScript script;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    std::string why;
    if (!parse(line, script.commands_, &why)) {
      if (error) *error = file.string() + ":" + std::to_string(number) + ": " + why;
      return std::nullopt;
    }
  }
  return script;
}

bool EventScript::parse(const std::string& line, std::vector<Command>& out, std::string* error) {
  std::istringstream in(line);
  std::string verb;
  // Blank lines and comment lines succeed without adding a command.
  if (!(in >> verb) || verb[0] == '#') return true;
  auto fail = [&](const std::string& why) {
    *error = why;
    return false;
  };
  Command c{};
  std::string rest;
  if (verb == "wait") {
    if (!(in >> c.frames) || c.frames < 0) return fail("usage: wait FRAMES");
    c.verb = Verb::Wait;
  } else if (verb == "move" || verb == "press" || verb == "release" || verb == "click") {
    if (!(in >> c.at.x >> c.at.y)) return fail("usage: " + verb + " X Y");
    c.verb = verb == "move" ? Verb::Move : verb == "release" ? Verb::Release : Verb::Press;
  } else if (verb == "key") {
    // Checking the name at load time means run() can look it up again without a failure case.
    if (!(in >> c.text) || SDL_GetKeyFromName(c.text.c_str()) == SDLK_UNKNOWN) return fail("unknown key");
    c.verb = Verb::Key;
  } else if (verb == "screenshot") {
    if (!(in >> c.text)) return fail("usage: screenshot FILE");
    c.verb = Verb::Screenshot;
  } else if (verb == "quit") {
    c.verb = Verb::Quit;
  } else {
    return fail("unknown command " + verb);
  }
  // Anything left over is refused, so "wait 2 3" fails, and so does a comment after a command.
  if (in >> rest) return fail("too many arguments");
  out.push_back(c);
  if (verb == "click") {
    // The press is already in the list, because click maps to Press above.
    out.push_back({Verb::Wait, {}, 1, {}});
    out.push_back({Verb::Release, c.at, 0, {}});
  }
  return true;
}

void EventScript::step(native::Window& window) {
  // After "wait 2" on frame 10, frame 11 counts down to 1 and returns; frame 12 reaches 0 and
  // carries on. "wait 0" does not pause at all.
  if (waiting_ > 0 && --waiting_ > 0) return;
  while (next_ < commands_.size() && waiting_ == 0) run(commands_[next_++], window);
}

void EventScript::run(const Command& c, native::Window& window) {
  switch (c.verb) {
    case Verb::Wait: waiting_ = c.frames; break;
    // Stage points are converted when the command runs, not when it is loaded.
    case Verb::Move: pushMouseMotion(window.stageToWindow(c.at)); break;
    case Verb::Press: pushMouseButton(SDL_MOUSEBUTTONDOWN, window.stageToWindow(c.at)); break;
    case Verb::Release: pushMouseButton(SDL_MOUSEBUTTONUP, window.stageToWindow(c.at)); break;
    case Verb::Key: pushKey(SDL_GetKeyFromName(c.text.c_str())); break;
    case Verb::Screenshot: window.writePng(c.text); break;
    case Verb::Quit: pushQuit(); break;
  }
}

}  // namespace viewer
