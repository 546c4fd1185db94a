/*
 * Checks the curves that turn the elapsed fraction of a tween, 0 to 1, into its progress, and the
 * lookup that finds a curve by name. One table pairs each sampled curve and time with a value
 * worked out apart from the runtime, and a single test runs through it with a small tolerance. The
 * two ends are tested separately and exactly, by counting through the enum. The tests share
 * constant tables and no other state, so their order is free.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "runtime/tween.h"

namespace {

using rt::Ease;

constexpr double kPi = std::numbers::pi;
double sinDeg(double degrees) { return std::sin(degrees * kPi / 180); }
double cosDeg(double degrees) { return std::cos(degrees * kPi / 180); }

// Back curves, worked out by hand from t^2 ((s + 1) t - s).
constexpr double kS = 1.70158;
constexpr double kS2 = kS * 1.525;  // the in-out overshoot
// At t = 0.5 this is 0.25 * (1.35079 - 1.70158), about -0.0877: the curve first pulls back below
// its start.
const double kBackInHalf = 0.25 * ((kS + 1) * 0.5 - kS);
const double kBackInOutQuarter = 0.5 * 0.25 * ((kS2 + 1) * 0.5 - kS2);

// `expected` may lie outside 0 to 1, as ElasticOut gives 1.25 at t = 0.1, so clamping the result
// of a curve would fail these rows.
struct EaseCase {
  Ease ease;
  double t;
  double expected;
};

// Sample points chosen so the closed forms come out as round numbers or
// simple angles: the elastic phases land on 30, 50 and 130 degree sines, the
// bounce points on exact binary fractions.
const EaseCase kCases[] = {
    {Ease::Linear, 0.3, 0.3},
    {Ease::QuadIn, 0.3, 0.09},
    {Ease::QuadOut, 0.3, 0.51},
    {Ease::QuadInOut, 0.25, 0.125},
    {Ease::QuadInOut, 0.75, 0.875},
    {Ease::CubicIn, 0.5, 0.125},
    {Ease::CubicOut, 0.5, 0.875},
    {Ease::CubicInOut, 0.25, 0.0625},
    {Ease::CubicInOut, 0.75, 0.9375},
    {Ease::QuartIn, 0.5, 0.0625},
    {Ease::QuartOut, 0.5, 0.9375},
    {Ease::QuartInOut, 0.25, 0.03125},
    {Ease::QuartInOut, 0.75, 0.96875},
    {Ease::QuintIn, 0.5, 0.03125},
    {Ease::QuintOut, 0.5, 0.96875},
    {Ease::QuintInOut, 0.25, 0.015625},
    {Ease::QuintInOut, 0.75, 0.984375},
    {Ease::SineIn, 0.5, 1 - std::sqrt(0.5)},
    {Ease::SineIn, 1.0 / 3, 1 - cosDeg(30)},
    {Ease::SineOut, 1.0 / 3, 0.5},
    {Ease::SineInOut, 0.25, (1 - std::sqrt(0.5)) / 2},
    {Ease::SineInOut, 0.5, 0.5},
    {Ease::ExpoIn, 0.5, 1.0 / 32},
    {Ease::ExpoIn, 0.9, 0.5},
    {Ease::ExpoOut, 0.1, 0.5},
    {Ease::ExpoOut, 0.5, 31.0 / 32},
    {Ease::ExpoInOut, 0.25, 1.0 / 64},
    {Ease::ExpoInOut, 0.75, 63.0 / 64},
    {Ease::CircIn, 0.6, 0.2},
    {Ease::CircOut, 0.4, 0.8},
    {Ease::CircInOut, 0.3, 0.1},
    {Ease::CircInOut, 0.7, 0.9},
    {Ease::BackIn, 0.5, kBackInHalf},
    {Ease::BackIn, 0.2, 0.04 * ((kS + 1) * 0.2 - kS)},
    {Ease::BackOut, 0.5, 1 - kBackInHalf},
    {Ease::BackInOut, 0.25, kBackInOutQuarter},
    {Ease::BackInOut, 0.75, 1 - kBackInOutQuarter},
    {Ease::ElasticIn, 0.5, -1.0 / 64},
    {Ease::ElasticIn, 0.9, -0.25},
    {Ease::ElasticOut, 0.1, 1.25},
    {Ease::ElasticOut, 0.5, 1 + 1.0 / 64},
    {Ease::ElasticInOut, 0.25, sinDeg(130) / 64},
    {Ease::ElasticInOut, 0.75, 1 - sinDeg(50) / 64},
    {Ease::BounceIn, 0.5, 0.234375},
    {Ease::BounceOut, 0.2, 0.3025},
    {Ease::BounceOut, 0.5, 0.765625},
    {Ease::BounceOut, 0.9, 0.988125},
    {Ease::BounceOut, 0.95, 0.98453125},
    {Ease::BounceInOut, 0.25, 0.1171875},
    {Ease::BounceInOut, 0.75, 0.8828125},
};

TEST(Ease, MatchesClosedFormsAtSamplePoints) {
  for (const EaseCase& c : kCases) {
    // The tolerance absorbs rounding, since the expected values and the runtime may order their
    // arithmetic differently.
    EXPECT_NEAR(rt::ease(c.ease, c.t), c.expected, 1e-12)
        << "curve " << static_cast<int>(c.ease) << " at t = " << c.t;
  }
}

// Must name the last enumerator: a curve added after it would be skipped by the loop below without
// any failure.
constexpr Ease kLastEase = Ease::BounceInOut;

TEST(Ease, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
  for (int i = 0; i <= static_cast<int>(kLastEase); ++i) {
    const auto e = static_cast<Ease>(i);
    // Exact on purpose. Some closed forms miss their ends: ExpoIn is 1/32 at t = 0.5, by 2^(10(t -
    // 1)), which would still leave 1/1024 at t = 0.
    EXPECT_EQ(rt::ease(e, 0), 0) << "curve " << i;
    EXPECT_EQ(rt::ease(e, 1), 1) << "curve " << i;
  }
}

TEST(Ease, NamesMapToCurves) {
  // Several names may share a curve: "none" is linear, and the "strong" names are the quint
  // curves.
  const std::pair<std::string, Ease> named[] = {
      {"linear", Ease::Linear},         {"none", Ease::Linear},
      {"quadIn", Ease::QuadIn},         {"quadOut", Ease::QuadOut},
      {"quadInOut", Ease::QuadInOut},   {"cubicInOut", Ease::CubicInOut},
      {"quartOut", Ease::QuartOut},     {"quintIn", Ease::QuintIn},
      {"strongIn", Ease::QuintIn},      {"strongOut", Ease::QuintOut},
      {"strongInOut", Ease::QuintInOut}, {"sineInOut", Ease::SineInOut},
      {"expoOut", Ease::ExpoOut},       {"circIn", Ease::CircIn},
      {"backIn", Ease::BackIn},         {"backOut", Ease::BackOut},
      {"backInOut", Ease::BackInOut},   {"elasticIn", Ease::ElasticIn},
      {"elasticOut", Ease::ElasticOut}, {"elasticInOut", Ease::ElasticInOut},
      {"bounceIn", Ease::BounceIn},     {"bounceOut", Ease::BounceOut},
      {"bounceInOut", Ease::BounceInOut},
  };
  for (const auto& [name, e] : named) EXPECT_EQ(rt::easeByName(name), e) << name;
}

TEST(Ease, UnknownNamesFindNothing) {
  // A match must be whole and in the right case: a family without its direction, a known name with
  // a letter added and a capitalised name all fail.
  for (const char* name : {"", "quad", "QuadIn", "quadin", "quadInOutX", "bounceUp", "Linear"}) {
    EXPECT_EQ(rt::easeByName(name), std::nullopt) << name;
  }
}

}  // namespace
