/*
 * Measures and draws text with a Pango layout built afresh for each call. Both paths go through
 * layoutFor(), so the same style, text and wrap width are set up alike. They differ in the
 * context: draw() first fits its own to the cairo target, while measure() uses one that draw()
 * leaves alone, so sizes don't depend on what was drawn before. Empty text or a size of zero or
 * less measures as zero and draws nothing.
 */
#include "platform/cairo/text_setter.h"

#include <glib.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>

#include "platform/cairo/fonts.h"

namespace platform {

namespace {

struct Unref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, Unref>;

struct FreeDescription {
  void operator()(PangoFontDescription* d) const { pango_font_description_free(d); }
};

// The caller owns the returned context. Unhinted metrics and unrounded glyph positions keep
// advances fractional, so text widths don't jump to whole pixels.
PangoContext* newContext() {
  PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
  // Grey antialiasing: subpixel colour fringes would show on transparent layers.
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(context, options);
  cairo_font_options_destroy(options);
  pango_context_set_round_glyph_positions(context, FALSE);
  return context;
}

PangoAlignment alignmentOf(rt::TextAlign align) {
  switch (align) {
    case rt::TextAlign::Center: return PANGO_ALIGN_CENTER;
    case rt::TextAlign::Right: return PANGO_ALIGN_RIGHT;
    case rt::TextAlign::Left: break;
  }
  return PANGO_ALIGN_LEFT;
}

void setFont(PangoLayout* layout, const rt::TextStyle& style) {
  std::unique_ptr<PangoFontDescription, FreeDescription> font(pango_font_description_new());
  pango_font_description_set_family(font.get(), pangoFamilies(style.font).c_str());
  // An absolute size is in device units, not points, so the context's resolution doesn't change
  // it: 20 becomes 20 * 1024 = 20480.
  pango_font_description_set_absolute_size(font.get(), style.size * PANGO_SCALE);
  pango_font_description_set_weight(font.get(), style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(font.get(), style.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  pango_layout_set_font_description(layout, font.get());
}

// Pango refuses bytes that are not UTF-8; they become replacement characters.
void setText(PangoLayout* layout, std::string_view text) {
  if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) {
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    return;
  }
  // The repaired copy ends in a NUL and has none inside, so -1 can stand for its length; a
  // string_view promises neither.
  gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
  pango_layout_set_text(layout, valid, -1);
  g_free(valid);
}

// Pixels to Pango units, kept within int so that a huge box cannot overflow.
int pangoUnits(double pixels) {
  return static_cast<int>(std::clamp(pixels * PANGO_SCALE, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

LayoutPtr layoutFor(PangoContext* context, const rt::TextStyle& style, std::string_view text, double wrapWidth) {
  LayoutPtr layout(pango_layout_new(context));
  setFont(layout.get(), style);
  setText(layout.get(), text);
  // With no width set, lines break only where the text itself does. WORD_CHAR splits a word only
  // when it is too wide for a line.
  if (wrapWidth > 0) {
    pango_layout_set_width(layout.get(), pangoUnits(wrapWidth));
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
  }
  pango_layout_set_alignment(layout.get(), alignmentOf(style.align));
  pango_layout_set_spacing(layout.get(), pangoUnits(style.leading));
  return layout;
}

bool drawable(const rt::TextStyle& style, std::string_view text) { return !text.empty() && style.size > 0; }

}  // namespace

TextSetter::TextSetter() : measuring_(newContext()), drawing_(newContext()) {}

TextSetter::~TextSetter() {
  g_object_unref(measuring_);
  g_object_unref(drawing_);
}

rt::TextSize TextSetter::measure(const rt::TextStyle& style, std::string_view text, double wrapWidth) {
  if (!drawable(style, text)) return {};
  LayoutPtr layout = layoutFor(measuring_, style, text, wrapWidth);
  PangoRectangle logical;
  // The logical box, unlike the ink box, counts spaces and full line height, so "a" and "g"
  // measure equally tall.
  pango_layout_get_extents(layout.get(), nullptr, &logical);
  return {static_cast<double>(logical.width) / PANGO_SCALE, static_cast<double>(logical.height) / PANGO_SCALE};
}

void TextSetter::draw(cairo_t* cr, const rt::TextStyle& style, std::string_view text, double wrapWidth, double alpha) {
  if (!drawable(style, text) || alpha <= 0) return;
  // Comes before the layout is built, so that the layout is shaped for the target's current
  // transform.
  pango_cairo_update_context(cr, drawing_);
  LayoutPtr layout = layoutFor(drawing_, style, text, wrapWidth);
  cairo_set_source_rgba(cr, style.color.r, style.color.g, style.color.b, style.color.a * alpha);
  cairo_new_path(cr);
  // The layout's top left corner goes to the current point, here the user-space origin, so the
  // caller places text through the transform.
  cairo_move_to(cr, 0, 0);
  pango_cairo_show_layout(cr, layout.get());
}

}  // namespace platform
