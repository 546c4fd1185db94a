// Pixel checks shared by the canvas tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "platform/cairo/cairo_canvas.h"

namespace canvas_test {

// Builds rectangular paths, names the common colours and compares one canvas pixel with an
// expected colour. The comparison returns a GoogleTest result rather than a bool, so EXPECT_TRUE
// prints both colours on a mismatch.
inline rt::Path box(double x, double y, double w, double h) {
  rt::Path p;
  p.rect(x, y, w, h);
  return p;
}

inline rt::Color opaque(double r, double g, double b) { return {r, g, b, 1}; }
inline const rt::Color kClear{0, 0, 0, 0};
inline const rt::Color kRed{1, 0, 0, 1};
inline const rt::Color kGreen{0, 1, 0, 1};
inline const rt::Color kBlue{0, 0, 1, 1};

// The pixel matches within `tolerance` per channel (colour ignored where clear).
inline ::testing::AssertionResult pixelIs(const platform::CairoCanvas& canvas, int x, int y, rt::Color want,
                                          double tolerance = 0.02) {
  const rt::Color got = canvas.pixel(x, y);
  bool ok = std::abs(got.a - want.a) <= tolerance;
  // With alpha 0 the colour channels carry no meaning, so kClear matches on alpha alone. Alpha
  // itself is checked in either case.
  if (want.a > 0)
    ok = ok && std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
         std::abs(got.b - want.b) <= tolerance;
  if (ok) return ::testing::AssertionSuccess();
  // The text is put together only on failure, as sweeps may call this often.
  std::ostringstream out;
  out << "pixel (" << x << ", " << y << ") is rgba(" << got.r << ", " << got.g << ", " << got.b << ", " << got.a
      << "), expected rgba(" << want.r << ", " << want.g << ", " << want.b << ", " << want.a << ")";
  return ::testing::AssertionFailure() << out.str();
}

}  // namespace canvas_test
