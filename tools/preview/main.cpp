// preview [--icons FILE] [--frame N | --sheet] [--scale S] [--out FILE.png] LIBRARY_DIR SYMBOL
// Draws one library symbol to a PNG: one frame of it, or a contact sheet of all
// its frames with their numbers (and labels) under each. Exits 1 on a library
// fault or a symbol that cannot be shown.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cairo/cairo_canvas.h"
#include "platform/cairo/fonts.h"
#include "runtime/loader.h"
#include "runtime/render.h"
#include "runtime/runtime.h"

namespace {

constexpr double kMargin = 8;       // device pixels around the art
constexpr double kLabelHeight = 22;  // under each cell of a sheet
// Longest side of an image in pixels, inclusive. fits() tests it while sizes are still doubles,
// before they are cast to int and a canvas is made.
constexpr int kMaxSide = 16384;

// Defaults hold for every option not given; `out` stays empty only until parseArgs derives it from
// the symbol.
struct Options {
  std::string icons = OWL_DEFAULT_ICONS, out, dir, symbol;  // the icon set the game opens
  int frame = 1;
  bool sheet = false;
  double scale = 1;
};

int usage() {
  std::cerr << "usage: preview [--icons FILE] [--frame N | --sheet] [--scale S] [--out FILE.png] LIBRARY_DIR SYMBOL\n";
  return 2;
}

// The whole text must be the number: "12x", "" and a value too large for T all give nullopt.
template <class T>
std::optional<T> parseNumber(std::string_view s) {
  T value{};
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

// The default output: the symbol's name, with the slashes of inline art made safe.
std::string defaultOut(std::string symbol) {
  std::replace(symbol.begin(), symbol.end(), '/', '_');
  return symbol + ".png";
}

// Options and the two positional arguments may come in any order. An option that lacks its value
// matches no earlier branch and, starting with "-", ends in the refusal.
std::optional<Options> parseArgs(int argc, char** argv) {
  Options o;
  // Tells an explicit --frame 1 from the default of 1, so that --frame with --sheet is refused
  // whatever the number.
  bool framed = false;
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--icons" && hasValue) {
      o.icons = argv[++i];
    } else if (arg == "--out" && hasValue) {
      o.out = argv[++i];
    } else if (arg == "--frame" && hasValue) {
      auto n = parseNumber<int>(argv[++i]);
      if (!n || *n < 1) return std::nullopt;
      o.frame = *n;
      framed = true;
    } else if (arg == "--scale" && hasValue) {
      auto s = parseNumber<double>(argv[++i]);
      // Written as !(s > 0) so that NaN, which from_chars can parse, is refused too; infinity
      // fails the upper limit.
      if (!s || !(*s > 0) || *s > 64) return std::nullopt;
      o.scale = *s;
    } else if (arg == "--sheet") {
      o.sheet = true;
    } else if (!arg.starts_with("-")) {
      positional.emplace_back(arg);
    } else {
      return std::nullopt;
    }
  }
  if (positional.size() != 2 || (framed && o.sheet)) return std::nullopt;
  o.dir = positional[0];
  o.symbol = positional[1];
  if (o.out.empty()) o.out = defaultOut(o.symbol);
  return o;
}

// Anything that is not a clip counts as a single frame, so the frame check and the sheet work for
// it as well.
int framesOf(rt::DisplayObject& o) {
  auto* clip = dynamic_cast<rt::Clip*>(&o);
  return clip ? clip->totalFrames() : 1;
}

// Leaves a clip stopped on the frame until the next call; other objects stay as they are.
void showFrame(rt::DisplayObject& o, int frame) {
  if (auto* clip = dynamic_cast<rt::Clip*>(&o)) clip->gotoAndStop(frame);
}

// One box for all the frames shown, so that a sheet's cells line up.
rt::Rect boundsOver(rt::DisplayObject& o, const std::vector<int>& frames) {
  rt::Rect box;
  for (int f : frames) {
    showFrame(o, f);
    box.include(o.localBounds());
  }
  // A symbol with nothing to draw still gets a canvas: at scale 1 this unit box makes a cell of 17
  // by 17 pixels.
  if (box.empty || box.w <= 0 || box.h <= 0) return rt::Rect::of(0, 0, 1, 1);
  return box;
}

struct Cell {
  double width, height;  // of the art, with its margin, in device pixels
};

// Rounds the art up to whole pixels before adding both margins: 100.2 units at scale 2 give 201 +
// 16 = 217.
Cell cellFor(const rt::Rect& box, double scale) {
  return {std::ceil(box.w * scale) + 2 * kMargin, std::ceil(box.h * scale) + 2 * kMargin};
}

void drawArtAt(platform::CairoCanvas& canvas, rt::DisplayObject& o, const rt::Rect& box, double scale, double x,
               double y) {
  // Scales first, then moves the box's top left corner to the margin. With box.x = -20, scale 2
  // and x = 0 the shift is 48, and -40 + 48 = 8.
  const rt::Matrix toDevice = rt::Matrix::translate(x + kMargin - box.x * scale, y + kMargin - box.y * scale) *
                              rt::Matrix::scale(scale, scale);
  rt::Renderer().renderObject(canvas, o, toDevice);
}

// The number, then each label set on that frame, as in "12 open".
std::string captionOf(const rt::DisplayObject& o, int frame) {
  std::string caption = std::to_string(frame);
  if (const auto* clip = dynamic_cast<const rt::Clip*>(&o); clip && clip->symbol())
    for (const auto& [label, at] : clip->symbol()->labels)
      if (at == frame) caption += " " + label;
  return caption;
}

// The scale of the art is not applied here, so captions keep one size on every sheet.
void drawCaption(platform::CairoCanvas& canvas, const std::string& caption, double x, double y, double width) {
  rt::TextStyle style;
  style.size = 14;
  style.color = rt::Color::rgb(0xe8e0d0);
  style.align = rt::TextAlign::Center;
  canvas.setTransform(rt::Matrix::translate(x, y + 2));
  canvas.drawText(style, caption, width, 1);
}

void fillBox(platform::CairoCanvas& canvas, double x, double y, double w, double h, uint32_t colour) {
  rt::Path p;
  p.rect(x, y, w, h);
  canvas.setTransform({});
  canvas.fillPath(p, rt::Paint::solid(rt::Color::rgb(colour)), rt::FillRule::NonZero, 1);
}

bool fits(double w, double h) { return w <= kMaxSide && h <= kMaxSide; }

// Returns the exit status of the program.
int writeOut(const platform::CairoCanvas& canvas, const std::string& out) {
  if (!canvas.writePng(out)) {
    std::cerr << "preview: cannot write " << out << "\n";
    return 1;
  }
  std::cout << out << ": " << canvas.width() << " x " << canvas.height() << "\n";
  return 0;
}

// Measuring leaves the object on the wanted frame, so it is drawn without another showFrame.
int renderFrame(rt::DisplayObject& o, const Options& opt) {
  const rt::Rect box = boundsOver(o, {opt.frame});
  const Cell cell = cellFor(box, opt.scale);
  if (!fits(cell.width, cell.height)) {
    std::cerr << "preview: " << cell.width << " x " << cell.height << " pixels is too large\n";
    return 1;
  }
  platform::CairoCanvas canvas(static_cast<int>(cell.width), static_cast<int>(cell.height));
  drawArtAt(canvas, o, box, opt.scale, 0, 0);
  return writeOut(canvas, opt.out);
}

int renderSheet(rt::DisplayObject& o, const Options& opt) {
  const int count = framesOf(o);
  std::vector<int> frames(count);
  for (int i = 0; i < count; ++i) frames[i] = i + 1;
  const rt::Rect box = boundsOver(o, frames);
  const Cell art = cellFor(box, opt.scale);
  // Small art still gets a cell 48 pixels wide, to leave room for its caption.
  const double cellW = std::max(art.width, 48.0), cellH = art.height + kLabelHeight;
  // As near to square as the count allows: 10 frames give 4 columns and, rounding up, 3 rows.
  const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
  const int rows = (count + columns - 1) / columns;
  if (!fits(cellW * columns, cellH * rows)) {
    std::cerr << "preview: a sheet of " << count << " frames this size is too large\n";
    return 1;
  }
  platform::CairoCanvas canvas(static_cast<int>(cellW * columns), static_cast<int>(cellH * rows));
  fillBox(canvas, 0, 0, canvas.width(), canvas.height(), 0x2a2a2e);
  for (int i = 0; i < count; ++i) {
    const double x = (i % columns) * cellW, y = (i / columns) * cellH;
    // One pixel short on each side, so the background shows as a line between cells.
    fillBox(canvas, x + 1, y + 1, cellW - 2, art.height - 2, 0x3c3c42);
    // Needed for every cell: boundsOver left the clip on its last frame.
    showFrame(o, frames[i]);
    // Centres art narrower than its cell: 30 pixels in 48 start 9 further right.
    drawArtAt(canvas, o, box, opt.scale, x + (cellW - art.width) / 2, y);
    drawCaption(canvas, captionOf(o, frames[i]), x, y + art.height, cellW);
  }
  return writeOut(canvas, opt.out);
}

// Only a warning: the drawing goes on and the exit status is unchanged.
void warnAboutFonts() {
  for (const std::string& family : platform::missingFaces())
    std::cerr << "preview: font '" << family << "' is not installed; its text falls back to a generic face\n";
}

// Icons are opened before the library, whose loading takes them.
int run(const Options& opt) {
  rt::IconSource icons;
  if (!opt.icons.empty()) {
    std::string error;
    if (!icons.open(opt.icons, &error)) {
      std::cerr << error << "\n";
      return 1;
    }
  }
  rt::Runtime runtime;
  const auto faults = rt::loadLibrary(runtime.library(), opt.dir, &icons);
  for (const rt::LoadError& e : faults) std::cerr << e.text() << "\n";
  // One fault anywhere in the library stops the run, even if the symbol asked for is not
  // concerned.
  if (!faults.empty()) return 1;

  rt::DisplayPtr object = runtime.library().make(opt.symbol);
  if (!object) {
    std::cerr << "preview: no symbol '" << opt.symbol << "' in " << opt.dir << "\n";
    return 1;
  }
  // The upper limit can be tested only now that the object exists; parseArgs could check just the
  // lower one.
  if (!opt.sheet && opt.frame > framesOf(*object)) {
    std::cerr << "preview: '" << opt.symbol << "' has " << framesOf(*object) << " frames, not " << opt.frame << "\n";
    return 1;
  }
  warnAboutFonts();
  return opt.sheet ? renderSheet(*object, opt) : renderFrame(*object, opt);
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = parseArgs(argc, argv);
  if (!options) return usage();
  // An exception ends in a message and status 1, like other failures; 2 is kept for wrong usage.
  try {
    return run(*options);
  } catch (const std::exception& e) {
    std::cerr << "preview: " << e.what() << "\n";
    return 1;
  }
}
