// The level select screen: a jump to any level, hotel scene or cut scene,
// whatever the progress, which it neither reads nor changes.
#pragma once

#include "shell/screen.h"

class levelSelect : public shell::Screen {
 public:
  // The argument is not used.
  levelSelect(int argument, shell::Main& shell);

  // What button `knop`n opens: a screen code and its argument.
  struct Jump {
    int screen;
    int argument;
    bool operator==(const Jump&) const = default;
  };
  static Jump jumpFor(int n);
};
