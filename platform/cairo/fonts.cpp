/*
 * Picks a face by runtime font name, joins it with its generic fallback into a list for Pango, and
 * checks which faces are absent from the families of Pango's default font map.
 */
#include "platform/cairo/fonts.h"

#include <glib.h>
#include <pango/pangocairo.h>

namespace platform {

const FontFace& faceFor(std::string_view runtimeFont) { return runtimeFont == "display" ? kDisplayFace : kTextFace; }

std::string pangoFamilies(std::string_view runtimeFont) {
  const FontFace& face = faceFor(runtimeFont);
  return std::string(face.family) + "," + face.fallback;
}

namespace {

// ASCII case is ignored, so an installed "cabin" counts as "Cabin".
bool hasFamily(PangoFontFamily** families, int count, const char* name) {
  for (int i = 0; i < count; ++i)
    if (g_ascii_strcasecmp(pango_font_family_get_name(families[i]), name) == 0) return true;
  return false;
}

}  // namespace

std::vector<std::string> missingFaces() {
  PangoFontFamily** families = nullptr;
  int count = 0;
  pango_font_map_list_families(pango_cairo_font_map_get_default(), &families, &count);
  std::vector<std::string> missing;
  for (const FontFace* face : {&kDisplayFace, &kTextFace})
    if (!hasFamily(families, count, face->family)) missing.emplace_back(face->family);
  // Only the array is ours to free; the families in it belong to the font map.
  g_free(families);
  return missing;
}

}  // namespace platform
