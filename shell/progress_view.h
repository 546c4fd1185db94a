// What the progress record says, read the one way every screen and room
// reads it: day or night, who is gone, what was found, cooked and served.
#pragma once

#include "shell/codes.h"
#include "shell/progress.h"

namespace shell {

class ProgressView {
 public:
  explicit ProgressView(const Record& record) : r_(record) {}

  bool isDay() const { return entry(r_, {slot::day}) >= 1; }
  // A guest is gone once his main ingredient was found.
  bool gone(int guest) const { return found(guest, ingredient::main); }
  int deadCount() const;
  bool found(int guest, int ingredient) const { return entry(r_, {slot::found, guest, ingredient}) >= 1; }
  // The dish result of a guest: 0 not cooked, 1 to 4.
  int dish(int guest) const;
  bool cooked(int guest) const { return dish(guest) >= 1; }
  bool served(int guest) const { return entry(r_, {slot::served, guest}) >= 1; }
  bool allServed() const;
  bool specialFound() const { return found(guest::special, ingredient::main); }
  // The level played last; 0 before the first.
  int lastLevel() const;

 private:
  const Record& r_;
};

}  // namespace shell
