/*
 * Runs one level as a screen: walls, a level clip whose frame is the current position, an
 * inventory and a black layer for fades. A move fades to black and ends in makePos(), which
 * replaces the level clip, restores its objects from the saved tables and eases the room from a
 * tilted pose to rest. A press previews a turn and marks an object in pressed_; the release makes
 * the move or completes the click. itemArray, objectData_ and pressed_ hold plain pointers into
 * the current level clip, so makePos() must reset them with it. update() handles dragging,
 * parallax and the key that shows what can be clicked.
 */
#include "engine/room_engine.h"

#include <cmath>

#include "engine/particle.h"
#include "runtime/log.h"
#include "runtime/runtime.h"
#include "shell/codes.h"
#include "shell/sounds.h"

namespace engine {

namespace {

constexpr double kBasicTime = 1;   // seconds of a turn effect
constexpr double kFadeTime = 0.2;  // the black fade between positions
constexpr int kObjectSlots = 117;  // object numbers 0 to 116
constexpr double kCloseUpScale = 1.7;
constexpr double kIntroShown = 3;  // seconds before the intro card fades
constexpr double kIntroLockMs = 4000;

// A position's parent: minus the largest of 70, 60 ... 10 strictly below it.
int parentOf(int position) {
  // Examples: 24 gives 4 and 71 gives 1. Because the step must be strictly smaller, 20 gives 10,
  // while 10 and below come back unchanged.
  for (int step : {70, 60, 50, 40, 30, 20, 10})
    if (position > step) return position - step;
  return position;
}

// Both ends are excluded, so a pointer exactly on a zone's edge lies outside it.
bool between(double v, double low, double high) { return v > low && v < high; }

// The whole parent chain is walked, because a clip inside a hidden parent still has its own
// visible flag set.
bool showing(const rt::DisplayObject& o) {
  for (const rt::DisplayObject* p = &o; p; p = p->parent())
    if (!p->visible()) return false;
  return o.onStage();
}

}  // namespace

// What the engine keeps about a clip for one render: scene object fields and
// the rest scale of squash feedback.
struct CubeTest::ObjectData {
  // Stays -1 for clips that are not numbered scene objects, such as children moved by parallax;
  // destroyItem() and setFrame() then leave the tables alone.
  int num = -1;
  // True when a release lifts the object into the inventory instead of passing the click to the
  // level.
  bool getThis = false;
  std::optional<double> startScale;
  double startX = 0, startY = 0;
  bool bumping = false;
  // Names of up to three children that parallax() moves separately from the object.
  std::string turning[3];
  std::optional<double> turningX, turningY;
  // Where parallax() first found the clip. Offsets are added to this point, not to the current
  // one, so they don't pile up.
  std::optional<rt::Point> turningStart;
};

// A pose of the room or the level clip; unset fields stay as they are.
struct Pose {
  // The turn methods fill these by order, not by name, so moving a field would change each pose in
  // the table below.
  std::optional<double> rotationY, rotationX, x, y, scale;
};

CubeTest::CubeTest(int level, std::shared_ptr<shell::LevelRows> objectFrames, std::shared_ptr<shell::LevelRows> levelInfo,
                   std::shared_ptr<std::vector<int>> savedInventory, shell::Main& shell)
    : Screen("CubeTest", shell),
      levelNum_(level),
      objectFrames_(std::move(objectFrames)),
      levelInfo_(std::move(levelInfo)),
      savedInventory_(std::move(savedInventory)) {
  setName("CubeTest");
  walls_ = clip("walls");
  if (walls_) {
    // The walls' resting point; poses, pointer tests and particle bounds are all measured from it.
    placeX = walls_->x();
    placeY = walls_->y();
  }
  shell::Record& progress = shell_.progress();
  // An entry of 0 is raised to 1, so a level entered for the first time opens at position 1.
  if (shell::entry(progress, {level}) == 0) progress[static_cast<size_t>(level)] = 1;
  currentPos = shell::wholeEntry(progress, {level}, 1, shell::kPositions - 1, 1);

  inventory_ = std::make_unique<Inventory>(*this);
  if (inventory_->panel()) {
    inventory_->panel()->setCacheAsBitmap(true);  // its items only change on a click
    addChild(inventory_->panel());
  }
  if (savedInventory_) inventory_->loadInventory(*savedInventory_);

  if ((recept_ = rt::library().makeClip("receptKnopMC"))) {
    recept_->setName("receptKnop");
    recept_->setPosition(755, 20);
    recept_->setHandCursor(true);
    addChild(recept_);
  }
  listen(this, rt::EventType::MouseUp, [this](rt::Event& e) { stageMouseUp(e); });
  listen(this, rt::EventType::MouseDown, [this](rt::Event& e) { stageMouseDown(e); });
  if (shell_.gameID != 6) makeIntro();

  // Opaque black and added last, so it covers what was added before it until makePos() fades it
  // out. hitItem() also reads its alpha to refuse clicks during a fade.
  blackLayer_ = std::make_shared<rt::Bitmap>(
      std::make_shared<rt::BitmapData>(rt::BitmapData{800, 480, {0, 0, 0, 1}, nullptr}));
  blackLayer_->setName("blackLayer");
  addChild(blackLayer_);
  // The first view waits for the stage instead of being made in the constructor, where
  // weak_from_this() is still empty and particles would lose their engine. firstRender_ keeps a
  // later adding from building the view again.
  listen(this, rt::EventType::AddedToStage, [this](rt::Event& e) {
    if (e.target == this && !firstRender_) makePos(currentPos, -1, -1, false);
  });
}

// Defined here because objectData_ owns ObjectData through unique_ptr, and that type is complete
// only in this source.
CubeTest::~CubeTest() = default;

// Decides where the level clip lives: inside the walls, so that it tilts with them, or beside them
// as a sibling that needs its own pose.
bool CubeTest::fullDesktop() const { return shell_.onMobile() <= 0 && !shell_.high_performance; }

// Makes the entry on first use, so it can be asked about any clip. Each entry has its own
// allocation, so a reference stays valid while others are added, as parallax() needs, but not past
// the clear() in makePos().
CubeTest::ObjectData& CubeTest::data(const rt::DisplayObject* o) {
  auto& d = objectData_[o];
  if (!d) d = std::make_unique<ObjectData>();
  return *d;
}

// Only grows, filling with 0: position 3 and index 5 on an empty table give four rows, the last
// with six cells. `index` must not be negative. Growing can move the cells, so take references
// afterwards; a negative position does nothing, so callers must not index with it.
void CubeTest::ensureRow(shell::LevelRows& rows, int position, int index) {
  if (position < 0) return;
  if (rows.size() <= static_cast<size_t>(position)) rows.resize(static_cast<size_t>(position) + 1);
  auto& row = rows[static_cast<size_t>(position)];
  if (row.size() <= static_cast<size_t>(index)) row.resize(static_cast<size_t>(index) + 1, 0);
}

// ---------------------------------------------------------------- moves

void CubeTest::moveRoom(int target, int direction, bool exact, int returnPos) {
  if (shell_.runningTalking()) shell_.closeTalking();
  // Turns a plain step into a real position. The four walls form a ring: right from 4 asks for 5
  // and gets 1, left from 1 asks for 0 and gets 4. In a chain above 100 a positive direction goes
  // one back, 105 to 104. From a close-up such as 24, a step to either side leads to its parent,
  // 4. With `exact` the target is used as given.
  if (!exact) {
    if (target >= 5 && target <= 9) {
      target -= 4;
    } else if (target < 1) {
      // 101 must be tested before the rule for positions above 100, which would send it to 100
      // instead of leaving the chain.
      target += 4;
    } else if (currentPos == 101 && direction > 0) {
      target = 24;
    } else if (currentPos > 100 && direction > 0) {
      target = currentPos - 1;
    } else if (target <= 100 && currentPos <= 100 && currentPos > 10) {
      target = parentOf(currentPos);
    }
  }
  // A new move replaces one whose fade still runs.
  tween(blackLayer_.get(), kBasicTime * kFadeTime, {{"alpha", 1}},
        {.onComplete = [this, target, direction, returnPos, exact] { makePos(target, direction, returnPos, exact); }});
}

// Passes the target on unmapped, so 5 to 9 can be reached this way; moveRoom() without `exact`
// would turn 5 into 1.
void CubeTest::toCeiling(int target, int direction) {
  bringToFront(blackLayer_.get());
  tween(blackLayer_.get(), kBasicTime * kFadeTime, {{"alpha", 1}},
        {.onComplete = [this, target, direction] { makePos(target, direction, -1, false); }});
}

void CubeTest::makePos(int target, int direction, int returnPos, bool exact) {
  if (level_) {
    // The old level is told to stop before it is detached and released.
    level_->remove();
    if (level_->parent()) level_->parent()->removeChild(level_.get());
    level_.reset();
  }
  // The keys are addresses of clips in the old level; a new clip at the same address would
  // otherwise inherit old data.
  objectData_.clear();
  itemArray.assign(kObjectSlots, nullptr);
  // A remembered return position replaces the target of the next inexact move, once. An exact move
  // from 3 to 50 with returnPos 3 stores 3, and the next plain move then goes to 3 whatever it
  // asked for.
  if (lastPos > 0 && !exact) {
    target = lastPos;
    lastPos = -1;
  }
  // trueLevel still describes the previous move here, so a second exact move in a row does not
  // overwrite the first return position. It must be updated only after this test.
  if (returnPos >= 0 && !trueLevel) lastPos = returnPos;
  trueLevel = exact;
  currentPos = target;

  // Game 1 uses "wereld1" for each level; game 2 at level 3 uses "wereld2_3", and at level 1 just
  // "wereld2".
  std::string name = "wereld" + std::to_string(shell_.gameID);
  if (shell_.gameID != 1 && levelNum_ > 1) {
    name += "_" + std::to_string(levelNum_);
    gotoAndStop(levelNum_);
  }
  // On this return level_ is null and the black layer is not faded out, which is why other methods
  // test level_ before using it.
  if (!levels().has(name) || !rt::library().has(name)) {
    rt::log("WORLD NOT AVAILABLE");
    return;
  }
  level_ = levels().make(name, levelNum_, shell_, *this);
  if (!level_) {
    rt::log("WORLD NOT AVAILABLE");
    return;
  }
  level_->setName("wereld");
  level_->gotoAndStop(target);
  if (!firstRender_ && level_->currentFrame() != target) level_->gotoAndStop(currentPos = 1);  // saved beyond the clip
  if (fullDesktop() && walls_) {
    walls_->addChild(level_);
  } else {
    auto at = walls_ ? childIndex(walls_) : std::nullopt;
    // Placed directly above the walls, so the other children keep their order in front of it.
    addChildAt(level_, at ? *at + 1 : 0);
    level_->setPosition(placeX, placeY);
  }
  // It may still point at an object of the level clip that was just replaced.
  pressed_ = nullptr;
  // The new view is drawn once while still black: a first frame that
  // rasterises its art then costs no visible step of the fade.
  tween(blackLayer_.get(), kBasicTime * kFadeTime, {{"alpha", 0}}, {.delay = rt::Runtime::kTickSeconds});
  // A turn still running from the press would pull the walls away from the pose set below.
  if (walls_) rt::tweens().killTweensOf(walls_);
  rt::tweens().killTweensOf(level_.get());

  // The walls outlast the views, so their planes are turned and given their frames just once.
  if (!firstRender_ && walls_) {
    firstRender_ = true;
    auto plane = [&](const char* n) { return walls_->childAs<rt::Clip>(n); };
    if (auto* w = plane("wall1")) w->setRotationY(100);
    if (auto* w = plane("wall3")) w->setRotationY(100);
    if (auto* w = plane("wall2")) w->setRotationX(-90);
    for (auto [n, f] : {std::pair{"wallBase", 1}, {"wall3", 1}, {"wall1", 1}, {"wall2", 5}})
      if (auto* w = plane(n)) w->gotoAndStop(f);
    for (const char* n : {"wall1", "wall2", "wall3", "wallBase"}) {
      if (auto* w = plane(n)) {
        if (auto* b = w->childAs<rt::Clip>("binnen")) b->gotoAndStop(levelNum_);
        // Each plane keeps its own picture, so the room's picture can be redrawn
        // cheaply when the level on it moves.
        w->setCacheAsBitmap(true);
      }
    }
    walls_->setCacheAsBitmap(true);
  }
  firstRender_ = true;

  // The random point is on the stage; subtracting the room's point turns it into level
  // coordinates.
  if (!shell_.high_performance && levelNum_ <= 10) {
    for (int i = 0; i < 2; ++i)
      createParticle("0", rt::random() * 800 - placeX, rt::random() * 480 - placeY);
  }

  if (walls_) {
    if (target < 5) walls_->setScale(1);
    // Positions 5 to 9 match neither test and keep the walls' earlier scale. Inside the walls the
    // level takes the inverse, so 1.7 times 1/1.7 leaves its art at normal size.
    if (target >= 10) {
      walls_->setScale(kCloseUpScale);
      if (fullDesktop()) level_->setScale(1 / kCloseUpScale);
    }
    // Resting scales are stored before the walls are shrunk, so turnBack() has the true value to
    // return to: a close-up starts at 1.7 * 0.92 = 1.564 and grows to 1.7.
    startScale_ = walls_->scaleX();
    wereldStartScale_ = level_->scaleX();
    if (fullDesktop() && startScale_ > 1) walls_->setScale(startScale_ * 0.92);
  }

  // The objects must be collected and restored first, because createWereld() and makeTurning()
  // work on itemArray. The row is grown before a reference to it is handed over.
  fillItemArray();
  ensureRow(*levelInfo_, target, shell::kObjects - 1);
  level_->createWereld(target, itemArray, (*levelInfo_)[static_cast<size_t>(target)]);
  level_->makeTurning(target, itemArray);

  auto arrow = [&](const char* n) { return child(n); };
  if (auto* up = arrow("pijlU")) up->setVisible(target >= 5 && target <= 9);
  if (auto* down = arrow("pijlD")) down->setVisible(target >= 5);
  if (walls_) walls_->setRotationX(fullDesktop() && target < 10 ? -5 : 0);
  if (target > 10) setZoom();
  // The new view starts on the side opposite to the turn: the right arrow passes 1, which poses it
  // with setLeft(), and turnBack() then swings it to rest. Other values, such as the 5 of the down
  // arrow, set no side.
  switch (direction) {
    case 3: setRight(); break;
    case 1: setLeft(); break;
    case 0: setDown(); break;
    case 2: setUp(); break;
    default: break;
  }
  turnBack(1);
  if (target < 10) shell::Sounds::stopRadio();

  // After a save, eleven moves only count and the twelfth saves again; views from 100 up save each
  // time. The callback takes the shell and not `this`, so it doesn't depend on the engine still
  // being there.
  if (saveIval_ > 10 || target >= 100) {
    saveIval_ = 0;
    shell_.later(1, [main = &shell_] { main->saveToDisk(); });
  } else {
    ++saveIval_;
  }
  shell_.saveGame(levelNum_, nullptr, nullptr, nullptr, target);
}

// ---------------------------------------------------------------- turn effects

void CubeTest::turnTo(double seconds, const Pose& room, const Pose& content) {
  auto apply = [this, seconds](rt::DisplayObject* o, const Pose& p) {
    if (!o) return;
    rt::PropList props;
    if (p.rotationY) props.emplace_back("rotationY", *p.rotationY);
    if (p.rotationX) props.emplace_back("rotationX", *p.rotationX);
    if (p.x) props.emplace_back("x", *p.x);
    if (p.y) props.emplace_back("y", *p.y);
    if (p.scale) props.emplace_back("scale", *p.scale);
    if (props.empty()) return;
    if (seconds > 0) {
      tween(o, seconds, props);
    } else {
      for (auto& [n, v] : props) o->setProperty(n, v);
    }
  };
  apply(walls_, room);
  apply(level_.get(), content);
}

// The table of turn effects: desktop poses move the room in depth with the
// level on it, mobile poses shift walls and level flat.
void CubeTest::turnBack(double s) {
  if (shell_.high_performance) return;
  if (shell_.onMobile() <= 0) {
    // On the desktop the level is a child of the walls, so its rest is 0, 0; on mobile it stands
    // beside them and rests at the room's own point.
    turnTo(s * kBasicTime, {0.0, currentPos < 10 ? -5.0 : 0.0, placeX, placeY, startScale_}, {{}, {}, 0.0, 0.0, {}});
  } else {
    turnTo(s * kBasicTime, {{}, {}, placeX, placeY, startScale_}, {{}, {}, placeX, placeY, wereldStartScale_});
  }
}

// Shows which way a press would turn without changing currentPos; the release then makes the move
// or calls turnBack().
void CubeTest::turnRight(double s) {
  if (shell_.high_performance) return;
  if (shell_.onMobile() <= 0) {
    turnTo(s * kBasicTime, {-15.0, {}, placeX - 40, {}, {}}, {{}, {}, 10.0, 0.0, {}});
  } else {
    turnTo(s * kBasicTime, {{}, {}, placeX - 20, {}, {}}, {{}, {}, placeX - 20, {}, {}});
  }
}

void CubeTest::turnLeft(double s) {
  if (shell_.high_performance) return;
  if (shell_.onMobile() <= 0) {
    turnTo(s * kBasicTime, {12.0, {}, placeX + 40, {}, {}}, {{}, {}, -10.0, 0.0, {}});
  } else {
    turnTo(s * kBasicTime, {{}, {}, placeX + 20, {}, {}}, {{}, {}, placeX + 20, {}, {}});
  }
}

void CubeTest::turnDown(double s) {
  if (shell_.high_performance) return;
  if (shell_.onMobile() <= 0) {
    // The walls shrink to 95 percent while tilting; turnBack() restores the stored scale.
    turnTo(s * kBasicTime, {{}, 10.0, {}, {}, startScale_ * 0.95}, {{}, {}, 0.0, 10.0, {}});
  } else {
    turnTo(s * kBasicTime, {{}, {}, {}, placeY - 40, {}}, {{}, {}, {}, placeY - 40, {}});
  }
}

void CubeTest::turnUp(double s) {
  if (shell_.high_performance) return;
  if (shell_.onMobile() <= 0) {
    turnTo(s * kBasicTime, {{}, -15.0, {}, placeY + 200, {}}, {{}, {}, 0.0, -10.0, {}});
  } else {
    turnTo(s * kBasicTime, {{}, {}, {}, placeY + 40, {}}, {{}, {}, {}, placeY + 40, {}});
  }
}

// The set methods give the starting pose of a new view, applied at once, and makePos() follows
// them with turnBack(). The level starts 20 aside, twice the offset of the preview in turnRight().
void CubeTest::setRight() {
  if (shell_.high_performance) return;
  if (shell_.onMobile() <= 0) {
    turnTo(0, {-15.0, {}, placeX - 40, {}, {}}, {{}, {}, 20.0, {}, {}});
  } else {
    turnTo(0, {{}, {}, placeX - 20, {}, {}}, {{}, {}, placeX - 20, {}, {}});
  }
}

void CubeTest::setLeft() {
  if (shell_.high_performance) return;
  if (shell_.onMobile() <= 0) {
    turnTo(0, {12.0, {}, placeX + 40, {}, {}}, {{}, {}, -20.0, {}, {}});
  } else {
    turnTo(0, {{}, {}, placeX + 20, {}, {}}, {{}, {}, placeX + 20, {}, {}});
  }
}

void CubeTest::setDown() {
  if (shell_.high_performance) return;
  if (shell_.onMobile() <= 0) {
    // The empty second pose leaves the level untouched; inside the walls it follows their tilt and
    // scale.
    turnTo(0, {{}, 30.0, {}, placeY, startScale_ * 0.9}, {});
  } else {
    turnTo(0, {{}, {}, {}, placeY - 40, {}}, {{}, {}, {}, placeY - 40, {}});
  }
}

void CubeTest::setUp() {
  if (shell_.high_performance) return;
  if (shell_.onMobile() <= 0) {
    turnTo(0, {{}, -20.0, {}, placeY + 200, startScale_ * 0.9}, {});
  } else {
    turnTo(0, {{}, {}, {}, placeY + 40, {}}, {{}, {}, {}, placeY + 40, {}});
  }
}

// Runs before the direction poses in makePos(), which may then replace the scale set here. From
// 1.7 the walls start at 1.615 and grow back.
void CubeTest::setZoom() {
  if (shell_.high_performance) return;
  if (shell_.onMobile() <= 0) {
    turnTo(0, {{}, {}, {}, {}, startScale_ * 0.95}, {});
  } else {
    turnTo(0, {{}, {}, placeX, placeY, startScale_ * 0.95}, {{}, {}, placeX, placeY, wereldStartScale_ * 0.95});
  }
}

// ---------------------------------------------------------------- pointer

void CubeTest::stageMouseDown(rt::Event&) {
  if (locked_) return;
  rt::Point p = stage() ? stage()->pointer() : rt::Point{};
  mouseDown = true;
  // Without a panel the edge counts as 800, so the inventory zone begins at x 750.
  double panelX = inventory_->panel() ? inventory_->panel()->x() : 800;
  auto shown = [this](const char* n) {
    rt::DisplayObject* a = child(n);
    return a && a->visible();
  };
  if (currentPos >= 5 && currentPos <= 9 && p.y > 400 && between(p.x, 100, 700)) {
    turnDown(1);
  } else {
    // Two small areas near the right corners start no turn and no inventory selection, but
    // clickItem() below still runs for them.
    bool dead = between(p.x, 670, 720) && (between(p.y, 0, 50) || between(p.y, 430, 480));
    if (!dead) {
      if (p.x > panelX - 50) {
        inventory_->selectInventory(false);
      } else if (p.y < 50 && std::abs(p.x - placeX) < 50 && shown("pijlU")) {
        turnUp(1);
      } else if (p.x > 650 && between(p.y, 140, 340) && currentPos < 100 && shown("pijlR")) {
        turnRight(1);
      } else if (p.x < 50 && between(p.y, 140, 340) && currentPos < 100 && shown("pijlL")) {
        turnLeft(1);
      } else if (p.y > 440 && std::abs(p.x - placeX) < 50 && shown("pijlD")) {
        turnDown(1);
      }
    }
  }
  if (p.x < panelX - 50 && inventory_->slidOut()) inventory_->slideBackFromPress();
  clickItem(false);
}

void CubeTest::stageMouseUp(rt::Event&) {
  // Every release lets go, locked or not: a drag never stays stuck to the pointer.
  mouseDown = false;
  // Tested before the lock, because makeIntro() locks input for as long as the card shows; after
  // that test a click could not dismiss it. The release is used up by this and does nothing else.
  if (intro_ && intro_->alpha() >= 1) {
    killIntro();
    return;
  }
  if (locked_) return;
  rt::Point p = stage() ? stage()->pointer() : rt::Point{};
  if (p.x > 740 && p.y < 30) {
    shell_.openMenu(shell::menu::recipeBook, levelNum_, -1);
    return;
  }
  double panelX = inventory_->panel() ? inventory_->panel()->x() : 800;
  auto shown = [this](const char* n) {
    rt::DisplayObject* a = child(n);
    return a && a->visible();
  };
  // In views 5 to 9 the edges lead to different walls, and moveRoom() wraps the result. From 5 the
  // bottom gives 1, the top gives -1 and so 3, and the right gives 2. From 8 the right gives 5 and
  // so 1.
  bool vertical = currentPos >= 5 && currentPos <= 9;
  if (p.x > panelX - 50) {
    inventory_->selectInventory(true);
    turnBack(1);
  } else if (vertical && p.y > 400 && between(p.x, 100, 700)) {
    moveRoom(currentPos - 4, 2);
  } else if (vertical && p.y < 50 && between(p.x, 100, 700)) {
    moveRoom(currentPos - 6, 2);
  } else if (vertical && between(p.x, 650, 700)) {
    moveRoom(currentPos - 3, 2);
  } else if (p.x > 650 && between(p.y, 140, 340) && currentPos < 100 && shown("pijlR")) {
    moveRoom(currentPos + 1, 1);
  } else if (p.x < 50 && between(p.y, 140, 340) && currentPos < 100 && shown("pijlL")) {
    moveRoom(currentPos - 1, 3);
  } else if (p.y > 440 && std::abs(p.x - placeX) < 50 && shown("pijlD")) {
    // moveRoom() works out the real target: from 24 it receives 23 and goes to the parent, 4; from
    // 101 it goes to 24.
    moveRoom(currentPos - 1, 5);
  } else {
    turnBack(1);
    // A release completes a click only if an earlier press hit an object, and not when it ends in
    // one of the zones above.
    if (pressed_) clickItem(true);
  }
  if (pressed_) {
    bumpOut(pressed_);
    pressed_ = nullptr;
  }
  createParticle("2");
}

// ---------------------------------------------------------------- scene objects

void CubeTest::fillItemArray() {
  itemArray.assign(kObjectSlots, nullptr);
  if (!level_) return;
  auto kids = level_->children();  // removal below changes the list
  for (const auto& kid : kids) {
    const int num = objectNumber(kid->name());
    if (num < 0) {
      kid->setCacheAsBitmap(true);  // the view's own art and shades: still, so composited
      continue;
    }
    auto* object = dynamic_cast<rt::Clip*>(kid.get());
    // Numbers past the last slot are left out, as itemArray has no place for them.
    if (!object || num >= kObjectSlots) continue;
    itemArray[static_cast<size_t>(num)] = object;
    ObjectData& d = data(object);
    d.num = num;
    d.startScale = object->scaleX();
    // Numbers above 50 can be picked up in any view, those from 21 to 50 only in positions above
    // 4: 30 can be taken at 12 but not at 3.
    d.getThis = (num > 20 && currentPos > 4) || num > 50;
    object->stop();
    object->setCacheAsBitmap(true);  // still between clicks: composited, not refilled
    object->setPosition(std::round(object->x()), std::round(object->y()));
    d.startX = object->x();
    d.startY = object->y();
    ensureRow(*objectFrames_, currentPos, num);
    double& stored = (*objectFrames_)[static_cast<size_t>(currentPos)][static_cast<size_t>(num)];
    // The sign carries the state: negative means gone, a positive value holds the frame to show,
    // and 0 means not seen before and becomes 1.
    if (stored < 0) {
      destroyItem(object);
    } else if (stored > 0) {
      object->gotoAndStop(shell::storedFrame(stored));
    } else {
      stored = 1;
    }
  }
}

void CubeTest::destroyItem(rt::Clip* object) {
  int num = data(object).num;
  if (num >= 0 && num < kObjectSlots) {
    itemArray[static_cast<size_t>(num)] = nullptr;
    ensureRow(*objectFrames_, currentPos, num);
    double& stored = (*objectFrames_)[static_cast<size_t>(currentPos)][static_cast<size_t>(num)];
    // Values of -2 and below are kept, so a negative frame written by setFrame() survives the end
    // of its fade; anything higher becomes -1.
    if (stored > -2) stored = -1;
  }
  if (object == pressed_) pressed_ = nullptr;
  if (object->parent()) object->parent()->removeChild(object);
}

// A negative position means the current view, and the visible clip changes along with the table;
// otherwise only the table is written and the change shows when that view is built. A negative
// frame fades the clip out and then destroys it.
void CubeTest::setFrame(rt::Clip* object, int frame, int position) {
  if (!object) return;
  if (position < 0) {
    if (frame >= 0) {
      // The alpha test keeps a second call during the fade from starting another one.
      object->gotoAndStop(frame);
    } else if (object->alpha() >= 1) {
      // `keep` holds the clip until the tween ends; the parent test then skips a clip that
      // something else has already detached.
      auto keep = object->self<rt::Clip>();
      tween(object, 0.6, {{"alpha", 0}}, {.onComplete = [this, keep] {
              if (keep->parent()) destroyItem(keep.get());
            }});
    }
  }
  int at = position < 0 ? currentPos : position;
  int num = data(object).num;
  if (num >= 0) {
    ensureRow(*objectFrames_, at, num);
    (*objectFrames_)[static_cast<size_t>(at)][static_cast<size_t>(num)] = frame;
  }
  saveGame();
}

// Works by number instead of clip and, unlike setFrame(), does not save. With a negative position
// only the current view changes and secondPosition is ignored; otherwise both positions are
// written, skipping a negative one.
void CubeTest::setOtherFrame(int object, int frame, int position, int secondPosition) {
  if (object < 0) return;
  if (position < 0) {
    if (object < kObjectSlots && itemArray[static_cast<size_t>(object)])
      itemArray[static_cast<size_t>(object)]->gotoAndStop(frame);
    ensureRow(*objectFrames_, currentPos, object);
    (*objectFrames_)[static_cast<size_t>(currentPos)][static_cast<size_t>(object)] = frame;
    return;
  }
  for (int at : {position, secondPosition}) {
    if (at < 0) continue;
    ensureRow(*objectFrames_, at, object);
    (*objectFrames_)[static_cast<size_t>(at)][static_cast<size_t>(object)] = frame;
  }
}

// The frame is not stored, so a rebuilt view shows the frame from the table instead.
void CubeTest::playItem(int object, int frame) {
  if (object >= 0 && object < kObjectSlots && itemArray[static_cast<size_t>(object)])
    itemArray[static_cast<size_t>(object)]->gotoAndPlay(frame);
}

void CubeTest::clickItem(bool released) {
  rt::Point p = stage() ? stage()->pointer() : rt::Point{};
  auto test = [&](int from, int to) -> int {
    for (int n = from; n <= to; ++n) {
      rt::Clip* o = itemArray[static_cast<size_t>(n)];
      // A scene object that takes no pointer input (a shade over the view) lets clicks through.
      if (o && o->mouseEnabled() && o->hitTestPoint(p)) return n;
    }
    return -1;
  };
  // Must come before the first call of `test`, which indexes the array without checking its size.
  if (itemArray.size() < kObjectSlots) return;
  // Numbers from 10 up win over 0 to 9, and within each range the lowest number wins: where 5, 40
  // and 60 overlap, 40 gets the click.
  int hit = test(10, kObjectSlots - 1);
  if (hit < 0) hit = test(0, 9);
  if (hit >= 0) hitItem(hit, itemArray[static_cast<size_t>(hit)], released);
}

// The level sees the press and the release of an ordinary object, but only the press of one that
// can be picked up: its release goes to getItem(). The level's whatClick() chooses the kind of
// bump.
void CubeTest::hitItem(int num, rt::Clip* object, bool released) {
  if (blackLayer_->alpha() > 0.5 || !level_) return;
  ObjectData& d = data(object);
  if (!released && !d.getThis) makeBump(object, level_->whatClick(currentPos, object));
  if (released && d.getThis) {
    getItem(object);
    return;
  }
  if ((!released && d.getThis) || (released && !d.getThis)) bumpOut(object);
  if (!released) {
    if (pressed_ && pressed_ != object) bumpOut(pressed_);
    pressed_ = object;
  }
  int selected = inventory_->selectedNum();
  level_->hitItem(currentPos, object, released, selected);
}

void CubeTest::getItem(rt::Clip* object) {
  shell::Sounds::playSound("pop", 0.3);
  // The number is read now, because the object's data may be cleared before the tween ends.
  int item = data(object).num;
  auto keep = object->self<rt::Clip>();
  // Otherwise stageMouseUp() would start a scale tween on an object that is leaving.
  if (object == pressed_) pressed_ = nullptr;
  tween(object, 0.3, {{"y", object->y() - 30}}, {.ease = rt::Ease::BackOut, .onComplete = [this, keep, item] {
          if (keep->parent()) destroyItem(keep.get());
          // Outside the parent test on purpose of order: the item is still granted when the clip
          // was detached in the meantime.
          setInventory(item, true);
        }});
}

void CubeTest::makeBump(rt::DisplayObject* clip, int mode) {
  if (!clip || mode < 0) return;
  ObjectData& d = data(clip);
  // Tall clips get a smaller change. From scale 1, mode 0 squashes a small clip to 1.05 by 0.85,
  // and one taller than 200 to 1.02 by 0.94.
  double s = clip->boundsIn(clip->parent()).h > 200 ? 0.2 : 0.5;
  // The resting scale is taken once, so a bump that starts during another still measures from rest
  // and the clip doesn't grow with repeated clicks.
  if (!d.startScale) d.startScale = clip->scaleX();
  double base = *d.startScale;
  double duration = 0.2;
  rt::PropList props;
  switch (mode) {
    case 0:
      props = {{"scaleX", base + 0.1 * s}, {"scaleY", base - 0.3 * s}};
      break;
    case 3:
      props = {{"scaleX", base + 0.1 * s}};
      break;
    case 4:
      props = {{"scaleY", base + 0.1 * s}};
      break;
    case 5:
      duration += rt::random() * 0.1;
      props = {{"scaleX", base + 0.1 * s}, {"scaleY", base - 0.3 * s}};
      break;
    default:
      return;
  }
  d.bumping = true;
  auto keep = clip->self<rt::DisplayObject>();
  tween(clip, duration, props, {.delay = 0.1, .overwrite = false, .onComplete = [this, keep] {
          bumpOut(keep.get(), true);
        }});
}

void CubeTest::bumpOut(rt::DisplayObject* clip, bool finished) {
  if (!clip) return;
  ObjectData& d = data(clip);
  if (d.num >= 0 && level_) {
    // An object for which whatClick() is negative gets no bump, so there is nothing to undo.
    if (auto* asClip = dynamic_cast<rt::Clip*>(clip); asClip && level_->whatClick(currentPos, asClip) < 0) return;
  }
  if (finished) d.bumping = false;
  // The clip settles only when the bump has finished and the button is up. On a quick click the
  // release comes while `bumping` is set and returns; the end of the bump, 0.3 seconds after the
  // press, settles it. On a long press that end returns and the release settles it. A clip that is
  // no longer pressed settles at its end even with the button down.
  bool finishedElsewhere = finished && clip != pressed_;
  if (!finishedElsewhere && (mouseDown || d.bumping)) return;
  double base = d.startScale.value_or(clip->scaleX());
  tween(clip, 0.5, {{"scaleX", base}, {"scaleY", base}}, {.ease = rt::Ease::BackOut, .overwrite = false});
}

void CubeTest::setTurning(rt::Clip* object, int k, std::string childName) {
  if (object && k >= 1 && k <= 3) data(object).turning[k - 1] = std::move(childName);
}

void CubeTest::setTurningFactors(rt::DisplayObject* o, std::optional<double> x, std::optional<double> y) {
  if (!o) return;
  ObjectData& d = data(o);
  d.turningX = x;
  d.turningY = y;
}

void CubeTest::parallax() {
  // Slots up to 19 are read below, so a shorter array must stop here.
  if (!walls_ || itemArray.size() < 20) return;
  bool desktop = shell_.onMobile() <= 0;
  double tiltX = walls_->rotationX(), tiltY = walls_->rotationY();
  double dx = walls_->x() - placeX, dy = walls_->y() - placeY;
  auto shift = [&](rt::DisplayObject& o, ObjectData& d, double desktopFactor, double mobileFactor) {
    if (!d.turningStart) d.turningStart = rt::Point{o.x(), o.y()};
    if (desktop) {
      // The offset follows the walls' tilt: a tilt of -5 with factor 2 puts a child 10 above its
      // start. On mobile it runs against the walls' shift instead: -20 with factor 0.5 moves a
      // whole object by +10, a child by +2.
      if (tiltX != 0 && d.turningY) o.setY(d.turningStart->y + tiltX * *d.turningY * desktopFactor);
      if (tiltY != 0 && d.turningX) o.setX(d.turningStart->x + tiltY * *d.turningX * desktopFactor);
    } else {
      if (dy != 0 && d.turningY) o.setY(d.turningStart->y + dy * *d.turningY * mobileFactor);
      if (dx != 0 && d.turningX) o.setX(d.turningStart->x + dx * *d.turningX * mobileFactor);
    }
  };
  for (int n = 1; n <= 19; ++n) {
    rt::Clip* object = itemArray[static_cast<size_t>(n)];
    if (!object) continue;
    ObjectData& d = data(object);
    for (const std::string& name : d.turning) {
      if (name.empty()) continue;
      if (rt::DisplayObject* c = object->child(name)) shift(*c, data(c), 1, -0.2);
    }
    if (d.turningX || d.turningY) shift(*object, d, 2, -1);
  }
}

// ---------------------------------------------------------------- services

void CubeTest::saveWorldInfo(int index, double value, int position) {
  int at = position < 0 ? currentPos : position;
  if (index < 0) return;
  ensureRow(*levelInfo_, at, index);
  (*levelInfo_)[static_cast<size_t>(at)][static_cast<size_t>(index)] = value;
}

void CubeTest::makeTxt(const std::string& text) { shell_.openTalking(text, 3); }

void CubeTest::createParticle(const std::string& kind, double x, double y, bool, const std::string& action) {
  // The namespace is needed: inside the class the bare name would find this method itself.
  engine::createParticle(*this, kind, x, y, action);
}

void CubeTest::saveGame() {
  shell_.saveGame(levelNum_, objectFrames_.get(), levelInfo_.get(), &inventory_->inventNumArray(), currentPos);
}

void CubeTest::update() {
  inventory_->updateHover();
  // A release that reached something else (the speech bar, or nothing at all
  // beyond the stage's edge) still lets go.
  if (mouseDown && stage() && !stage()->pointerIsDown()) mouseDown = false;
  if (level_) {
    // The dragged thing follows the pointer first, so the level's update sees its new place.
    level_->dragThing.follow();
    level_->update();
  }
  // Comes after the level's update, so where both write a clip's x or y, the parallax value
  // stands.
  parallax();
  // With the key up this is all it costs: one look at the keyboard.
  if (stage() && stage()->keyIsDown(rt::Key::Space) && !shell_.runningMenu()) {
    hotspots_.show(clickables());
  } else if (hotspots_.shown()) {
    hotspots_.hide();
  }
}

std::vector<rt::DisplayObject*> CubeTest::clickables() {
  std::vector<rt::DisplayObject*> found;
  if (!level_) return found;
  const int item = inventory_->selectedNum();
  for (rt::Clip* o : itemArray) {
    if (!o || !o->mouseEnabled() || !showing(*o)) continue;
    // What the engine lifts into the inventory by itself, and what the room routes.
    if (data(o).getThis || level_->answersClick(currentPos, o, item)) found.push_back(o);
  }
  // The side arrows of a chain of views lead nowhere.
  const bool sideways = currentPos < 100;
  for (auto [name, leads] : {std::pair{"pijlL", sideways}, {"pijlR", sideways}, {"pijlU", true}, {"pijlD", true}}) {
    rt::DisplayObject* arrow = child(name);
    if (arrow && leads && showing(*arrow)) found.push_back(arrow);
  }
  return found;
}

void CubeTest::remove() {
  if (level_) level_->remove();
  Screen::remove();
}

// ---------------------------------------------------------------- intro card and lock

void CubeTest::makeIntro() {
  intro_ = rt::library().makeClip("introMC");
  if (!intro_) return;
  intro_->setName("introMC");
  addChild(intro_);
  introKilled_ = false;
  intro_->gotoAndStop(levelNum_);
  auto card = intro_;
  tween(card.get(), 1, {{"alpha", 0}}, {.delay = kIntroShown, .onComplete = [this, card] {
          // The card is compared because intro_ may already be empty when the tween ends.
          if (intro_ == card) removeIntro();
        }});
  // Three seconds of showing and one of fading make up the four seconds of the lock.
  setOverLay(2, kIntroLockMs);
}

void CubeTest::killIntro() {
  if (!intro_ || introKilled_) return;
  // Input is freed at the start of the fade, so the player need not wait for the card to vanish.
  unlock();
  introKilled_ = true;
  auto card = intro_;
  tween(card.get(), 1, {{"alpha", 0}}, {.onComplete = [this, card] {
          if (intro_ == card) removeIntro();
        }});
}

void CubeTest::removeIntro() {
  if (!intro_) return;
  rt::tweens().killTweensOf(intro_.get());
  removeChild(intro_.get());
  intro_.reset();
  unlock();
}

void CubeTest::startLock(double ms) {
  // An older timer must go first, or it would end the new lock early: with one second left on it,
  // a new lock of two seconds would last only one.
  if (lockTimer_) rt::timers().cancel(lockTimer_);
  locked_ = true;
  lockTimer_ = timer(ms / 1000, [this] {
    // Cleared so that a later call doesn't cancel a timer that has already run.
    lockTimer_ = 0;
    locked_ = false;
  });
}

// The first argument is ignored; only the lock remains of the call.
void CubeTest::setOverLay(int, double ms) { startLock(ms); }

void CubeTest::unlock() {
  if (lockTimer_) rt::timers().cancel(lockTimer_);
  lockTimer_ = 0;
  locked_ = false;
}

// ---------------------------------------------------------------- plugging in

void registerEngine() {
  shell::Main::registerScreen(shell::screen::level, [](shell::Main& m, int level, int) -> std::shared_ptr<shell::Screen> {
    // A level outside the tables gives no screen, and the test must precede the indexing below.
    if (level < 0 || level >= shell::kLevels) return nullptr;
    shell::Tables& t = m.tables();
    // The table rows are passed as shared pointers, so frames changed during play land in the
    // shell's own tables. The screen must be made by make_shared, since particles take a weak
    // pointer to it.
    return std::make_shared<CubeTest>(level, (*t.levels)[static_cast<size_t>(level)],
                                      (*t.extra)[static_cast<size_t>(level)],
                                      (*t.invent)[static_cast<size_t>(level)], m);
  });
}

}  // namespace engine
