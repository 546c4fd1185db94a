/*
 * Plays a dinner in the dining room by itself, or shows the empty room in mode 3. setTable builds
 * the scene from the record's dish, found and served slots: it picks the guest to serve, hides the
 * dead, moves the others up and starts the timers. On arrival two timed calls of clickKamer lift
 * the cloche and then open this screen again in meal mode, where a slow slide ends in endMovie.
 * With five dead, lastDinner takes the place of those two calls. endMovie writes the served mark
 * and the nightfall to the shell's record, where the next visit finds them.
 */
#include "scenes/eetKamer.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "runtime/runtime.h"
#include "shell/codes.h"
#include "shell/sounds.h"

namespace {


constexpr int kEmptyMode = 3;
constexpr int kMealMode = 2;

constexpr int kSlotSize = 8;

constexpr int kLifted = 2;      // room frame: the cloche lifted
constexpr int kEmptyRoom = 9;   // room frame: nobody at the table
constexpr int kLastDinner = 10; // room frame: the fifth dinner, for Mr Owl

// Clip names by guest number (1 deer … 5 pigeon).
const std::array<const char*, shell::guest::count + 1> kGuestClips = {"", "deer", "boar", "pheasant", "rabbit", "dove"};
// The seats along the table, left to right.
const std::array<const char*, shell::guest::count> kSeatOrder = {"rabbit", "boar", "pheasant", "dove", "deer"};

// Compares text, not pointers. A name that is not in kSeatOrder gives seat 0, the same answer as
// the rabbit.
int seatOf(std::string_view clip) {
  for (int i = 0; i < shell::guest::count; ++i)
    if (kSeatOrder[i] == clip) return i;
  return 0;
}

// When a guest is missing, the ones beside move up; the first matching row of a guest wins.
struct GapMove {
  const char* who;
  std::vector<const char*> missing;  // all of these hidden
  int place;
};
// The rabbit's longer row has to stand first. With the boar and the pheasant both gone it goes to
// seat 2, the pheasant's; with the boar alone gone, to seat 1. The other way round, the shorter
// row would match in both cases.
const std::vector<GapMove> kGapMoves = {
    {"rabbit", {"boar", "pheasant"}, 2},
    {"rabbit", {"boar"}, 1},
    {"boar", {"pheasant"}, 2},
    {"deer", {"dove"}, 3},
};

// How each guest reacts when the cloche is lifted.
struct Reaction {
  const char* who;
  double turn;        // rotation of the guest
  bool byCurrent;     // the turn adds to the present rotation
  double innerTurn;   // rotation of its inner part (0: left alone)
  double dx;
  const char* sound;
};
// A 0 in turn or dx leaves that property alone instead of driving it to 0: the boar keeps its own
// rotation and moves by 40 while its inner part turns to -20.
const std::vector<Reaction> kReactions = {
    {"rabbit", 10, false, 0, 0, "rabbit2"},
    {"boar", 0, false, -20, 40, "boar"},
    {"pheasant", 10, false, 10, 0, "pheasant2"},
    {"dove", 0, false, 20, -30, "pigeon2"},
    {"deer", -10, true, 0, 0, "deer1"},
};


void showChild(rt::Container* in, std::string_view child, bool visible) {
  if (!in) return;
  if (rt::DisplayObject* c = in->child(child)) c->setVisible(visible);
}

}  // namespace

eetKamer::eetKamer(shell::Record& record, shell::Main& shell, int mode)
    : Screen("eetKamer", shell), record_(record), mode_(mode) {
  setName("eetKamer");
  kamer_ = clip("kamer");
  achter_ = clip("achter");
  if (mode_ == kEmptyMode) {
    makeEmptyRoom();
  } else {
    setTable();
  }
}

rt::Clip* eetKamer::guest(int g) const { return kamer_ ? kamer_->childAs<rt::Clip>(kGuestClips[g]) : nullptr; }

rt::Clip* eetKamer::stolp() const { return kamer_ ? kamer_->childAs<rt::Clip>("stolp") : nullptr; }

// ---------------------------------------------------------------- the empty room

void eetKamer::makeEmptyRoom() {
  // A day slot of 0 or less is night. endMovie sets it to 0, so until it is raised again this room
  // shows the night windows and gives the night answer.
  const bool night = shell::entry(record_, {shell::slot::day}) <= 0;
  if (night && achter_) {
    for (const char* raam : {"raam1", "raam2"})
      if (auto* w = achter_->childAs<rt::Clip>(raam)) w->gotoAndStop(2);
  }
  if (kamer_) kamer_->gotoAndStop(kEmptyRoom);
  listen(this, rt::EventType::MouseUp, [this, night](rt::Event&) {
    if (clickedOn("exitButton")) {
      shell_.openScreen(shell::screen::level, shell::level::lobby);
      shell::Sounds::playSound("menuSelect", 0.3);
    } else {
      shell_.openTalking(night ? "No Dinner at nighttime" : "I have to prepare the dinner first");
    }
  });
}

// ---------------------------------------------------------------- the dinner

void eetKamer::setTable() {
  showChild(this, "exitButton", false);
  // Entries past an array's end read as 0, so topping up a shorter array changes nothing.
  for (int slot : {shell::slot::found, shell::slot::dish, shell::slot::served}) shell::ensureArray(record_, slot, kSlotSize);
  // The order of the steps from here on matters: the seats are measured before closeGaps moves
  // anybody, and hideTheDead comes before closeGaps, which goes by visibility.
  findServedGuest();
  dressCloche();
  if (mode_ == kMealMode) {
    startMeal();
  } else {
    for (int g = 1; g <= shell::guest::count; ++g)
      if (rt::Clip* c = guest(g)) c->stop();
  }
  const int dead = hideTheDead();
  closeGaps();
  showIntro(dead);
  if (dead >= shell::guest::count) {
    lastDinner();
  } else if (mode_ != kMealMode) {
    // The call at 3 seconds lifts the cloche and blocks further calls for 2 seconds. The one at 6
    // finds the block gone and the room on kLifted, and opens the meal. Were it to come before 5,
    // it would be ignored and the arrival would not go on.
    later(3, [this] { clickKamer(); });
    later(6, [this] { clickKamer(); });
  }
}

void eetKamer::findServedGuest() {
  number_ = 0;
  // Takes the lowest guest number with a dish of at least 1 and no served mark; number_ stays 0
  // when there is none.
  for (int g = 1; g <= shell::guest::count && number_ == 0; ++g) {
    if (shell::entry(record_, {shell::slot::dish, g}) >= 1 && shell::entry(record_, {shell::slot::served, g}) <= 0) number_ = g;
  }
  // places_ goes by seat, not by guest number: the deer is guest 1, but its x is kept in
  // places_[4].
  for (int g = 1; g <= shell::guest::count; ++g)
    if (rt::Clip* c = guest(g)) places_[seatOf(kGuestClips[g])] = c->x();
}

void eetKamer::dressCloche() {
  rt::Clip* cloche = stolp();
  if (!cloche) return;
  // Frame 1 is the one for no guest, so guest 3 gets frame 4.
  cloche->gotoAndStop(number_ + 1);
  for (int side : {2, 3}) {
    if (shell::entry(record_, {shell::slot::found, number_, side}) <= 0)
      showChild(cloche, "ding" + std::to_string(side), false);
  }
}

void eetKamer::startMeal() {
  for (int g = 1; g <= shell::guest::count; ++g) {
    rt::Clip* c = guest(g);
    if (!c) continue;
    c->gotoAndStop(2);
    if (auto* vork = c->childAs<rt::Clip>("vork")) vork->gotoAndStop(number_ + 1);
  }
  showChild(stolp(), "deksel", false);
  // Both layers slide for the same 7 seconds, but over different distances and at different
  // scales, which gives the view depth. Older tweens on kamer_ are killed first so that they
  // cannot pull at it during the slide.
  if (kamer_) kamer_->setScale(1.5);
  if (achter_) achter_->setScale(1.3);
  if (kamer_) {
    rt::tweens().killTweensOf(kamer_);
    tween(kamer_, 7, {{"x", -300}}, {.ease = rt::Ease::Linear, .onComplete = [this] { endMovie(); }});
  }
  if (achter_) tween(achter_, 7, {{"x", -250}}, {.ease = rt::Ease::Linear});
}

int eetKamer::hideTheDead() {
  int dead = 0;
  for (int g = 1; g <= shell::guest::count; ++g) {
    // Any value but 0 counts as dead, even a negative one, while findServedGuest asks for at least
    // 1. The guest now being served is therefore hidden and counted too.
    if (shell::entry(record_, {shell::slot::dish, g}) == 0) continue;
    ++dead;
    if (rt::Clip* c = guest(g)) c->setVisible(false);
  }
  return dead;
}

void eetKamer::closeGaps() {
  if (!kamer_) return;
  // A child that does not exist does not count as hidden, so a row that names it is passed over.
  auto hidden = [this](const char* name) {
    rt::DisplayObject* c = kamer_->child(name);
    return c && !c->visible();
  };
  std::vector<std::string> moved;
  for (const GapMove& m : kGapMoves) {
    if (std::find(moved.begin(), moved.end(), m.who) != moved.end()) continue;
    if (!std::all_of(m.missing.begin(), m.missing.end(), hidden)) continue;
    moved.emplace_back(m.who);
    if (rt::DisplayObject* c = kamer_->child(m.who)) c->setX(places_[m.place]);
  }
}

void eetKamer::showIntro(int dead) {
  intro_ = rt::library().makeClip("introMC");
  if (!intro_) return;
  intro_->setName("introMC");
  addChild(intro_);
  if (mode_ == kMealMode) {
    intro_->gotoAndStop(9);
  } else {
    intro_->gotoAndStop(8);
    if (auto* binnen = intro_->childAs<rt::Clip>("binnen")) binnen->gotoAndStop(dead);
  }
  // The callback holds its own shared pointer, so the card lives until the fade is done even if
  // the screen has let go of intro_.
  auto card = intro_;
  tween(card.get(), 1, {{"alpha", 0}}, {.delay = 1.5, .onComplete = [card] { card->setVisible(false); }});
}

void eetKamer::lastDinner() {
  // endMovie reads this frame later to tell the last dinner from an ordinary one.
  if (kamer_) kamer_->gotoAndStop(kLastDinner);
  chain({{2, [this] { crowSpeaks(); }}, {3, [this] { endMovie(); }}});
}

void eetKamer::crowSpeaks() {
  if (auto* kraai = kamer_ ? kamer_->childAs<rt::Container>("kraai") : nullptr) {
    if (auto* hoofd = kraai->childAs<rt::Clip>("hoofd")) hoofd->play();
  }
  shell::Sounds::playSound("crow", 1);
  shell_.openTalking("Mr Crow: You should bring this last dinner to mr Owl");
}

void eetKamer::clickKamer() {
  if (moving_ || !kamer_) return;
  if (kamer_->currentFrame() == kLifted) {
    shell_.openScreen(shell::screen::diningRoom, kMealMode);
    return;
  }
  rt::Clip* cloche = stolp();
  rt::DisplayObject* lid = cloche ? cloche->child("deksel") : nullptr;
  if (!lid) return;
  // The resting height is taken once, on the first call that finds a lid. A lid that has left it
  // is not lifted again, and liftCloche needs the value to be set.
  if (!lidStart_) lidStart_ = lid->y();
  if (lid->y() == *lidStart_) liftCloche(*lid);
}

void eetKamer::liftCloche(rt::DisplayObject& lid) {
  kamer_->gotoAndStop(kLifted);
  tween(&lid, 4, {{"rotation", 10}, {"y", *lidStart_ - 120}}, {.ease = rt::Ease::BackOut});
  later(1, [this] {
    for (const Reaction& r : kReactions) {
      auto* g = kamer_->childAs<rt::Container>(r.who);
      if (!g) continue;
      rt::PropList props;
      // The deer's turn is added to what it has, so from 5 it goes to -5; the others turn to a
      // fixed angle, the rabbit to 10 wherever it began.
      if (r.turn != 0) props.push_back({"rotation", r.byCurrent ? g->rotation() + r.turn : r.turn});
      if (r.dx != 0) props.push_back({"x", g->x() + r.dx});
      if (!props.empty()) tween(g, 1, props);
      if (rt::DisplayObject* binnen = r.innerTurn != 0 ? g->child("binnen") : nullptr)
        tween(binnen, 1, {{"rotation", r.innerTurn}});
      // The dead are tweened unseen, but must not be heard.
      if (g->visible()) shell::Sounds::playSound(r.sound, 0.6);
    }
  });
  moving_ = true;
  later(2, [this] { moving_ = false; });
}

void eetKamer::endMovie() {
  // The slide in startMeal and the chain in lastDinner both lead here; the flag keeps a second
  // call from starting the ending again.
  if (ended_) return;
  ended_ = true;
  for (rt::Clip* layer : {kamer_, achter_}) {
    if (!layer) continue;
    tween(layer, 3, {{"x", 0}, {"scaleX", 1}, {"scaleY", 1}});
    tween(layer, 3, {{"y", layer->y() + 50}});
  }
  // The record is written before the 2 seconds of waiting, so whatever opens next finds the guest
  // served and the day over. An index needs one entry more than its number: guest 3 needs a length
  // of 4.
  record_[shell::slot::day] = 0;
  shell::ensureArray(record_, shell::slot::served, number_ + 1)[static_cast<size_t>(number_)] = 1;
  const bool last = kamer_ && kamer_->currentFrame() == kLastDinner;
  if (!last) shell::Sounds::playSound("applaus", 0.6);
  later(2, [this, last] {
    if (last) {
      shell_.openScreen(shell::screen::cutScene, shell::cut::sunset);
    } else {
      shell_.openMenu(shell::menu::dinnerResult, number_);
    }
  });
}

void registerDiningRoom() {
  // The second number is ignored. The screen works on the shell's own record by reference, so the
  // marks made by endMovie outlast it.
  shell::Main::registerScreen(shell::screen::diningRoom, [](shell::Main& m, int mode, int) {
    return std::make_shared<eetKamer>(m.progress(), m, mode);
  });
}
