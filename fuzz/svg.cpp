// SVG art as the library's "svg" fields and .svg files hand it to the reader:
// parsed, then measured, hit and flattened as the renderer and hit tests do.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/svg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const rt::SvgResult r = rt::parseSvg(text);
  if (r.art) {
    const rt::Rect box = r.art->bounds();
    r.art->hits({box.x + box.w / 2, box.y + box.h / 2});
    for (const rt::VectorItem& item : r.art->items) item.path.flatten();
  }
  rt::parsePathData(text);
  rt::parseColor(text);
  return 0;
}
