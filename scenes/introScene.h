// The owner's spoken welcome over views of the hotel by the water; it ends in
// the lobby. It cannot be skipped and takes no clicks.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "shell/screen.h"

class introScene : public shell::Screen {
 public:
  // The argument is not used.
  introScene(shell::Main& shell, int argument = 1);

 private:
  // One line of the monologue, as the owner's lines table gives it.
  struct Line {
    int order = 0;
    std::string text;
    std::string sound;
    int cutTo = 0;         // the view shown with the line, 0 none
    double seconds = 0;    // the wait before the next step
  };
  // The intro's lines in their order; none when the table cannot be read.
  static std::vector<Line> loadLines(const std::filesystem::path& table);

  void showCard();
  void speak(size_t index);
  void moveTo(int frame);
  void showView(int frame);

  std::vector<Line> lines_;
  std::shared_ptr<rt::Clip> card_;
};
