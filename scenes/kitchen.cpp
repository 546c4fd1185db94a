/*
 * Runs the kitchen, where a click makes the toad talk or offers to cook a guest whose first
 * ingredient has been found and who has no dish yet. startCooking claims the pan and plays five
 * rounds, tossing or shaking by chance; endCooking then stores the result in the dish slot and
 * opens the dining room. Talk and cooking share pan.step, which holds the place in the toad's
 * lines at first and counts the rounds later. Between clicks, update lets the toad stir now and
 * then.
 */
#include "scenes/kitchen.h"

#include <array>
#include <string>

#include "runtime/runtime.h"
#include "shell/codes.h"
#include "shell/dishes.h"
#include "shell/progress_view.h"
#include "shell/sounds.h"

namespace {

constexpr int kToadBar = 4;          // the speech bar's style for the toad
constexpr int kHeadDrip = 20;        // the head's drip animation starts here
constexpr int kHeadNodEnd = 19;      // the nod before it ends back at rest
constexpr int kIdleFrames = 200;
constexpr int kRounds = 5;
constexpr double kRoundGap = 1.5;
constexpr int kFoodChildren = 10;

// Talk rows: the first that matches speaks.
constexpr int kUnset = -1;
// Kept apart from kUnset, which asks that no step has been set yet, and from the real steps, which
// start at 0.
constexpr int kAnyStep = -2;
enum class Time { Any, Night, Day };
struct TalkRow {
  int step;        // kUnset, kAnyStep or the step it needs
  int deadMin;
  int deadMax;
  Time time;
  const char* line;
  int nextStep;    // kAnyStep keeps the step
  bool showRecipes;
};
constexpr int kMany = 99;
constexpr const char* kAgain = "Mr Toad: I need you to get fresh ingredients by tomorrow! ";
// The first four rows need nobody dead and lead from no step through 0, 1 and 2 to 3. They stand
// before the night rows so that they also win at night. Once somebody is dead they no longer
// match, and the time of day and the count decide.
constexpr std::array<TalkRow, 7> kTalk{{
    {kUnset, 0, 0, Time::Any, "Mr Toad: Hi there, i have heard the guests have arrived", 0, false},
    {0, 0, 0, Time::Any, kAgain, 1, false},
    {1, 0, 0, Time::Any, kAgain, 2, false},
    {2, 0, 0, Time::Any, "Mr Toad: You can see the recipes in the menu >>>", 3, true},
    {kAnyStep, 5, kMany, Time::Night, "Mr Toad: ...", kAnyStep, false},
    {kAnyStep, 0, 4, Time::Night, "Mr Toad: I need some fresh meat tomorrow!", kAnyStep, false},
    {kAnyStep, 1, kMany, Time::Day, "Mr Toad: Didn't you bring some meat?", kAnyStep, false},
}};

bool found(const shell::Record& progress, int guest, int ingredient) {
  return shell::ProgressView(progress).found(guest, ingredient);
}

bool matches(const TalkRow& row, const std::optional<int>& step, int dead, bool day) {
  // An empty step equals no number, so the rows for 0, 1 and 2 cannot match until a step has been
  // set.
  bool stepOk = row.step == kAnyStep || (row.step == kUnset ? !step : step == row.step);
  bool timeOk = row.time == Time::Any || (row.time == Time::Day) == day;
  return stepOk && timeOk && dead >= row.deadMin && dead <= row.deadMax;
}

// Tweens `prop` to `to` and back to `base`, `times` times over; each leg lands
// on the same values, so a leg cut short by the next round never drifts.
void thereAndBack(shell::Wired& owner, rt::DisplayObject* o, const char* prop, double base, double to, double leg,
                  int times, rt::Ease out = rt::Ease::QuadOut, rt::Ease back = rt::Ease::QuadOut, double delay = 0) {
  // A round is two legs, so two rounds with legs of 0.2 seconds last 0.8. The delay holds back the
  // first round alone; it is not passed on to the later ones.
  if (times <= 0) return;
  // The object is held weakly, so the chain simply ends if it is gone between two legs. The owner
  // is held by plain reference and has to outlive the callbacks.
  std::weak_ptr<rt::DisplayObject> weak = o->self();
  owner.tween(o, leg, {{prop, to}}, {.delay = delay, .ease = out, .onComplete = [=, &owner] {
                auto obj = weak.lock();
                if (!obj) return;
                owner.tween(obj.get(), leg, {{prop, base}}, {.ease = back, .onComplete = [=, &owner] {
                              if (auto again = weak.lock())
                                thereAndBack(owner, again.get(), prop, base, to, leg, times - 1, out, back);
                            }});
              }});
}

}  // namespace

// The dead are counted once, on entry, and talk goes by that number for the whole visit.
kitchen::kitchen(shell::Record& progress, shell::Main& shell, int /*argument*/)
    : Screen("kitchen", shell), thisStage(shell), progress_(progress), doden(shell::ProgressView(progress).deadCount()) {
  setName("kitchen");
  pan_ = clip("pan");
  if (pan_) panX_ = pan_->x();
  if (auto* kok = clip("kok")) hoofd_ = kok->childAs<rt::Clip>("hoofd");
  if (hoofd_) {
    // The nod ends back at rest instead of running on into the drip.
    rt::Clip* head = hoofd_;
    hoofd_->addFrameScript(kHeadNodEnd, [head] { head->gotoAndStop(1); });
  }
  if ((recept_ = rt::library().makeClip("receptKnopMC"))) {
    recept_->setName("receptKnop");
    recept_->setPosition(755, 20);
    recept_->setHandCursor(true);
    addChild(recept_);
  }
  if (auto* exit = child("exitButton")) exit->setHandCursor(true);
  listen(this, rt::EventType::MouseUp, [this](rt::Event&) { clickThis(); });
}

void kitchen::clickThis() {
  if (clickedOn("exitButton")) {
    thisStage.openScreen(shell::screen::level, shell::level::lobby);
    shell::Sounds::playSound("menuSelect", 0.3);
    return;
  }
  if (recept_ && clickedOn(recept_.get())) {
    thisStage.openMenu(shell::menu::recipeBook, 1, -1);
    return;
  }
  // The exit and the recipe button are tested above this line, so they still answer while a dish
  // is cooking; the prompt and the talk do not.
  if (pan.used) return;
  if (int g = guestToCook()) {
    thisStage.openMenu(shell::menu::cookingPrompt, g);
    return;
  }
  talk();
  rockPan();
  toadReacts();
}

int kitchen::guestToCook() const {
  for (int g = 1; g <= shell::guest::count; ++g) {
    // Ingredient 1 alone decides; the other two may be missing. With guests 2 and 4 both ready,
    // guest 2 is offered first.
    if (found(progress_, g, 1) && shell::entry(progress_, {shell::slot::dish, g}) <= 0) return g;
  }
  return 0;
}

void kitchen::talk() {
  bool day = shell::entry(progress_, {shell::slot::day}) >= 1;
  // When no row matches, the toad says nothing: with nobody dead, that is the case by day once the
  // step has reached 3.
  for (const TalkRow& row : kTalk) {
    if (!matches(row, pan.step, doden, day)) continue;
    thisStage.openTalking(row.line, kToadBar);
    if (row.nextStep != kAnyStep) pan.step = row.nextStep;
    if (row.showRecipes && recept_) recept_->gotoAndPlay(2);
    return;
  }
}

void kitchen::rockPan() {
  if (pan_) thereAndBack(*this, pan_, "rotation", 0, 15, 0.5, 1);
}

void kitchen::toadReacts() {
  rt::Clip* kin = hoofd_ ? hoofd_->childAs<rt::Clip>("kin") : nullptr;
  // The second draw is made only if the first fails, so its third is a third of the remaining
  // three quarters. The nod and the chin get a quarter each, the drip a half.
  if (rt::random() < 0.25) {
    if (hoofd_) hoofd_->play();
    shell::Sounds::playSound("woosh2", 1);
  } else if (rt::random() < 1.0 / 3) {
    if (kin) kin->play();
    shell::Sounds::playSound("toad", 1);
  } else {
    if (hoofd_) hoofd_->gotoAndPlay(kHeadDrip);
    shell::Sounds::playSound("drip", 1);
  }
}

void kitchen::update() {
  ++tel;
  // Frame 1 is the head at rest; the test keeps an idle stir from cutting into a nod or a drip. A
  // turn missed in this way is not made up before the next multiple of 200.
  if (tel % kIdleFrames == 0 && hoofd_ && hoofd_->currentFrame() == 1) toadReacts();
}

void kitchen::startCooking(int guest) {
  if (pan.used) return;  // one dish at a time
  pan.used = true;
  // Restarts the shared step as a round counter. cookRound dereferences it, so it must hold a
  // value before the first round.
  pan.step = 0;
  if (pan_) {
    pan_->gotoAndStop(guest + 1);
    for (int k = 1; k <= 3; ++k) {
      rt::DisplayObject* food = pan_->child("ding" + std::to_string(k));
      // Food hidden here also drops out of foodInPan, so it is neither tossed nor shaken.
      if (food && !found(progress_, guest, k)) food->setVisible(false);
    }
  }
  if (auto* exit = child("exitButton")) exit->setY(exit->y() + 100);
  shell::Sounds::playSound("sizzling", 1);
  cookRound(guest);
}

void kitchen::cookRound(int guest) {
  pan.step = *pan.step + 1;
  if (rt::random() < 0.5) {
    toss();
  } else {
    shake();
  }
  // The step runs from 1 to 5. The fifth round begins 6 seconds after the first, and endCooking
  // follows at 7.5.
  bool last = *pan.step >= kRounds;
  later(kRoundGap, [this, guest, last] { last ? endCooking(guest) : cookRound(guest); });
}

std::vector<rt::DisplayObject*> kitchen::foodInPan() const {
  std::vector<rt::DisplayObject*> food;
  if (!pan_) return food;
  for (int i = 0; i < kFoodChildren; ++i) {
    rt::DisplayObject* d = pan_->child("ding" + std::to_string(i));
    if (d && d->visible()) food.push_back(d);
  }
  return food;
}

// try_emplace keeps the first value stored for a piece of food, so later calls return its resting
// place even when it is in mid-air.
double kitchen::startY(rt::DisplayObject* food) { return startY_.try_emplace(food, food->y()).first->second; }
double kitchen::startX(rt::DisplayObject* food) { return startX_.try_emplace(food, food->x()).first->second; }

void kitchen::toss() {
  if (pan_) thereAndBack(*this, pan_, "rotation", 0, 15, 0.5, 1, rt::Ease::BackIn, rt::Ease::BackOut);
  for (rt::DisplayObject* food : foodInPan()) {
    double y = startY(food);
    double height = 50 + rt::random() * 50;
    double time = 0.3 + rt::random() * 0.3;
    // The delay equals the pan's first leg, so the food leaves when the pan has tipped. A slow
    // toss takes nearly 0.5 + 0.6 + 0.6 = 1.7 seconds, more than the 1.5 between rounds, so the
    // landing height must come from startY and not from where the food is now.
    thereAndBack(*this, food, "y", y, y - height, time, 1, rt::Ease::QuadOut, rt::Ease::QuadOut, 0.5);
  }
}

void kitchen::shake() {
  if (pan_) thereAndBack(*this, pan_, "x", panX_, panX_ + 5, 0.2, 2);
  for (rt::DisplayObject* food : foodInPan()) {
    double x = startX(food);
    startY(food);  // a toss later on lands it where it first stood
    // Two rounds with legs of up to 0.4 seconds can take almost 1.6, so a shake may also run into
    // the next round; the remembered x keeps the food from creeping sideways.
    thereAndBack(*this, food, "x", x, x + 5, 0.2 + rt::random() * 0.2, 2);
  }
}

void kitchen::endCooking(int guest) {
  // Once the screen is off the stage, the dish must not be recorded nor the player pulled into the
  // dining room.
  if (!stage()) return;
  // A record without the guest's ingredient row has nothing to cook from.
  bool hasRow = progress_.is_array() && progress_.size() > shell::slot::found && progress_[shell::slot::found].is_array() &&
                static_cast<int>(progress_[shell::slot::found].size()) > guest &&
                progress_[shell::slot::found][static_cast<size_t>(guest)].is_array();
  if (hasRow) {
    // Stored before the dining room opens, because that screen reads the dish slot in its
    // constructor to find whom to serve and whom to hide.
    shell::ensureArray(progress_, shell::slot::dish, 9)[static_cast<size_t>(guest)] = shell::dishResult(progress_, guest);
  }
  thisStage.openScreen(shell::screen::diningRoom);
}

void registerKitchen() {
  // The kitchen gets the shell's record by reference, so the dish it stores is still there when
  // the next screen is built.
  shell::Main::registerScreen(
      12, [](shell::Main& m, int argument, int) { return std::make_shared<kitchen>(m.progress(), m, argument); });
}
