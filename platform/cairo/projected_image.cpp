#include "platform/cairo/projected_image.h"

#include <algorithm>
#include <cmath>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace {

constexpr std::uint32_t kLanes = 0x00ff00ff;  // two 8-bit channels, each with 8 bits to spare above it

// a + (b - a) * f / 256 for every channel, f in 0..256.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t f) {
  const std::uint32_t g = 256 - f;
  const std::uint32_t rb = (((a & kLanes) * g + (b & kLanes) * f) >> 8) & kLanes;
  const std::uint32_t ag = ((((a >> 8) & kLanes) * g + ((b >> 8) & kLanes) * f) >> 8) & kLanes;
  return rb | (ag << 8);
}

// Every channel times k / 255, rounded.
std::uint32_t times(std::uint32_t p, std::uint32_t k) {
  auto lanes = [k](std::uint32_t v) {
    std::uint32_t t = v * k + 0x00800080;
    return ((t + ((t >> 8) & kLanes)) >> 8) & kLanes;
  };
  return lanes(p & kLanes) | (lanes((p >> 8) & kLanes) << 8);
}

std::uint32_t over(std::uint32_t src, std::uint32_t dst) {
  const std::uint32_t a = src >> 24;
  if (a == 255) return src;
  if (a == 0) return dst;
  return src + times(dst, 255 - a);
}

const std::uint32_t* row(const Pixels& p, int y) {
  return reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const unsigned char*>(p.data) + std::ptrdiff_t{y} * p.stride);
}

// The source's pixel, transparent beyond its edge.
std::uint32_t texel(const Pixels& p, int x, int y) {
  if (static_cast<unsigned>(x) >= static_cast<unsigned>(p.width) || static_cast<unsigned>(y) >= static_cast<unsigned>(p.height))
    return 0;
  return row(p, y)[x];
}

#if defined(__SSE2__)
// The four pixels around a sample, two from each row, mixed in 16-bit lanes
// with 7-bit weights (as pixman's bilinear filter does): a + (b - a) * w / 128,
// down and then across; the sample in the low four lanes.
__m128i blend(const std::uint32_t* top, const std::uint32_t* bottom, int wx, int wy) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i t = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(top)), zero);
  const __m128i b = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bottom)), zero);
  const __m128i down =
      _mm_add_epi16(t, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(b, t), _mm_set1_epi16(static_cast<short>(wy >> 1))), 7));
  const __m128i right = _mm_srli_si128(down, 8);
  return _mm_add_epi16(down,
                       _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(right, down), _mm_set1_epi16(static_cast<short>(wx >> 1))), 7));
}
std::uint32_t pixelOf(__m128i lanes) {
  return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(lanes, _mm_setzero_si128())));
}

// A + (B - A) * w / 128 in every 16-bit lane.
__m128i lerp(__m128i a, __m128i b, __m128i w) { return _mm_add_epi16(a, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(b, a), w), 7)); }

// Two samples side by side, as blend() makes each: the first in the low lanes.
// Both must lie inside the source with the pixel right of and below them.
__m128i blendTwo(const Pixels& p, int u0, int v0, int u1, int v1) {
  const __m128i zero = _mm_setzero_si128();
  auto texels = [&](int u, int v, int dy) {
    const std::uint32_t* at = row(p, (v >> 16) - 1 + dy) + (u >> 16) - 1;
    return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(at)), zero);
  };
  const __m128i d0 = lerp(texels(u0, v0, 0), texels(u0, v0, 1), _mm_set1_epi16(static_cast<short>(((v0 >> 8) & 255) >> 1)));
  const __m128i d1 = lerp(texels(u1, v1, 0), texels(u1, v1, 1), _mm_set1_epi16(static_cast<short>(((v1 >> 8) & 255) >> 1)));
  const auto wx0 = static_cast<short>(((u0 >> 8) & 255) >> 1), wx1 = static_cast<short>(((u1 >> 8) & 255) >> 1);
  return lerp(_mm_unpacklo_epi64(d0, d1), _mm_unpackhi_epi64(d0, d1), _mm_set_epi16(wx1, wx1, wx1, wx1, wx0, wx0, wx0, wx0));
}

// Two samples (16-bit lanes), faded by fade / 256, over two target pixels.
void overTwo(__m128i s, std::uint32_t fade, std::uint32_t* out) {
  const __m128i zero = _mm_setzero_si128();
  if (fade < 256) s = _mm_srli_epi16(_mm_mullo_epi16(s, _mm_set1_epi16(static_cast<short>(fade))), 8);
  const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
  if (_mm_movemask_epi8(_mm_cmpeq_epi16(alpha, _mm_set1_epi16(255))) == 0xffff) {  // a wall is opaque nearly everywhere
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(s, zero));
    return;
  }
  const __m128i d = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(out)), zero);
  // d * (255 - a) / 255, rounded as times() does.
  const __m128i t = _mm_add_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(255), alpha)), _mm_set1_epi16(0x80));
  const __m128i kept = _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(_mm_add_epi16(s, kept), zero));
}
#else
struct Lanes {
  std::uint32_t p;
};
Lanes blend(const std::uint32_t* top, const std::uint32_t* bottom, int wx, int wy) {
  const auto x = static_cast<std::uint32_t>(wx), y = static_cast<std::uint32_t>(wy);
  return {mix(mix(top[0], top[1], x), mix(bottom[0], bottom[1], x), y)};
}
std::uint32_t pixelOf(Lanes lanes) { return lanes.p; }
#endif

// The bilinear sample at (u, v) given in 1/65536ths of a pixel, shifted by half
// a pixel and by one whole pixel so that it stays positive: pixel centres sit at halves.
std::uint32_t bilinear(const Pixels& p, int u, int v) {
  const int x = (u >> 16) - 1, y = (v >> 16) - 1;
  const int wx = (u >> 8) & 255, wy = (v >> 8) & 255;
  if (x >= 0 && y >= 0 && x + 1 < p.width && y + 1 < p.height) return pixelOf(blend(row(p, y) + x, row(p, y + 1) + x, wx, wy));
  const std::uint32_t top[2] = {texel(p, x, y), texel(p, x + 1, y)};
  const std::uint32_t bottom[2] = {texel(p, x, y + 1), texel(p, x + 1, y + 1)};
  return pixelOf(blend(top, bottom, wx, wy));
}

// Pixels between two exact lookups: within this many the perspective's bend
// stays far below a tenth of a pixel at any scale the rooms use.
constexpr int kRun = 16;

// The centres X (of pixel X - 0.5) where a * X + b >= 0, narrowed into [lo, hi].
void keepWhere(double a, double b, double& lo, double& hi) {
  if (a > 0) {
    lo = std::max(lo, -b / a);
  } else if (a < 0) {
    hi = std::min(hi, -b / a);
  } else if (b < 0) {
    hi = -std::numeric_limits<double>::infinity();
  }
}

}  // namespace

void drawProjectedPixels(const Pixels& source, const Pixels& target, const rt::Homography& targetToSource,
                         PixelBox box, double alpha) {
  box.x0 = std::max(box.x0, 0);
  box.y0 = std::max(box.y0, 0);
  box.x1 = std::min(box.x1, target.width);
  box.y1 = std::min(box.y1, target.height);
  if (source.width <= 0 || source.height <= 0 || alpha <= 0) return;
  const auto& g = targetToSource.m;
  const double W = source.width, H = source.height;
  const auto fade = static_cast<std::uint32_t>(std::lround(std::min(alpha, 1.0) * 256));
  constexpr double kNear = 1e-9;  // the plane's horizon: nothing at or behind it is drawn

  for (int y = box.y0; y < box.y1; ++y) {
    const double cy = y + 0.5;
    const double bu = g[1] * cy + g[2], bv = g[4] * cy + g[5], bw = g[7] * cy + g[8];
    // Where along the row the centre maps inside the source: five half-lines.
    double lo = box.x0 + 0.5, hi = box.x1 - 0.5;
    keepWhere(g[6], bw - kNear, lo, hi);
    keepWhere(g[0], bu, lo, hi);
    keepWhere(W * g[6] - g[0], W * bw - bu, lo, hi);
    keepWhere(g[3], bv, lo, hi);
    keepWhere(H * g[6] - g[3], H * bw - bv, lo, hi);
    if (!(lo <= hi)) continue;
    const int first = static_cast<int>(std::ceil(lo - 0.5)), last = static_cast<int>(std::floor(hi - 0.5));
    auto* out = const_cast<std::uint32_t*>(row(target, y));
    // The source place of a centre, in the fixed point bilinear() takes.
    auto at = [&](int x, int& u, int& v) {
      const double cx = x + 0.5, w = g[6] * cx + bw;
      u = static_cast<int>(std::clamp(((g[0] * cx + bu) / w + 0.5) * 65536, 0.0, (W + 2) * 65536));
      v = static_cast<int>(std::clamp(((g[3] * cx + bv) / w + 0.5) * 65536, 0.0, (H + 2) * 65536));
    };
    for (int x = first; x <= last; x += kRun) {
      const int n = std::min(kRun, last - x + 1);
      int u, v, u1, v1;
      at(x, u, v);
      at(x + n - 1, u1, v1);
      const int du = n > 1 ? (u1 - u) / (n - 1) : 0, dv = n > 1 ? (v1 - v) / (n - 1) : 0;
      int i = x;
#if defined(__SSE2__)
      // A run that lies inside the source, with the texels right and below,
      // goes two pixels at a time: the samples between its ends lie inside too.
      auto inside = [&](int uu, int vv) {
        const int sx = (uu >> 16) - 1, sy = (vv >> 16) - 1;
        return sx >= 0 && sy >= 0 && sx + 1 < source.width && sy + 1 < source.height;
      };
      if (inside(u, v) && inside(u + (n - 1) * du, v + (n - 1) * dv)) {
        for (; i + 1 < x + n; i += 2, u += 2 * du, v += 2 * dv) overTwo(blendTwo(source, u, v, u + du, v + dv), fade, out + i);
      }
#endif
      for (; i < x + n; ++i, u += du, v += dv) {
        std::uint32_t s = bilinear(source, u, v);
        if (fade < 256) s = mix(0, s, fade);
        out[i] = over(s, out[i]);
      }
    }
  }
}

}  // namespace platform
