// The real faces behind the runtime's font names "display" and "text".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct FontFace {
  const char* family;    // as fontconfig names it
  const char* fallback;  // generic family used where the face is not installed
};

// Titles and signs: a soft, slightly worn serif that suits the old hotel.
// Debian package fonts-averia-serif-gwf (SIL Open Font License).
inline constexpr FontFace kDisplayFace{"Averia Serif GWF", "serif"};
// Speech bar, menus and the recipe book: a humanist sans that stays readable small.
// Debian package fonts-cabin (SIL Open Font License 1.1).
inline constexpr FontFace kTextFace{"Cabin", "sans-serif"};

// The face for a runtime font name: "display", or the text face for anything else.
const FontFace& faceFor(std::string_view runtimeFont);
// Pango family list for a runtime font name: the face, then its fallback.
std::string pangoFamilies(std::string_view runtimeFont);
// Families of the faces above that this machine lacks (they fall back).
std::vector<std::string> missingFaces();

}  // namespace platform
