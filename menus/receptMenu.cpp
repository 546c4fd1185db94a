/*
 * Shows a six-page recipe book one page at a time and records an ingredient found just before it
 * was opened. The constructor settles the page, makes sure the progress rows exist, marks the find
 * and only then draws, so the first picture already shows it. Turning a page changes page_ and
 * draws again through drawPage, which picks the recipe or the cooked dish from the progress
 * record. win_ keeps the ingredient the book was opened for and decides which box blinks and where
 * the continue button leads.
 */
#include "menus/receptMenu.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "runtime/runtime.h"
#include "shell/codes.h"
#include "shell/sounds.h"

namespace {


// Progress slots the book reads and writes.
constexpr int kRowSize = 9;

constexpr int kPages = 6;  // the five guests and the owner's special
constexpr int kFoundFrame = 10;  // a picture shows its guest's frame plus this once found

constexpr double kFadeIn = 0.5;
constexpr double kBlinkDelay = 1;
constexpr double kBlinkHalf = 0.2;
constexpr int kBlinkRepeats = 11;  // twelve halves: six blinks, ending visible

// Indexed by page - 1 and ingredient - 1. The owner's page has no row here, so drawRecipe has to
// return before drawIngredient would read one for it.
const std::array<std::array<const char*, 3>, shell::guest::count> kIngredients = {{
    {"Deer Meat", "Mushrooms", "Rosemary"},
    {"Boar Ribs", "Tomatoes", "Red Wine"},
    {"Pheasant Breast", "White Wine", "Thyme"},
    {"Rabbit Leg", "Carrot", "White Beans"},
    {"Pigeon Wing", "Potatoes", "Blackberries"},
}};

// Stars 1 to 3 lit for dish results 1 to 4.
const std::array<std::array<bool, 3>, 4> kStarsByResult = {{
    {true, false, false},
    {true, true, false},
    {true, true, true},
    {true, false, true},
}};

bool isFound(const shell::Record& r, int guest, int k) { return shell::entry(r, {shell::slot::found, guest, k}) >= 1; }

// From a page past the guests' (the lobby and the finale): the last guest who
// has died and whose dinner has not been served, else the first page.
int pageForLobby(const shell::Record& r) {
  // Later guests overwrite earlier ones: with guests 2 and 4 both waiting for their dinner, the
  // result is 4. With nobody waiting it stays 1.
  int page = 1;
  for (int g = 1; g <= shell::guest::count; ++g) {
    if (isFound(r, g, shell::ingredient::main) && shell::entry(r, {shell::slot::served, g}) <= 0) page = g;
  }
  return page;
}

// The pages go round: past the last comes the first.
int nextPage(int page) { return page >= kPages ? 1 : page + 1; }
int previousPage(int page) { return page <= 1 ? kPages : page - 1; }

// A layout may lack the clip; a null pointer is simply skipped, here and in show.
void showFrame(rt::Clip* c, int frame) {
  if (c) c->gotoAndStop(frame);
}

void show(rt::DisplayObject* o, bool v) {
  if (o) o->setVisible(v);
}

rt::Clip* clipIn(const rt::Clip& parent, const std::string& name) { return parent.childAs<rt::Clip>(name); }

std::string numbered(const char* name, int k) { return name + std::to_string(k); }

}  // namespace

// record_ has to be initialised before progress_, which is a reference into the record it holds.
// The pointer must therefore not be null.
receptMenu::receptMenu(int page, std::shared_ptr<shell::Record> progress, int found, shell::Main& shell)
    : Menu("receptMenu", shell), record_(std::move(progress)), progress_(*record_) {
  setName("receptMenu");
  button("continueBut", [this] { carryOn(); });
  if (auto* left = button("pijlL", [this] { turnPage(previousPage(page_)); })) left->setHandCursor(true);
  if (auto* right = button("pijlR", [this] { turnPage(nextPage(page_)); })) right->setHandCursor(true);
  // Page 6 or beyond without a find is replaced by a page chosen from the progress. With a find it
  // is kept, and the clamp below turns anything above 6 into 6.
  if (page >= kPages && found <= 0) page = pageForLobby(progress_);
  page_ = std::clamp(page, 1, kPages);
  showFrame(clip("binnen"), page_);
  win_ = found;
  createRows();
  show(child("lateWarning"), false);
  if (found >= 1) markFound(found);
  drawPage();
}

// Of the rows under found, just the opening page's is created, because markFound writes there and
// nowhere else; other pages are read through isFound. It must run before markFound.
void receptMenu::createRows() {
  shell::ensureArray(progress_, shell::slot::found, kRowSize);
  shell::ensureArray(progress_[shell::slot::found], page_, kRowSize);
  shell::ensureArray(progress_, shell::slot::dish, kRowSize);
  shell::ensureArray(progress_, shell::slot::served, kRowSize);
}

void receptMenu::markFound(int found) {
  shell::Sounds::playSound("fling", 1);
  // The row is made long enough for the index: found 3 asks for 9 entries, found 9 would ask for
  // 10.
  shell::ensureArray(progress_[shell::slot::found], page_, std::max(kRowSize, found + 1))[static_cast<size_t>(found)] = 1;
  bool cooked = shell::entry(progress_, {shell::slot::dish, page_}) >= 1;
  // The warning is for a side ingredient (2 or up) that turns up when this page's dish already has
  // a result.
  show(child("lateWarning"), cooked && found >= 2);
  // On the owner's page the find is recorded, but win_ is cleared so that carryOn closes the menu
  // there instead of starting the sunrise scene.
  if (page_ >= kPages) win_ = -1;
}

void receptMenu::turnPage(int page) {
  page_ = page;
  showFrame(clip("binnen"), page_);
  drawPage();
}

void receptMenu::drawPage() {
  rt::Clip* binnen = clip("binnen");
  rt::Clip* klaar = clip("klaar");
  // The owner's page never counts as cooked, so it always shows its recipe side.
  bool cooked = page_ <= shell::guest::count && shell::entry(progress_, {shell::slot::dish, page_}) != 0;
  if (cooked) {
    show(binnen, false);
    if (klaar) drawCooked(*klaar);
    return;
  }
  show(klaar, false);
  if (binnen) drawRecipe(*binnen);
}

void receptMenu::drawCooked(rt::Clip& klaar) {
  klaar.setVisible(true);
  klaar.gotoAndStop(page_);
  int result = shell::wholeEntry(progress_, {shell::slot::dish, page_}, 0, shell::kBestStar);
  for (int k = 1; k <= 3; ++k) {
    // Result 4 reads the last row: stars 1 and 3 go to frame 2 and star 2 to frame 1. The range
    // check keeps a result of 0 from indexing before the table.
    bool lit = result >= 1 && result <= 4 && kStarsByResult[static_cast<size_t>(result - 1)][static_cast<size_t>(k - 1)];
    showFrame(clipIn(klaar, numbered("star", k)), lit ? 2 : 1);
  }
  if (rt::Clip* stolp = clipIn(klaar, "stolp")) {
    stolp->gotoAndStop(page_ + 1);
    show(stolp->child("deksel"), false);
  }
  for (int k = 2; k <= 3; ++k) show(cookedChild(klaar, numbered("ding", k).c_str()), isFound(progress_, page_, k));
  fadeIn(klaar);
}

// The side dishes sit on the cloche's plate; a layout may also hold them on the page itself.
rt::DisplayObject* receptMenu::cookedChild(rt::Clip& klaar, const char* name) const {
  if (rt::Clip* stolp = clipIn(klaar, "stolp")) {
    if (auto* c = stolp->child(name)) return c;
  }
  return klaar.child(name);
}

void receptMenu::drawRecipe(rt::Clip& binnen) {
  binnen.setVisible(true);
  fadeIn(binnen);
  // The owner's page has a single picture with two frames and no ingredient texts, so it ends
  // here.
  if (page_ >= kPages) {
    showFrame(clipIn(binnen, "ding"), isFound(progress_, kPages, shell::ingredient::main) ? 2 : 1);
    return;
  }
  for (int k = 1; k <= 3; ++k) drawIngredient(binnen, k);
}

void receptMenu::drawIngredient(rt::Clip& binnen, int k) {
  if (auto* txt = binnen.childAs<rt::TextField>(numbered("txt", k)))
    txt->setText(kIngredients[static_cast<size_t>(page_ - 1)][static_cast<size_t>(k - 1)]);
  bool have = isFound(progress_, page_, k);
  // On page 3 a missing ingredient shows frame 3 and a found one frame 13.
  showFrame(clipIn(binnen, numbered("pic", k)), have ? page_ + kFoundFrame : page_);
  rt::Clip* box = clipIn(binnen, numbered("vak", k));
  if (!box) return;
  // The boxes serve all guest pages, so a blink begun by an earlier draw may still be running on
  // this one. It is stopped and the box made fully visible again; otherwise a page turned in
  // mid-blink could show it half faded.
  rt::tweens().killTweensOf(box);
  box->setAboveCache(false);
  box->setAlpha(1);
  box->gotoAndStop(have ? 2 : 1);
  if (have && win_ == k) blink(*box);
}

void receptMenu::fadeIn(rt::DisplayObject& o) {
  o.setAlpha(0);
  tween(&o, kFadeIn, {{"alpha", 1}});
}

// Over the book's picture, which is then not redrawn for every step of the blink.
void receptMenu::blink(rt::DisplayObject& box) {
  // After a wait of one second, twelve halves of 0.2 s take 2.4 s. The repeat count must stay odd:
  // with an even one the last half would end at alpha 0 and leave the box invisible.
  tweenOverPicture(&box, kBlinkHalf, {{"alpha", 0}}, {.delay = kBlinkDelay, .repeat = kBlinkRepeats, .yoyo = true});
}

// A new main ingredient moves the story on: the day entry is set before the cut scene opens. In
// all other cases the book just closes.
void receptMenu::carryOn() {
  if (win_ == shell::ingredient::main) {
    progress_[shell::slot::day] = 1;
    shell_.openScreen(shell::screen::cutScene, shell::cut::sunrise);
  } else {
    shell_.closeMenu();
  }
}

void registerRecipeBook() {
  shell::Main::registerMenu(shell::menu::recipeBook, [](shell::Main& m, int page, int found) {
    return std::make_shared<receptMenu>(page, m.tables().progress, found, m);
  });
}
