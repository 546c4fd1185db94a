/*
 * Feeds SVG text to the path, document and colour parsers and checks the result or the error that
 * comes back. Path results are written out as compact text, so a whole command list compares as
 * one string, while the document tests look into the items of the art: transform, paint, clips and
 * bounds. A failure shows as an empty result, and for paths and documents also as a message that
 * has to name the place. The later document tests feed truncated, self-multiplying and deeply
 * nested input, where the reader has to stop with an error of its own.
 */
#include "runtime/svg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace rt {
namespace {

std::string num(double v) {
  std::ostringstream s;
  s << (std::abs(v) < 1e-9 ? 0 : std::round(v * 1e4) / 1e4);
  return s.str();
}

std::string pt(Point p) { return num(p.x) + "," + num(p.y); }

// "M0,0 L1,1 C1,2 3,4 5,6 Z"; with `endsOnly`, curves show only their end point.
std::string describe(const Path& path, bool endsOnly = false) {
  std::string out;
  // Moves and lines keep their target in p[0], but a cubic keeps its two control points first and
  // its end in p[2].
  for (const Path::Cmd& c : path.commands()) {
    if (!out.empty()) out += ' ';
    switch (c.op) {
      case Path::Op::Move:
        out += "M" + pt(c.p[0]);
        break;
      case Path::Op::Line:
        out += "L" + pt(c.p[0]);
        break;
      case Path::Op::Cubic:
        out += endsOnly ? "C" + pt(c.p[2]) : "C" + pt(c.p[0]) + " " + pt(c.p[1]) + " " + pt(c.p[2]);
        break;
      case Path::Op::Close:
        out += "Z";
        break;
    }
  }
  return out;
}

// The cases with endsOnly are arcs, which come out as cubics of a quarter turn each. The half
// circle of radius 5 from (0, 0) to (10, 0) gives two, ending in (5, -5) and (10, 0). Those ends
// are round numbers, while the control points between them are not.
struct PathDataCase {
  const char* d;
  const char* expected;
  bool endsOnly = false;
};
void PrintTo(const PathDataCase& c, std::ostream* os) { *os << '"' << c.d << '"'; }

class PathData : public ::testing::TestWithParam<PathDataCase> {};

TEST_P(PathData, Parses) {
  const PathDataCase& c = GetParam();
  std::string error;
  const auto path = parsePathData(c.d, &error);
  // Has to be an ASSERT, as the next line dereferences the result.
  ASSERT_TRUE(path) << c.d << ": " << error;
  EXPECT_EQ(describe(*path, c.endsOnly), c.expected) << c.d;
}

// Numbers may touch when a sign or a second dot parts them, and extra pairs after a move become
// lines. S and T mirror the last control point only after a curve of their own kind, otherwise
// they start from the current point. After C1 1 2 2 3 3 the mirrored point is 2 * 3 - 2 = 4. After
// Q3 3 6 0, T gets the quadratic control (9, -3), which as a cubic is (8, -2) and (10, -2). After
// a close, drawing goes on from the start of the subpath.
INSTANTIATE_TEST_SUITE_P(
    Svg, PathData,
    ::testing::Values(PathDataCase{"", ""}, PathDataCase{"  M 1,2 , 3,4 ", "M1,2 L3,4"},
                      PathDataCase{"M1.5.5.25.75", "M1.5,0.5 L0.25,0.75"}, PathDataCase{"M-1-2L3-4", "M-1,-2 L3,-4"},
                      PathDataCase{"M1e1 2E-1l1e-2.5", "M10,0.2 L10.01,0.7"}, PathDataCase{"M+1 +2", "M1,2"},
                      PathDataCase{"M0 0 1 1 2 2", "M0,0 L1,1 L2,2"}, PathDataCase{"m1 1 2 2 1 0", "M1,1 L3,3 L4,3"},
                      PathDataCase{"M0 0h5v5H0z", "M0,0 L5,0 L5,5 L0,5 Z"},
                      PathDataCase{"M10 10 l5 0 z l0 5", "M10,10 L15,10 Z M10,10 L10,15"},
                      PathDataCase{"M10 10 l5 0 z m5 5 l1 0", "M10,10 L15,10 Z M15,15 L16,15"},
                      PathDataCase{"M0 0 C1 1 2 2 3 3 S5 5 6 6", "M0,0 C1,1 2,2 3,3 C4,4 5,5 6,6"},
                      PathDataCase{"M0 0 L1 1 S2 2 3 3", "M0,0 L1,1 C1,1 2,2 3,3"},
                      PathDataCase{"M0 0 Q3 3 6 0 S8 2 9 0", "M0,0 C2,2 4,2 6,0 C6,0 8,2 9,0"},
                      PathDataCase{"M0 0 C1 1 2 2 3 3 T6 3", "M0,0 C1,1 2,2 3,3 C3,3 4,3 6,3"},
                      PathDataCase{"M0 0 c1 1 2 2 3 3 s2 2 3 3", "M0,0 C1,1 2,2 3,3 C4,4 5,5 6,6"},
                      PathDataCase{"M0 0 Q3 3 6 0", "M0,0 C2,2 4,2 6,0"},
                      PathDataCase{"M0 0 Q3 3 6 0 T12 0", "M0,0 C2,2 4,2 6,0 C8,-2 10,-2 12,0"},
                      PathDataCase{"M0 0 L6 0 T12 0", "M0,0 L6,0 C6,0 8,0 12,0"},
                      PathDataCase{"M0 0 q3 3 6 0 t6 0", "M0,0 C2,2 4,2 6,0 C8,-2 10,-2 12,0"},
                      PathDataCase{"M0 0a1 1 0 011 1", "M0,0 C1,1", true},
                      PathDataCase{"M0 0a1 1 0 1 0 1 1", "M0,0 C-1,1 C0,2 C1,1", true},
                      PathDataCase{"M0 0A5 5 0 0 1 10 0 5 5 0 0 1 0 0", "M0,0 C5,-5 C10,0 C5,5 C0,0", true},
                      PathDataCase{"M0 0A0 5 0 0 1 10 0", "M0,0 L10,0"}, PathDataCase{"M0 0 L1 0 ZZ", "M0,0 L1,0 Z"}));

// Here `mentions` is a fragment the message must contain, so the rest of the wording may change
// freely.
struct BadPathCase {
  const char* d;
  const char* mentions;
};
void PrintTo(const BadPathCase& c, std::ostream* os) { *os << '"' << c.d << '"'; }

class BadPathData : public ::testing::TestWithParam<BadPathCase> {};

// Sends the same bad data through both entrances: the path parser has to give the offset and the
// reason, and the document parser has to add the element with its id and the attribute.
TEST_P(BadPathData, ReportsWhereAndWhy) {
  const BadPathCase& c = GetParam();
  std::string error;
  EXPECT_FALSE(parsePathData(c.d, &error));
  EXPECT_NE(error.find(c.mentions), std::string::npos) << c.d << " gave: " << error;
  EXPECT_NE(error.find("offset"), std::string::npos) << error;

  // The data goes into the attribute unescaped, so a case must not contain a double quote, an
  // ampersand or a less-than sign, or the XML would fail before the path is read.
  const SvgResult svg = parseSvg(std::string("<svg><path id=\"bad\" d=\"") + c.d + "\"/></svg>");
  EXPECT_FALSE(svg.art);
  EXPECT_NE(svg.error.find("<path id=\"bad\">"), std::string::npos) << svg.error;
  EXPECT_NE(svg.error.find("'d'"), std::string::npos) << svg.error;
}

// An arc flag is a 0 or a 1, so the 2 is refused. A close takes no numbers, so the 5 after it
// cannot repeat the command. ".e5" has no digit before its exponent, and 1e999 is well formed but
// does not fit a double; both must be reported as number errors.
INSTANTIATE_TEST_SUITE_P(Svg, BadPathData,
                         ::testing::Values(BadPathCase{"L0 0", "start with a move"},
                                           BadPathCase{"10 10", "start with a move"}, BadPathCase{"M0", "number"},
                                           BadPathCase{"M0 0 L1 x", "number"},
                                           BadPathCase{"M0 0 Z 5", "unexpected '5'"},
                                           BadPathCase{"M0 0 A1 1 0 2 1 1 1", "arc flag"},
                                           BadPathCase{"M0 0 L.e5 1", "number"}, BadPathCase{"M0 0 L1e999 1", "number"},
                                           BadPathCase{"M0 0 X", "unexpected 'X'"}));

// ---- Documents

VectorItem only(const SvgResult& r) {
  // GoogleTest's ASSERT macros need a function that returns void, so this one records failures and
  // hands back a default item. The calling test goes on without touching an element that is not
  // there.
  EXPECT_TRUE(r.art) << r.error;
  if (!r.art || r.art->items.size() != 1) {
    ADD_FAILURE() << "expected one item, got " << (r.art ? r.art->items.size() : 0);
    return {};
  }
  return r.art->items[0];
}

// Allows a small error, because the sine and cosine behind a quarter turn are not exact in
// floating point.
void expectPoint(Point actual, Point expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-9);
  EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

// A failed ASSERT leaves only this helper; the calling test carries on.
void expectColor(const Paint& paint, uint32_t rgb, double alpha = 1) {
  ASSERT_EQ(paint.kind, Paint::Kind::Solid);
  const Color c = Color::rgb(rgb, alpha);
  EXPECT_NEAR(paint.color.r, c.r, 1e-9);
  EXPECT_NEAR(paint.color.g, c.g, 1e-9);
  EXPECT_NEAR(paint.color.b, c.b, 1e-9);
  EXPECT_NEAR(paint.color.a, c.a, 1e-9);
}

TEST(SvgDocument, XmlTrimmingsAreSkippedAndEntitiesDecoded) {
  // The id is written with a named entity and the reference with a numeric one. Both have to
  // decode to "a&b" before <use> can find the rectangle. The DOCTYPE holds a ">" inside its
  // brackets, which must not end it early, and the path in the CDATA section has to stay text.
  const SvgResult r = parseSvg(R"svg(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE svg PUBLIC "-//W3C//DTD SVG 1.1//EN" "x.dtd" [ <!ENTITY e "x"> ]>
<!-- a comment with <tags> inside -->
<svg xmlns='http://www.w3.org/2000/svg'>
  <defs><rect id='a&amp;b' width="4" height='4'/></defs>
  <title>a &lt;title&gt;</title><![CDATA[ <path d="M0 0"/> ]]>
  <use href="#a&#38;b" x="1"/>
</svg>)svg");
  // The shift by 1 comes from the x of <use>, so it shows that the item was drawn through the
  // reference and not from <defs>.
  EXPECT_EQ(only(r).transform.tx, 1);
}

TEST(SvgDocument, DefaultsAreBlackFillAndNoStroke) {
  // Also shows that a document may consist of a bare shape without an <svg> around it.
  const VectorItem item = only(parseSvg(R"svg(<rect width="2" height="2"/>)svg"));
  expectColor(item.fill, 0x000000);
  EXPECT_TRUE(item.stroke.isNone());
  EXPECT_EQ(item.fillRule, FillRule::NonZero);
  EXPECT_EQ(item.strokeStyle.width, 1);
}

TEST(SvgDocument, PropertiesInheritThroughGroupsAndStyleWins) {
  const SvgResult r = parseSvg(R"svg(
<svg><g fill="red" stroke="blue" stroke-width="3" opacity="0.5" fill-rule="evenodd" color="#123456">
  <g opacity=".5" fill="#ff0000" style="fill: #00ff00 ; stroke-linecap:round;fill-opacity: 50%">
    <path d="M0 0h10v10z"/>
  </g>
  <circle r="1" fill="currentColor" stroke="none" stroke-linejoin="bevel"/>
  <rect width="1" height="1" fill="inherit" style="display:none"/>
  <g visibility="hidden"><rect width="1" height="1"/><rect width="2" height="2" visibility="visible"/></g>
</g></svg>)svg");
  ASSERT_TRUE(r.art) << r.error;
  // Three of the five shapes remain: display:none removes one, and a hidden group hides the child
  // that does not set its own visibility.
  ASSERT_EQ(r.art->items.size(), 3u);
  const VectorItem& path = r.art->items[0];
  // The style's green beats the red in the fill attribute of the same element, and fill-opacity
  // goes into the alpha of the colour.
  expectColor(path.fill, 0x00ff00, 0.5);
  expectColor(path.stroke, 0x0000ff);
  EXPECT_EQ(path.strokeStyle.width, 3);
  EXPECT_EQ(path.strokeStyle.cap, LineCap::Round);
  EXPECT_EQ(path.fillRule, FillRule::EvenOdd);
  // Opacity multiplies down the tree instead of being replaced: 0.5 from the outer group times 0.5
  // from the inner one.
  EXPECT_DOUBLE_EQ(path.opacity, 0.25);

  const VectorItem& circle = r.art->items[1];
  // currentColor takes the `color` set on the group above.
  expectColor(circle.fill, 0x123456);
  EXPECT_TRUE(circle.stroke.isNone());
  EXPECT_DOUBLE_EQ(circle.opacity, 0.5);

  EXPECT_EQ(r.art->items[2].path.bounds().w, 2);  // only the visible one of the hidden group
}

TEST(SvgDocument, TransformsComposeOuterFirst) {
  struct Case {
    const char* transform;
    Point in, out;
  };
  // In a list the rightmost transform works first: "translate(10) scale(2)" takes (1, 1) to (2, 2)
  // and then to (12, 2). The matrix case gives x = 1 + 3 + 5 = 9 and y = 2 + 4 + 6 = 12. In
  // "rotate(90 10 10)" the point (20, 10) lies 10 to the right of the centre and ends 10 below it.
  for (const Case& c :
       {Case{"rotate(90 10 10)", {20, 10}, {10, 20}}, Case{"translate(10) scale(2)", {1, 1}, {12, 2}},
        Case{"scale(2,3)translate(1 1)", {0, 0}, {2, 3}}, Case{"rotate(-90)", {1, 0}, {0, -1}},
        Case{"skewX(45)", {0, 10}, {10, 10}}, Case{"skewY(45)", {10, 0}, {10, 10}},
        Case{"matrix(1 2 3 4 5 6)", {1, 1}, {9, 12}}, Case{" translate( 5 , 0 ) , rotate(180) ", {1, 0}, {4, 0}}}) {
    const std::string doc =
        std::string(R"svg(<g transform="translate(100 0)"><rect width="1" height="1" transform=")svg") + c.transform +
        R"svg("/></g>)svg";
    const VectorItem item = only(parseSvg(doc));
    // The group's shift is added last and unscaled. Composed the other way round, "translate(10)
    // scale(2)" would turn its 100 into 200.
    expectPoint(item.transform.apply(c.in), {c.out.x + 100, c.out.y});
  }
}

TEST(SvgDocument, ViewBoxMapsOntoTheSize) {
  // Adds a rectangle and the closing tag, so the argument has to be just the opening <svg> tag.
  const auto mapped = [](const char* svg, Point p) {
    return only(parseSvg(std::string(svg) + R"svg(<rect width="1" height="1"/></svg>)svg")).transform.apply(p);
  };
  // The size is twice the view box, so everything doubles. Without a size, as in the next case,
  // the scale stays 1 and only the origin moves.
  expectPoint(mapped(R"svg(<svg width="64" height="64" viewBox="0 0 32 32">)svg", {32, 16}), {64, 32});
  expectPoint(mapped(R"svg(<svg viewBox="10 20 32 32">)svg", {10, 20}), {0, 0});
  // The smaller of the scales 10 and 5 is used for both axes. The drawing is then 50 wide in a
  // width of 100, and half of the remaining 50 goes to the left. With "none" each axis keeps its
  // own scale.
  expectPoint(mapped(R"svg(<svg width="100" height="50" viewBox="0 0 10 10">)svg", {0, 0}), {25, 0});  // centred
  expectPoint(mapped(R"svg(<svg width="100" height="50" viewBox="0 0 10 10" preserveAspectRatio="none">)svg", {10, 10}),
              {100, 50});
}

TEST(SvgDocument, BasicShapes) {
  const SvgResult r = parseSvg(R"svg(<svg>
  <rect x="10" y="10" width="20" height="10" rx="5"/>
  <ellipse cx="5" cy="5" rx="4" ry="2"/>
  <line x1="0" y1="0" x2="10" y2="0" stroke="black"/>
  <polyline points="0,0 10,0 10,10" fill="none" stroke="black"/>
  <polygon points="0 0 10 0 10 10"/>
  <rect width="0" height="10"/><circle r="0"/>
</svg>)svg");
  ASSERT_TRUE(r.art) << r.error;
  // Seven shapes are given, but the rectangle without width and the circle without radius make no
  // item.
  ASSERT_EQ(r.art->items.size(), 5u);
  const VectorItem& rounded = r.art->items[0];
  // The corner's arc is centred on (15, 15) with radius 5, and this point is about 6.4 away from
  // it.
  EXPECT_FALSE(rounded.hits({10.5, 10.5}));  // ry follows rx, so the corner is cut
  EXPECT_TRUE(rounded.hits({15, 11}));
  EXPECT_TRUE(r.art->items[1].hits({8.5, 5}));
  EXPECT_FALSE(r.art->items[1].hits({5, 7.5}));
  // The stroke width defaults to 1, so the line reaches 0.5 to each side.
  EXPECT_TRUE(r.art->items[2].hits({5, 0.4}));
  // A polyline stays open even though a polygon with the same points is closed.
  EXPECT_NE(r.art->items[3].path.commands().back().op, Path::Op::Close);
  EXPECT_EQ(r.art->items[4].path.commands().back().op, Path::Op::Close);
}

TEST(SvgDocument, HugeRadiiMakeFiniteShapes) {
  // Squares of radii such as 1e300 exceed the largest double, about 1.8e308, and would turn into
  // infinity. The elements are spelled as std::string because the list needs one type to be
  // deduced.
  for (const std::string& shape : {"<ellipse rx=\"" + std::string(78, '9') + "\"/>",
                                   std::string("<circle r=\"1e300\"/>"),
                                   std::string("<path d=\"M0 0 A1e308 1e308 0 1 1 1e-300 0\"/>")}) {
    SCOPED_TRACE(shape);
    const SvgResult r = parseSvg("<svg>" + shape + "</svg>");
    ASSERT_TRUE(r.art) << r.error;
    for (const VectorItem& item : r.art->items) {
      const Rect b = item.path.bounds();
      EXPECT_TRUE(std::isfinite(b.x) && std::isfinite(b.y) && std::isfinite(b.w) && std::isfinite(b.h));
      // The answer is not checked; the call only has to return for shapes of this size.
      item.hits({0, 0});
    }
  }
}

TEST(SvgDocument, UseDrawsTheReferencedElementMoved) {
  const SvgResult r = parseSvg(R"svg(<svg xmlns:xlink="http://www.w3.org/1999/xlink">
  <defs><g id="pair"><rect id="sq" width="2" height="2"/></g></defs>
  <use href="#sq" x="5" y="7" fill="red"/>
  <use xlink:href="#pair" transform="scale(2)" x="1"/>
  <use href="#missing"/>
</svg>)svg");
  ASSERT_TRUE(r.art) << r.error;
  // Two items from three uses: a reference to an unknown id draws nothing and is no error, and the
  // contents of <defs> are not drawn by themselves.
  ASSERT_EQ(r.art->items.size(), 2u);
  expectPoint(r.art->items[0].transform.apply({0, 0}), {5, 7});
  // The rectangle sets no fill of its own, so it inherits the one on <use>.
  expectColor(r.art->items[0].fill, 0xff0000);
  // The x of <use> works inside its transform: (1 + 1) * 2 = 4. The other order would give 1 * 2 +
  // 1 = 3.
  expectPoint(r.art->items[1].transform.apply({1, 0}), {4, 0});

  // An element that uses itself would expand without end, so this has to be an error, unlike the
  // unknown id above.
  const SvgResult loop = parseSvg(R"svg(<g id="a"><use href="#a"/></g>)svg");
  EXPECT_FALSE(loop.art);
  EXPECT_NE(loop.error.find("<use>"), std::string::npos) << loop.error;
}

TEST(SvgDocument, ClipPathInTheArtsSpace) {
  const SvgResult r = parseSvg(R"svg(<svg>
  <g transform="translate(100 0)" clip-path="url(#c)">
    <rect width="10" height="10"/>
    <rect width="10" height="10" y="20" style="clip-path: none"/>
  </g>
  <defs><clipPath id="c" transform="scale(0.5)"><rect width="10" height="10"/><circle cx="20" cy="5" r="2"/></clipPath></defs>
</svg>)svg");
  ASSERT_TRUE(r.art) << r.error;
  ASSERT_EQ(r.art->items.size(), 2u);
  const VectorItem& item = r.art->items[0];
  // The shapes of one clip path are joined into a single clip. Separate entries would intersect,
  // and these two shapes do not overlap. The clip is also defined after the group that refers to
  // it.
  ASSERT_EQ(item.clips.size(), 1u);
  const Rect clipBox = item.clips[0].bounds();
  // The clip path's own scale halves the rectangle to 0 to 5 and the circle to 9 to 11, and the
  // group then moves both by 100.
  EXPECT_NEAR(clipBox.x, 100, 1e-9);
  EXPECT_NEAR(clipBox.right(), 111, 1e-9);
  EXPECT_TRUE(r.art->hits({102, 2}));
  // Inside the rectangle, which ends at 110, but in the gap between the two clip shapes.
  EXPECT_FALSE(r.art->hits({107, 2}));
  EXPECT_TRUE(r.art->hits({109.5, 2.5}));       // in the clip's second shape
  EXPECT_EQ(r.art->items[1].clips.size(), 1u);  // a group's clip still holds inside it
}

TEST(SvgDocument, GradientsInheritThroughHref) {
  const SvgResult r = parseSvg(R"svg(<svg xmlns:xlink="http://www.w3.org/1999/xlink"><defs>
  <linearGradient id="base" spreadMethod="reflect">
    <stop offset="0" stop-color="#f00"/>
    <stop offset="60%" style="stop-color: #0000ff; stop-opacity: .5"/>
    <stop offset="0.4" stop-color="lime"/>
  </linearGradient>
  <linearGradient id="user" href="#base" gradientUnits="userSpaceOnUse" x1="1" y1="2" x2="3" y2="4" gradientTransform="rotate(90)"/>
  <radialGradient id="round" xlink:href="#user" cx="5" cy="6" r="7" fx="8"/>
  <linearGradient id="single"><stop offset="1" stop-color="#abcdef"/></linearGradient>
  <linearGradient id="own" href="#base"><stop stop-color="#0f0"/><stop offset="1" stop-color="#0f0"/></linearGradient>
</defs>
  <rect width="10" height="10" fill="url(#user)" fill-opacity="0.5"/>
  <rect width="10" height="10" fill="url(#round)"/>
  <rect x="10" y="20" width="100" height="50" fill="url(#base)"/>
  <rect width="10" height="10" fill="url(#single)"/>
  <rect width="10" height="10" fill="url(#nothing) #00f"/>
  <rect width="10" height="10" fill="url(#own)"/>
</svg>)svg");
  ASSERT_TRUE(r.art) << r.error;
  ASSERT_EQ(r.art->items.size(), 6u);

  const Paint& user = r.art->items[0].fill;
  ASSERT_EQ(user.kind, Paint::Kind::Linear);
  // This gradient has no stops, so it takes the three of its href.
  ASSERT_EQ(user.stops.size(), 3u);
  EXPECT_EQ(user.stops[1].offset, 0.6);
  // The third stop asks for 0.4, which lies before the 0.6 ahead of it, so it is raised to 0.6.
  EXPECT_EQ(user.stops[2].offset, 0.6);           // a stop never goes back
  EXPECT_DOUBLE_EQ(user.stops[1].color.a, 0.25);  // stop opacity times fill opacity
  EXPECT_EQ(user.stops[1].color.b, 1);
  expectPoint(user.p1, {1, 2});
  expectPoint(user.p2, {3, 4});
  expectPoint(user.gradientTransform.apply({1, 0}), {0, 1});
  EXPECT_EQ(user.spread, Paint::Spread::Reflect);

  const Paint& round = r.art->items[1].fill;
  ASSERT_EQ(round.kind, Paint::Kind::Radial);
  // The stops come from two references away, through "user" to "base", and from a linear gradient
  // to a radial one.
  EXPECT_EQ(round.stops.size(), 3u);
  expectPoint(round.centre, {5, 6});
  // fx is given and fy is not, so fy follows cy.
  expectPoint(round.focus, {8, 6});
  EXPECT_EQ(round.radius, 7);
  expectPoint(round.gradientTransform.apply({1, 0}), {0, 1});  // user space and transform inherited

  const Paint& box = r.art->items[2].fill;  // bounding-box units by default
  // The gradient's matrix maps its line onto the shape's box, here from the left edge at 10 to the
  // right edge at 110.
  expectPoint(box.gradientTransform.apply(box.p1), {10, 20});
  expectPoint(box.gradientTransform.apply(box.p2), {110, 20});

  // A gradient with one stop becomes a solid colour.
  expectColor(r.art->items[3].fill, 0xabcdef);
  // The reference leads nowhere, so the colour written after it is used.
  expectColor(r.art->items[4].fill, 0x0000ff);
  const Paint& own = r.art->items[5].fill;  // its own stops, the rest from its href
  // Stops are replaced as a set, not merged with those of the href: two, not five.
  ASSERT_EQ(own.stops.size(), 2u);
  EXPECT_EQ(own.stops[0].color.g, 1);
  EXPECT_EQ(own.spread, Paint::Spread::Reflect);
}

TEST(SvgDocument, ElementsOutsideTheSubsetAreIgnored) {
  const SvgResult r = parseSvg(R"svg(<svg>
  <filter id="f"><feGaussianBlur stdDeviation="2"/><feOffset dy="1"/></filter>
  <mask id="m"><rect width="1" height="1" fill="white"/></mask>
  <text x="1" y="1">words</text><style>rect { fill: red }</style>
  <g filter="url(#f)" mask="url(#m)" data-name="x"><rect width="3" height="3"/></g>
</svg>)svg");
  // The width of 3 tells the drawn rectangle from the one inside the mask. Neither filter, mask
  // nor style sheet changes the outcome, and the group that refers to them is still drawn.
  EXPECT_EQ(only(r).bounds().w, 3);
}

// Each string in `mentions` has to occur in the message, in no particular order.
struct BadSvgCase {
  const char* name;
  const char* text;
  std::vector<const char*> mentions;
};
void PrintTo(const BadSvgCase& c, std::ostream* os) { *os << c.name; }

class BadSvg : public ::testing::TestWithParam<BadSvgCase> {};

TEST_P(BadSvg, GivesAMessageNamingThePlace) {
  const BadSvgCase& c = GetParam();
  const SvgResult r = parseSvg(c.text);
  EXPECT_FALSE(r.art);
  for (const char* m : c.mentions) EXPECT_NE(r.error.find(m), std::string::npos) << "'" << m << "' not in: " << r.error;
}

INSTANTIATE_TEST_SUITE_P(
    Svg, BadSvg,
    ::testing::Values(
        BadSvgCase{"UnclosedTag", "<svg>\n<g>\n<rect/>\n</svg>", {"line 2", "<g>"}},
        BadSvgCase{"NeverClosed", "<svg><g>", {"<g>", "never closed"}},
        BadSvgCase{"UnclosedStartTag", "<svg><rect width=\"1\"", {"<rect>", "not closed"}},
        BadSvgCase{"UnclosedComment", "<svg><!-- no end", {"comment"}},
        BadSvgCase{"UnquotedAttribute", "<rect width=10/>", {"<rect>", "'width'", "quoted"}},
        BadSvgCase{"BadEntity", "<rect id=\"a&nbsp;b\"/>", {"&nbsp;"}},
        BadSvgCase{
            "BadNumber", "<svg>\n<rect width=\"1O\" height=\"2\"/></svg>", {"line 2", "<rect>", "'width'", "1O"}},
        BadSvgCase{"NegativeSize", "<circle r=\"-1\"/>", {"<circle>", "'r'", "negative"}},
        BadSvgCase{"BadTransform", "<rect transform=\"rotate(1 2)\"/>", {"<rect>", "'transform'", "rotate"}},
        BadSvgCase{"BadColour", "<rect fill=\"#ggg\"/>", {"<rect>", "'fill'", "#ggg"}},
        BadSvgCase{
            "BadStyleValue", "<rect style=\"stroke-linecap: pointy\"/>", {"'style'", "stroke-linecap", "pointy"}},
        BadSvgCase{"BadPoints", "<polygon points=\"0 0 1\"/>", {"<polygon>", "'points'"}},
        BadSvgCase{"BadViewBox", "<svg viewBox=\"0 0 10\"></svg>", {"<svg>", "'viewBox'"}},
        BadSvgCase{"BadStop",
                   "<linearGradient id=\"g\"><stop offset=\"x\"/></linearGradient><rect width=\"1\" height=\"1\" "
                   "fill=\"url(#g)\"/>",
                   {"<stop>", "'offset'"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SvgDocument, EveryTruncationFailsCleanly) {
  const std::string doc =
      R"svg(<?xml version="1.0"?><svg viewBox="0 0 32 32"><!-- c --><defs>)svg"
      R"svg(<linearGradient id="g" x2="1"><stop offset=".5" stop-color="#fff"/></linearGradient>)svg"
      R"svg(<clipPath id="c"><circle cx="16" cy="16" r="9"/></clipPath></defs>)svg"
      R"svg(<g clip-path="url(#c)" style="fill:url(#g)"><path d="M1 2a3 3 0 011 1q2 2 3 0t1 1z"/>)svg"
      R"svg(<use href="#c" x="1"/></g></svg>)svg";
  // The whole text has to parse first, so that failures in the loop come from the cut.
  ASSERT_TRUE(parseSvg(doc).art) << parseSvg(doc).error;
  // Cuts after each character, beginning with the empty text, so they fall inside tags, quoted
  // values, path data and references. A prefix may parse or fail, but a failure without a message
  // is not accepted.
  for (size_t n = 0; n < doc.size(); ++n) {
    const SvgResult r = parseSvg(doc.substr(0, n));
    EXPECT_TRUE(r.art || !r.error.empty()) << n;
  }
}

// Uses of uses grow tenfold per level; the reader must give up, not run for ever.
TEST(SvgDocument, ExpansionAndNestingAreBounded) {
  std::string bomb = "<svg><defs><g id='a0'><path d='M0 0h1v1z'/></g>";
  for (int i = 1; i <= 12; ++i) {
    bomb += "<g id='a" + std::to_string(i) + "'>";
    for (int k = 0; k < 10; ++k) bomb += "<use href='#a" + std::to_string(i - 1) + "'/>";
    bomb += "</g>";
  }
  // A few kilobytes of text ask for 10 to the power of 12 copies of one path. No element refers to
  // itself, so a check for loops alone would not stop it.
  bomb += "</defs><use href='#a12'/></svg>";
  const SvgResult expanded = parseSvg(bomb);
  EXPECT_FALSE(expanded.art);
  EXPECT_NE(expanded.error.find("too many"), std::string::npos) << expanded.error;

  std::string deep;
  // The groups are also never closed, so the depth has to be noticed on the way down, before the
  // end of the text is reached.
  for (int i = 0; i < 100000; ++i) deep += "<g>";
  EXPECT_NE(parseSvg(deep).error.find("nested too deeply"), std::string::npos);
}

TEST(Color, Parses) {
  struct Case {
    const char* text;
    std::optional<Color> expected;
  };
  // Three digits are doubled, so #abc equals #aabbcc, and a fourth pair is alpha: 80 is 128 of
  // 255. Names ignore case and surrounding blanks. Five digits, a bad digit, a missing channel, an
  // unknown name and an empty text are refused.
  for (const Case& c :
       {Case{"#abc", Color::rgb(0xaabbcc)}, Case{"#AABBCC", Color::rgb(0xaabbcc)},
        Case{"#11223380", Color::rgb(0x112233, 128 / 255.0)}, Case{"rgb(255, 0, 0)", Color::rgb(0xff0000)},
        Case{"rgba(0,0,255,0.5)", Color::rgb(0x0000ff, 0.5)}, Case{"rgb(100%, 0%, 0%)", Color::rgb(0xff0000)},
        Case{"rgb(0 0 255 / 50%)", Color::rgb(0x0000ff, 0.5)}, Case{"  White ", Color::rgb(0xffffff)},
        Case{"transparent", Color{0, 0, 0, 0}}, Case{"#abcd5", std::nullopt}, Case{"#12345g", std::nullopt},
        Case{"rgb(1, 2)", std::nullopt}, Case{"nope", std::nullopt}, Case{"", std::nullopt}}) {
    const auto got = parseColor(c.text);
    // Settles that both sides have a value or neither has, which makes the `continue` below enough
    // to protect the comparisons that follow.
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.text;
    if (!got) continue;
    EXPECT_NEAR(got->r, c.expected->r, 1e-9) << c.text;
    EXPECT_NEAR(got->g, c.expected->g, 1e-9) << c.text;
    EXPECT_NEAR(got->b, c.expected->b, 1e-9) << c.text;
    EXPECT_NEAR(got->a, c.expected->a, 1e-9) << c.text;
  }
}

}  // namespace
}  // namespace rt
