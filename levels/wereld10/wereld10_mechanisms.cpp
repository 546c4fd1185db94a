// The mechanisms that make the drink's ingredients: the bell jar and gas lamp,
// the mill, the lab, the bottle cabinet, the two windows, the moth case and
// the scale.
#include <algorithm>
#include <string>

#include "engine/cube_test.h"
#include "levels/wereld10/wereld10.h"
#include "runtime/runtime.h"

namespace {

// Bottle capacities in decilitres, bottle 1 to 3.
constexpr std::array<double, 3> kCapacity{10, 5, 6};
// Weights g1 to g5 as the scale counts them.
constexpr std::array<double, 5> kWeights{-1, -4, 3, 5, 1};
// The moths to click, oldest first, that wake the first moth.
const std::deque<int> kMothCode{1, 2, 3, 3, 1, 1};

rt::Clip* clipIn(const rt::Container* parent, const std::string& name) {
  return parent ? parent->childAs<rt::Clip>(name) : nullptr;
}
rt::DisplayObject* childIn(const rt::Container* parent, const std::string& name) {
  return parent ? parent->child(name) : nullptr;
}
int frameOf(const rt::Clip* c) { return c ? c->currentFrame() : 0; }

// A child that a frame change may take away, held for a later call.
std::weak_ptr<rt::Clip> keep(rt::Clip* c) { return c ? c->self<rt::Clip>() : std::weak_ptr<rt::Clip>{}; }

}  // namespace

// ---------------------------------------------------------------- bell jar and gas lamp

void wereld10::makeStolp(rt::Clip* jar) {
  if (rt::DisplayObject* bell = jar->child("stolp")) startY(bell);
  rt::Clip* pot = clipIn(jar, "pot");
  if (rt::DisplayObject* water = childIn(pot, "water")) water->setVisible(info(11, 1) > 0);
  if (rt::DisplayObject* seed = childIn(pot, "zaadje")) seed->setVisible(info(11, 2) > 0);
  rt::Clip* plant = clipIn(jar, "plant");
  if (!plant) return;
  const double growth = info(11, 3);
  if (growth == 1) plant->gotoAndStop(50);
  if (growth >= 2) plant->gotoAndStop(plant->totalFrames());
  if (growth >= 3)
    if (rt::DisplayObject* seeds = plant->child("zaadjes")) seeds->setVisible(false);
}

void wereld10::clickStolp(rt::Clip* jar, int item) {
  rt::DisplayObject* bell = jar->child("stolp");
  rt::Clip* pot = clipIn(jar, "pot");
  rt::DisplayObject* water = childIn(pot, "water");
  rt::DisplayObject* seed = childIn(pot, "zaadje");
  rt::Clip* plant = clipIn(jar, "plant");
  rt::DisplayObject* seeds = childIn(plant, "zaadjes");
  const bool lifted = bell && bell->y() != startY(bell);

  if (item == 53 && lifted && water && !water->visible() && clickedOn(pot)) {
    setInfo(11, 1, 1);
    water->setVisible(true);
    water->setAlpha(0);
    tween(water, 1, {{"alpha", 1}});
    play("pour");
    return;
  }
  if (item == 1 && lifted && seed && !seed->visible() && clickedOn(pot)) {
    thisWorld->useItem();
    setInfo(11, 2, 1);
    drop(seed, rt::Ease::BackIn);
    return;
  }
  rt::Clip* lamp = thisWorld->itemArray.size() > 12 ? thisWorld->itemArray[12] : nullptr;
  if (!lifted && water && water->visible() && seed && seed->visible() && frameOf(lamp) >= 2 && plant) {
    if (plant->currentFrame() == 1) {
      setInfo(11, 3, 1);
      playTo(plant, 50);
      play("rustle2");
      return;
    }
    if (plant->currentFrame() == 50) {
      setInfo(11, 3, 2);
      playTo(plant);
      play("rustle");
      return;
    }
    if (plant->currentFrame() == plant->totalFrames() && seeds && seeds->visible()) {
      setInfo(11, 3, 3);
      seeds->setVisible(false);
      thisWorld->setInventory(7, true);
      return;
    }
  }
  if (bell && clickedOn(bell)) {
    if (!lifted) {
      tween(bell, 1, {{"y", startY(bell) - 100}}, {.ease = rt::Ease::BackOut});
    } else {
      tween(bell, 1, {{"y", startY(bell)}}, {.ease = rt::Ease::BounceOut});
    }
  }
}

void wereld10::clickGaslamp(rt::Clip* lamp, int item) {
  if (item != 8 || lamp->currentFrame() != 1) return;
  setCopied(lamp, 2, 12, 1);
  play("matches");
}

// ---------------------------------------------------------------- mill

void wereld10::makeMolen(rt::Clip* mill) {
  rt::Clip* glass = clipIn(mill, "bakje");
  if (!glass) return;
  const double slot = info(33, 0);
  glass->setVisible(slot != 1);
  if (slot == 2)
    if (rt::DisplayObject* mask = glass->child("masker")) mask->setY(30);
}

void wereld10::clickMolen(rt::Clip* mill, int item) {
  rt::Clip* glass = clipIn(mill, "bakje");
  const double slot = info(33, 0);
  auto glassTo = [&](double value, const char* sound) {
    setInfo(33, 0, value);
    makeMolen(mill);
    play(sound);
  };
  if (slot == 0 && clickedOn(glass)) {
    thisWorld->setInventory(5, true);
    glassTo(1, "tokWood1");
  } else if (slot == 2 && clickedOn(glass)) {
    thisWorld->setInventory(6, true);
    glassTo(1, "tokWood2");
  } else if (item == 5 && slot == 1) {
    thisWorld->useItem();
    glassTo(0, "tokWood3");
  } else if (item == 6 && slot == 1) {
    thisWorld->useItem();
    glassTo(2, "tokWood1");
  } else if (mill->currentFrame() == 1 && item == 7) {
    thisWorld->setFrame(mill, 3);
    thisWorld->useItem();
    drop(mill->child("zaadjes"), rt::Ease::BackIn);
  } else {
    play("rattle");
    if (rt::DisplayObject* crank = mill->child("hendel")) {
      crank->setRotation(0);
      tween(crank, 0.7, {{"rotation", 360}}, {.ease = rt::Ease::Linear});
    }
    // Only seeds in the hopper over an empty glass make powder.
    if (mill->currentFrame() == 3 && slot == 0) {
      setInfo(33, 0, 2);
      if (rt::DisplayObject* mask = childIn(glass, "masker")) tween(mask, 3, {{"y", 30}});
      playTo(glass);
      thisWorld->setFrame(mill, 4);
    }
  }
}

// ---------------------------------------------------------------- lab

void wereld10::makeLab(rt::Clip* lab) {
  if (rt::Clip* dish = clipIn(lab, "zaad")) dish->gotoAndStop(shell::storedFrame(info(32, 1)));
  if (rt::Clip* flask = clipIn(lab, "vocht")) flask->gotoAndStop(shell::storedFrame(info(32, 2)));
}

void wereld10::clickLab(rt::Clip* lab, int item) {
  if (item == 8 && lab->currentFrame() == 1) {
    thisWorld->setFrame(lab, 2);
    play("matches");
  }
  if (item == 6 && clickedOn(lab->child("zaad"))) {
    setInfo(32, 1, 2);
    thisWorld->useItem();
    thisWorld->setInventory(5, true);
    makeLab(lab);
    play("woosh");
  } else if (item == 10 && clickedOn(lab->child("vocht"))) {
    setInfo(32, 2, 2);
    thisWorld->useItem();
    makeLab(lab);
    play("pour");
  }
  const bool lit = lab->currentFrame() >= 2;
  if (info(32, 2) == 2 && lit) thisWorld->setFrame(lab, 3);
  rt::Clip* flask = clipIn(lab, "vocht");
  if (info(32, 1) == 2 && info(32, 2) == 2 && lit) {
    setInfo(32, 2, 3);
    if (flask) flask->gotoAndStop(3);
    if (rt::DisplayObject* bubbles = childIn(flask, "gif")) {
      bubbles->setAlpha(0);
      tween(bubbles, 4, {{"alpha", 1}});
      play("waterBubbles");
    }
  } else if (info(32, 1) == 2 && info(32, 2) == 3 && lit) {
    setInfo(32, 2, 4);
    if (flask) flask->gotoAndStop(4);
    thisWorld->setInventory(9, true);
    thisWorld->setFrame(lab, 2);
  }
  thisWorld->setOtherFrame(4, lab->currentFrame(), 2);
}

// ---------------------------------------------------------------- bottle cabinet

void wereld10::makeFlessen(rt::Clip* cabinet) {
  if (cabinet->currentFrame() >= 6) return;
  setBottles(bottles());
  for (int k = 1; k <= 3; ++k)
    if (rt::DisplayObject* bottle = cabinet->child("fles" + std::to_string(k))) startY(bottle);
  fillBottles(cabinet, 0);
}

void wereld10::fillBottles(rt::Clip* cabinet, double seconds) {
  const auto contents = bottles();
  for (int k = 1; k <= 3; ++k) {
    rt::DisplayObject* mask = childIn(clipIn(cabinet, "fles" + std::to_string(k)), "maskVlak");
    if (!mask) continue;
    double level = contents[static_cast<size_t>(k - 1)] / kCapacity[static_cast<size_t>(k - 1)];
    if (seconds > 0) {
      tween(mask, seconds, {{"scaleY", level}});
    } else {
      mask->setScaleY(level);
    }
  }
}

void wereld10::clickFlessen(rt::Clip* cabinet, int item) {
  const int frame = cabinet->currentFrame();
  auto open = [&](int to) { setCopied(cabinet, to, 8, 2); };
  if (frame == 1 && item == 56) {
    thisWorld->useItem();
    open(2);
    play("unlockDoor");
  } else if (frame == 1) {
    play("lockedDoor");
    thisWorld->makeTxt("locked");
  } else if (frame == 2) {
    open(3);
  } else if (frame == 5) {
    open(6);
    thisWorld->setInventory(10, true);
    if (rt::DisplayObject* first = cabinet->child("fles1")) first->setVisible(false);
  } else if (frame == 3 && item == 53) {
    play("pour");
    thisWorld->setFrame(cabinet, 4);
    setBottles({5, 0, 6});
    fillBottles(cabinet, 1);
  } else if (frame == 4) {
    for (int k = 1; k <= 3; ++k) {
      if (!clickedOn(cabinet->child("fles" + std::to_string(k)))) continue;
      if (usingBottle == k) {
        usingBottle = 0;
      } else if (usingBottle == 0) {
        usingBottle = k;
      } else {
        gieten(cabinet, usingBottle, k);
        usingBottle = 0;
      }
    }
    poseBottles(cabinet);
    fillBottles(cabinet, 1);
  }
}

void wereld10::poseBottles(rt::Clip* cabinet) {
  for (int k = 1; k <= 3; ++k) {
    rt::DisplayObject* bottle = cabinet->child("fles" + std::to_string(k));
    if (!bottle) continue;
    if (usingBottle == k) {
      rt::PropList lift{{"y", startY(bottle) - 30}};
      if (k != 2) lift.emplace_back("rotation", k == 1 ? 10 : -10);
      tween(bottle, 1, lift, {.ease = rt::Ease::BackOut});
    } else {
      tween(bottle, 0.5, {{"y", startY(bottle)}, {"rotation", 0}}, {.ease = rt::Ease::BounceOut});
    }
  }
}

void wereld10::gieten(rt::Clip* cabinet, int from, int to) {
  auto contents = bottles();
  double& s = contents[static_cast<size_t>(from - 1)];
  double& t = contents[static_cast<size_t>(to - 1)];
  const double capacity = kCapacity[static_cast<size_t>(to - 1)];
  if (s >= 1 && t < capacity) {
    // Each bottle has two pours, one toward either neighbour.
    const bool first = (from == 1 && to == 3) || (from == 2 && to == 1) || (from == 3 && to == 1);
    if (rt::Clip* pour = clipIn(clipIn(cabinet, "fles" + std::to_string(from)), first ? "schenk1" : "schenk2"))
      pour->gotoAndPlay(2);
    play("pour");
  }
  t += s;
  s = 0;
  if (t > capacity) {
    s = t - capacity;
    t = capacity;
  }
  setBottles(contents);
  if (contents[0] == 8) thisWorld->setFrame(cabinet, 5);
}

// ---------------------------------------------------------------- bucket window

void wereld10::makeRaam(rt::Clip* window) {
  rt::Clip* rope = clipIn(window, "touw");
  rt::Clip* bucket = clipIn(window, "emmer");
  if (rope) startY(rope);
  if (bucket) startY(bucket);
  if (info(44, 2) >= 1) {
    if (rope) rope->gotoAndStop(shell::storedFrame(info(44, 2)));
    if (bucket) bucket->gotoAndStop(shell::storedFrame(info(44, 2)));
  }
  if (info(44, 1) >= 1) {
    if (rope) rope->setY(startY(rope) - 200);
    if (bucket) bucket->setY(startY(bucket) + 200);
  }
}

void wereld10::clickRaam(rt::Clip* window, int item) {
  rt::Clip* pulley = clipIn(window, "rol");
  rt::Clip* rope = clipIn(window, "touw");
  rt::Clip* bucket = clipIn(window, "emmer");
  if (frameOf(pulley) >= 2) return;
  const int frame = window->currentFrame();
  if (frame == 1 || frame == 2) {
    setCopied(window, frame + 1, 4, 4);
    play(frame == 1 ? "tokWood1" : "tokWood2");
    return;
  }
  if (!bucket || !rope) return;
  const bool up = bucket->y() == startY(bucket);
  if (item == 52 && up) {
    thisWorld->useItem();
    bucket->gotoAndStop(2);
    setInfo(44, 2, 2);
    return;
  }
  if (bucket->currentFrame() >= 3 && up) {
    thisWorld->setInventory(53, true);
    bucket->gotoAndStop(1);
    setInfo(44, 2, 0);
    return;
  }
  if (up) {
    tween(bucket, 2, {{"y", startY(bucket) + 200}});
    tween(rope, 2, {{"y", startY(rope) - 200}});
    play("rattle");
    setInfo(44, 1, 1);
  } else if (rope->y() != startY(rope)) {
    tween(bucket, 2, {{"y", startY(bucket)}});
    tween(rope, 2, {{"y", startY(rope)}});
    play("rattle");
    setInfo(44, 1, 0);
    if (bucket->currentFrame() == 2) {
      bucket->gotoAndStop(3);
      setInfo(44, 2, 3);
    }
  } else {
    return;
  }
  if (pulley) {
    pulley->gotoAndStop(2);
    later(2, [w = keep(pulley)] {
      if (auto p = w.lock()) p->gotoAndStop(1);
    });
  }
}

// ---------------------------------------------------------------- butterfly window

void wereld10::makeRaam2(rt::Clip* window) {
  // Every build of the window, close up or from the wall, is the next visit.
  const double phase = info(54, 0);
  setInfo(54, 0, phase == 0 ? 1 : phase == 1 ? 2 : 0);
  rt::Clip* moth = clipIn(window, "mot");
  if (!moth || window->currentFrame() >= 4) return;
  const double x = moth->x(), y = moth->y();
  if (info(54, 0) == 1) {
    moth->setPosition(x + 200 + rt::random() * 200, y - 300);
    moth->gotoAndStop(2);
    tween(moth, 10, {{"x", x}, {"y", y}});
    later(9, [w = keep(moth)] {
      if (auto m = w.lock()) m->gotoAndStop(1);
    });
  } else if (info(54, 0) == 0) {
    moth->gotoAndStop(2);
    tween(moth, 10, {{"x", x - rt::random() * 200}, {"y", y - 300}});
  }
}

void wereld10::clickRaam2(rt::Clip* window, int item) {
  const int frame = window->currentFrame();
  if (frame == 1 || frame == 2) {
    setCopied(window, frame + 1, 5, 4);
    play(frame == 1 ? "tokWood1" : "tokWood2");
  } else if (frame == 3) {
    rt::Clip* moth = clipIn(window, "mot");
    if (!clickedOn(moth) || moth->currentFrame() != 1) return;
    if (item == 5) {
      setCopied(window, 4, 5, 4);
      thisWorld->useItem();
    } else {
      moth->gotoAndStop(2);
      tween(moth, 10, {{"rotation", -180}, {"y", moth->y() - 300}, {"x", moth->x() + rt::random() * 200}});
    }
  } else if (frame == 4) {
    thisWorld->setInventory(5, true);
    thisWorld->setInventory(2, true);
    setCopied(window, 5, 5, 4);
  }
}

// ---------------------------------------------------------------- moth case

void wereld10::clickMotten(rt::Clip* mothCase, int item) {
  const int frame = mothCase->currentFrame();
  rt::Clip* first = clipIn(mothCase, "mot1");
  if (frame == 1 && item == 2) {
    thisWorld->useItem();
    thisWorld->setFrame(mothCase, 2);
    play("slime");
  } else if (frame == 2 && clickedOn(first) && first->currentFrame() >= first->totalFrames() - 2) {
    thisWorld->setFrame(mothCase, 4);
    thisWorld->setInventory(1, true);
  } else {
    for (int k = 1; k <= 3; ++k) {
      if (!clickedOn(mothCase->child("mot" + std::to_string(k)))) continue;
      flutter(mothCase, k);
      break;
    }
  }
  thisWorld->setOtherFrame(9, mothCase->currentFrame(), 3);
}

void wereld10::flutter(rt::Clip* mothCase, int moth) {
  if (mothMoving) return;
  play("woosh2");
  mothMoving = true;
  mothClicks.push_back(moth);
  if (mothClicks.size() > 6) mothClicks.pop_front();
  rt::Clip* clicked = clipIn(mothCase, "mot" + std::to_string(moth));
  constexpr std::array<double, 4> kBeat{20, 10, -20, -10};
  for (int w = 1; w <= 4; ++w) rock(childIn(clicked, "vleugel" + std::to_string(w)), kBeat[static_cast<size_t>(w - 1)]);
  later(0.4, [this, mothCase] {
    mothMoving = false;
    if (mothClicks != kMothCode) return;
    playTo(clipIn(mothCase, "mot1"));
    play("slime");
  });
}

// ---------------------------------------------------------------- scale

double wereld10::balance() const {
  double sum = 0;
  for (int k = 1; k <= 5; ++k)
    if (info(12, k) >= 1) sum += kWeights[static_cast<size_t>(k - 1)];
  return sum;
}

void wereld10::showWeights(rt::Clip* scale, bool setAngles) {
  rt::Clip* beam = clipIn(scale, "balk");
  rt::Clip* pans[] = {clipIn(beam, "schaal1"), clipIn(beam, "schaal2")};
  for (int k = 1; k <= 5; ++k) {
    const bool onPan = info(12, k) >= 1;
    const std::string name = "g" + std::to_string(k);
    if (rt::DisplayObject* w = scale->child(name)) w->setVisible(!onPan);
    if (rt::DisplayObject* w = childIn(pans[k <= 2 ? 0 : 1], name)) w->setVisible(onPan);
  }
  if (!setAngles) return;
  if (beam) beam->setRotation(balance() * 3);
  for (rt::Clip* pan : pans)
    if (pan) pan->setRotation(-balance() * 3);
}

void wereld10::clickWeegschaal(rt::Clip* scale, int) {
  rt::Clip* beam = clipIn(scale, "balk");
  rt::Clip* pans[] = {clipIn(beam, "schaal1"), clipIn(beam, "schaal2")};
  auto hit = [this](rt::DisplayObject* w) { return w && w->visible() && clickedOn(w); };
  int moved = 0;
  for (int k = 1; k <= 5 && !moved; ++k) {
    if (!hit(scale->child("g" + std::to_string(k)))) continue;
    setInfo(12, k, 1);
    moved = k;
  }
  for (int k : {5, 1, 2, 3, 4}) {
    if (moved) break;
    if (!hit(childIn(pans[k <= 2 ? 0 : 1], "g" + std::to_string(k)))) continue;
    setInfo(12, k, 0);
    moved = k;
  }
  if (moved) {
    static constexpr const char* kSounds[] = {"tokWood2", "tokWood3", "tokWood1"};
    play(kSounds[rt::Runtime::current().random().below(3)]);
  }
  showWeights(scale, false);
  const double angle = balance() * 3;
  tween(beam, 2, {{"rotation", angle}}, {.ease = rt::Ease::BackOut});
  for (rt::Clip* pan : pans) tween(pan, 2, {{"rotation", -angle}}, {.ease = rt::Ease::BackOut});
}
