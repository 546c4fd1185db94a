// A labelled contact sheet of what the stage shows: each cell is one moment of
// the game at half size, and each moment is also kept at full size beside the
// sheet, so that a reader can look at the whole game at once and then closer.
#pragma once

#include <cairo.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/cairo/cairo_canvas.h"
#include "platform/headless/driver.h"
#include "runtime/render.h"
#include "runtime/stage.h"

namespace contact_sheet {

// Where the sheets go: the build tree unless CONTACT_SHEET_DIR says otherwise.
inline std::filesystem::path outputDir() {
  const char* dir = std::getenv("CONTACT_SHEET_DIR");
  return dir && *dir ? std::filesystem::path(dir) : std::filesystem::path(OWL_CONTACT_SHEET_DIR);
}

class Sheet {
 public:
  explicit Sheet(std::string area) : area_(std::move(area)) {}

  // Renders the stage as it is now under a label.
  void add(const headless::Driver& d, const std::string& label) {
    auto shot = std::make_unique<platform::CairoCanvas>(rt::Stage::kWidth, rt::Stage::kHeight);
    shot->clear({0, 0, 0, 1});
    rt::Renderer().render(*shot, const_cast<headless::Driver&>(d).stage(), {});
    cells_.push_back({label, std::move(shot)});
  }

  size_t size() const { return cells_.size(); }

  // Writes <area>.png and <area>/NN-label.png; returns the sheet's path.
  std::filesystem::path write() const {
    const auto dir = outputDir();
    std::filesystem::create_directories(dir / area_);
    const int columns = 4, rows = static_cast<int>((cells_.size() + columns - 1) / columns);
    platform::CairoCanvas sheet(columns * kCellW, kTitleH + rows * (kCellH + kLabelH));
    sheet.clear(rt::Color::rgb(0x1e1e22));
    caption(sheet, area_ + "  (" + std::to_string(cells_.size()) + ")", 8, 6, columns * kCellW - 16, 22);
    for (size_t i = 0; i < cells_.size(); ++i) {
      const int x = static_cast<int>(i % columns) * kCellW;
      const int y = kTitleH + static_cast<int>(i / columns) * (kCellH + kLabelH);
      cairo_t* cr = cairo_create(sheet.surface());
      cairo_translate(cr, x + 2, y + 2);
      cairo_scale(cr, (kCellW - 4.0) / rt::Stage::kWidth, (kCellH - 4.0) / rt::Stage::kHeight);
      cairo_set_source_surface(cr, cells_[i].shot->surface(), 0, 0);
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
      cairo_paint(cr);
      cairo_destroy(cr);
      const std::string label = std::to_string(i + 1) + "  " + cells_[i].label;
      caption(sheet, label, x + 4, y + kCellH, kCellW - 8, 14);
      cells_[i].shot->writePng((dir / area_ / (twoDigits(i + 1) + "-" + fileSafe(cells_[i].label) + ".png")).string());
    }
    const auto path = dir / (area_ + ".png");
    sheet.writePng(path.string());
    return path;
  }

 private:
  static constexpr int kCellW = 400, kCellH = 240, kLabelH = 24, kTitleH = 34;

  struct Cell {
    std::string label;
    std::unique_ptr<platform::CairoCanvas> shot;
  };

  static void caption(platform::CairoCanvas& c, const std::string& text, double x, double y, double width, double size) {
    rt::TextStyle style;
    style.size = size;
    style.color = rt::Color::rgb(0xe8e0d0);
    c.setTransform(rt::Matrix::translate(x, y + 2));
    c.drawText(style, text, width, 1);
  }
  static std::string twoDigits(size_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }
  static std::string fileSafe(std::string s) {
    for (char& ch : s)
      if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '-';
    return s;
  }

  std::string area_;
  std::vector<Cell> cells_;
};

}  // namespace contact_sheet
