// The pictures kept for the way back: within their budget, least lately used
// dropped first, never found for something gone or changed.
#include <gtest/gtest.h>

#include <memory>

#include "runtime/picture_store.h"

namespace {

// An image that has a size but no pixel data. The byte figures in these tests come from the size
// alone, at four bytes a pixel: 100 x 100 x 4 is 40,000. A very large picture therefore costs a
// test nothing to make.
class Pixels final : public rt::Image {
 public:
  Pixels(int w, int h) : w_(w), h_(h) {}
  int width() const override { return w_; }
  int height() const override { return h_; }

 private:
  int w_, h_;
};

constexpr int kSide = 100;  // 40,000 bytes a picture
// Makes a new image on each call and keeps no reference to it. A picture passed straight to keep()
// is thus held by the store alone, which is what the budget counts.
rt::ImagePtr picture() { return std::make_shared<Pixels>(kSide, kSide); }
const rt::Rect kBox = rt::Rect::of(0, 0, kSide, kSide);

TEST(PictureStore, KeepsWithinItsBudgetDroppingTheLeastLatelyUsed) {
  // Room for exactly three pictures, so the fourth one has to push one out.
  rt::PictureStore store(3 * 40000);
  auto a = std::make_shared<int>(1), b = std::make_shared<int>(2), c = std::make_shared<int>(3), d = std::make_shared<int>(4);
  for (const auto& subject : {a, b, c}) store.keep(subject, 1, kBox, picture());
  // A successful find counts as a use. It turns the order, oldest first, from a, b, c into b, c,
  // a, which is why keeping d drops b.
  EXPECT_TRUE(store.find(a, 1, kBox)) << "a, used last, is now the newest";
  store.keep(d, 1, kBox, picture());
  EXPECT_FALSE(store.find(b, 1, kBox)) << "b was the least lately used";
  // These three finds set the order again, to a, c, d. The smaller budget further down relies on a
  // being the oldest here.
  EXPECT_TRUE(store.find(a, 1, kBox));
  EXPECT_TRUE(store.find(c, 1, kBox));
  EXPECT_TRUE(store.find(d, 1, kBox));
  EXPECT_EQ(store.bytes(), 3u * 40000);
  store.setBudget(2 * 40000);
  EXPECT_FALSE(store.find(a, 1, kBox)) << "a smaller budget lets the least lately used go at once";
  EXPECT_EQ(store.bytes(), 2u * 40000);

  EXPECT_FALSE(store.find(c, 2, kBox)) << "another scale";
  // This area starts at x 50 and is 100 wide, so it reaches x 150 while the picture ends at 100.
  // Overlap is not enough: the kept box must contain the whole area asked for.
  EXPECT_FALSE(store.find(c, 1, rt::Rect::of(kSide / 2, 0, kSide, kSide))) << "a part it does not show";
  const auto part = store.find(c, 1, rt::Rect::of(0, 0, kSide, kSide / 2));
  EXPECT_TRUE(part) << "a part it shows";
  EXPECT_EQ(part.bounds, kBox) << "with all it shows";
  store.forget(c);
  EXPECT_FALSE(store.find(c, 1, kBox)) << "forgotten when it changed";
  // 1000 x 1000 x 4 is 4,000,000 bytes against a budget of 80,000, so dropping other pictures
  // could not make room for it.
  store.keep(a, 1, rt::Rect::of(0, 0, 1000, 1000), std::make_shared<Pixels>(1000, 1000));
  EXPECT_FALSE(store.find(a, 1, rt::Rect::of(0, 0, 1000, 1000))) << "larger than the whole budget: not kept";
}

// A room's close-up shows its art's pictures while the store keeps the wall's
// for the way back: the ones on show must not push the wall's out.
TEST(PictureStore, APictureStillShownCostsTheBudgetNothing) {
  rt::PictureStore store(2 * 40000);
  auto shown = std::make_shared<int>(1), a = std::make_shared<int>(2), b = std::make_shared<int>(3), c = std::make_shared<int>(4);
  // This reference must live to the end of the test. It is the second holder that makes the
  // picture count as on show.
  const rt::ImagePtr onStage = picture();
  store.keep(shown, 1, kBox, onStage);
  store.keep(a, 1, kBox, picture());
  store.keep(b, 1, kBox, picture());
  EXPECT_EQ(store.bytes(), 2u * 40000) << "only what the store alone holds";
  EXPECT_TRUE(store.find(a, 1, kBox));
  EXPECT_TRUE(store.find(b, 1, kBox));
  EXPECT_TRUE(store.find(shown, 1, kBox)) << "the least lately used, but on show";
  // With c the store alone would hold three pictures, 120,000 bytes against 80,000, so one of a, b
  // and c has to go.
  store.keep(c, 1, kBox, picture());
  EXPECT_FALSE(store.find(a, 1, kBox)) << "the least lately used of those held only here goes";
  EXPECT_TRUE(store.find(b, 1, kBox));
  EXPECT_TRUE(store.find(shown, 1, kBox));
}

TEST(PictureStore, APictureOfSomethingGoneIsNeverFound) {
  // About a million bytes, far more than two pictures need. Nothing is dropped for lack of room,
  // so the misses below come from the subject being gone.
  rt::PictureStore store(1 << 20);
  auto gone = std::make_shared<int>(1);
  std::weak_ptr<int> was = gone;
  store.keep(gone, 1, kBox, picture());
  gone.reset();
  auto next = std::make_shared<int>(2);  // may well reuse the address
  EXPECT_FALSE(store.find(next, 1, kBox));
  EXPECT_FALSE(store.find(was, 1, kBox));
  store.keep(next, 1, kBox, picture());
  EXPECT_EQ(store.bytes(), 40000u) << "the gone one's picture is let go";
}

}  // namespace
