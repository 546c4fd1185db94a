// The mechanisms that make the drink's ingredients: the bell jar and gas lamp,
// the mill, the lab, the bottle cabinet, the two windows, the moth case and
// the scale.
#include <algorithm>
#include <string>

#include "engine/items.h"
#include "engine/room_engine.h"
#include "levels/wereld10/tables.h"
#include "levels/wereld10/wereld10.h"
#include "runtime/runtime.h"

using namespace deer;
using namespace engine::item;
using rt::childIn;
using rt::clipIn;
using rt::frameOf;

namespace {

// A child that a frame change may take away, held for a later call.
std::weak_ptr<rt::Clip> keep(rt::Clip* c) { return c ? c->self<rt::Clip>() : std::weak_ptr<rt::Clip>{}; }

}  // namespace

// ---------------------------------------------------------------- bell jar and gas lamp

void wereld10::makeStolp(rt::Clip* jar) {
  // clickStolp compares the bell with this noted height and reads the visibility of the water and
  // the seed as its state, so all three must be set here first.
  if (rt::DisplayObject* bell = jar->child("stolp")) view.noteRest(*bell);
  rt::Clip* pot = clipIn(jar, "pot");
  if (rt::DisplayObject* water = childIn(pot, "water")) water->setVisible(cell(kPotWater) > 0);
  if (rt::DisplayObject* seed = childIn(pot, "zaadje")) seed->setVisible(cell(kPotSeed) > 0);
  rt::Clip* plant = clipIn(jar, "plant");
  if (!plant) return;
  const double growth = cell(kPlantGrowth);
  // A stage is stored when its growth starts, so a plant left halfway shows its finished stage
  // here: 1 gives frame 50, 2 the last frame, 3 the last frame without seeds.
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
  // Anything but the exact resting height counts as lifted, so the bell has to land before the
  // plant can grow.
  const bool lifted = bell && bell->y() != view.restY(*bell);

  // useItem is not called, so pouring here doesn't use up the bucket, which the bottle cabinet
  // needs as well.
  if (item == bucketWithWater && lifted && water && !water->visible() && clickedOn(pot)) {
    setCell(kPotWater, 1);
    water->setVisible(true);
    water->setAlpha(0);
    tween(water, 1, {{"alpha", 1}});
    play("pour");
    return;
  }
  if (item == engine::item::seed && lifted && seed && !seed->visible() && clickedOn(pot)) {
    thisWorld->useItem();
    setCell(kPotSeed, 1);
    drop(seed, rt::Ease::BackIn);
    return;
  }
  rt::Clip* lamp = object(12);
  // Growing needs the bell down, water and seed in the pot and the lamp past frame 1. Three clicks
  // then take the plant to frame 50, to its last frame and to the harvest. A click while it is
  // between these frames falls to the bell.
  if (!lifted && water && water->visible() && seed && seed->visible() && frameOf(lamp) >= 2 && plant) {
    if (plant->currentFrame() == 1) {
      setCell(kPlantGrowth, 1);
      playTo(plant, 50);
      play("rustle2");
      return;
    }
    if (plant->currentFrame() == 50) {
      setCell(kPlantGrowth, 2);
      playTo(plant);
      play("rustle");
      return;
    }
    if (plant->currentFrame() == plant->totalFrames() && seeds && seeds->visible()) {
      setCell(kPlantGrowth, 3);
      seeds->setVisible(false);
      thisWorld->setInventory(poisonousSeeds, true);
      return;
    }
  }
  if (bell && clickedOn(bell)) {
    if (!lifted) {
      tween(bell, 1, {{"y", view.restY(*bell) - 100}}, {.ease = rt::Ease::BackOut});
    } else {
      tween(bell, 1, {{"y", view.restY(*bell)}}, {.ease = rt::Ease::BounceOut});
    }
  }
}

void wereld10::clickGaslamp(rt::Clip* lamp, int item) {
  if (item != matches || lamp->currentFrame() != 1) return;
  setCopied(lamp, 2);
  play("matches");
}

// ---------------------------------------------------------------- mill

void wereld10::makeMolen(rt::Clip* mill) {
  rt::Clip* glass = clipIn(mill, "bakje");
  if (!glass) return;
  // 0 is an empty glass under the mill, 1 no glass, 2 a glass with powder. The mask's 30 is where
  // the grinding tween in clickMolen ends.
  const double slot = cell(kMillGlass);
  glass->setVisible(slot != 1);
  if (slot == 2)
    if (rt::DisplayObject* mask = glass->child("masker")) mask->setY(30);
}

void wereld10::clickMolen(rt::Clip* mill, int item) {
  rt::Clip* glass = clipIn(mill, "bakje");
  const double slot = cell(kMillGlass);
  auto glassTo = [&](double value, const char* sound) {
    setCell(kMillGlass, value);
    makeMolen(mill);
    play(sound);
  };
  // A glass that is clicked is taken whatever the player holds, since these two tests come before
  // the item tests. The powder leaves together with its glass, so both empty the slot.
  if (slot == 0 && clickedOn(glass)) {
    thisWorld->setInventory(engine::item::glass, true);
    glassTo(1, "tokWood1");
  } else if (slot == 2 && clickedOn(glass)) {
    thisWorld->setInventory(poisonousPowder, true);
    glassTo(1, "tokWood2");
  } else if (item == engine::item::glass && slot == 1) {
    thisWorld->useItem();
    glassTo(0, "tokWood3");
  } else if (item == poisonousPowder && slot == 1) {
    thisWorld->useItem();
    glassTo(2, "tokWood1");
  } else if (mill->currentFrame() == 1 && item == poisonousSeeds) {
    // Frame 1 has an empty hopper, 3 has seeds in it, 4 follows the grinding. Neither 3 nor 4
    // accepts seeds, so they go in once.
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
      // The powder is stored before the mask has moved, so taking the glass within the 3 seconds
      // still gives powder. Frame 4 keeps a second turn from grinding again.
      setCell(kMillGlass, 2);
      if (rt::DisplayObject* mask = childIn(glass, "masker")) tween(mask, 3, {{"y", 30}});
      playTo(glass);
      thisWorld->setFrame(mill, 4);
    }
  }
}

// ---------------------------------------------------------------- lab

void wereld10::makeLab(rt::Clip* lab) {
  if (rt::Clip* dish = clipIn(lab, "zaad")) dish->gotoAndStop(std::max(1, wholeCell(kLabDish)));
  if (rt::Clip* flask = clipIn(lab, "vocht")) flask->gotoAndStop(std::max(1, wholeCell(kLabFlask)));
}

void wereld10::clickLab(rt::Clip* lab, int item) {
  // These steps follow one another in one click, so whichever of flame, powder and water comes
  // last starts the boiling at once. With powder and water in, lighting sets frame 2, then 3, and
  // the flask goes from 2 to 3. The next click makes the flask 4 and hands over the poison.
  if (item == matches && lab->currentFrame() == 1) {
    setCopied(lab, 2);
    play("matches");
  }
  if (item == poisonousPowder && clickedOn(lab->child("zaad"))) {
    setCell(kLabDish, 2);
    thisWorld->useItem();
    thisWorld->setInventory(engine::item::glass, true);
    makeLab(lab);
    play("woosh");
  } else if (item == water8dl && clickedOn(lab->child("vocht"))) {
    setCell(kLabFlask, 2);
    thisWorld->useItem();
    makeLab(lab);
    play("pour");
  }
  const bool lit = lab->currentFrame() >= 2;
  if (cell(kLabFlask) == 2 && lit) setCopied(lab, 3);
  rt::Clip* flask = clipIn(lab, "vocht");
  if (cell(kLabDish) == 2 && cell(kLabFlask) == 2 && lit) {
    setCell(kLabFlask, 3);
    if (flask) flask->gotoAndStop(3);
    if (rt::DisplayObject* bubbles = childIn(flask, "gif")) {
      bubbles->setAlpha(0);
      tween(bubbles, 4, {{"alpha", 1}});
      play("waterBubbles");
    }
  } else if (cell(kLabDish) == 2 && cell(kLabFlask) == 3 && lit) {
    // The else keeps this for a later click. As a separate test it would hold as soon as the flask
    // was set to 3, and the poison would come without any boiling.
    setCell(kLabFlask, 4);
    if (flask) flask->gotoAndStop(4);
    thisWorld->setInventory(poison, true);
    setCopied(lab, 2);
  }
  copyFrame(lab);
}

// ---------------------------------------------------------------- bottle cabinet

void wereld10::makeFlessen(rt::Clip* cabinet) {
  if (cabinet->currentFrame() >= 6) return;
  setBottles(bottles());
  for (int k = 1; k <= 3; ++k)
    if (rt::DisplayObject* bottle = cabinet->child("fles" + std::to_string(k))) view.noteRest(*bottle);
  fillBottles(cabinet, 0);
}

void wereld10::fillBottles(rt::Clip* cabinet, double seconds) {
  const auto contents = bottles();
  for (int k = 1; k <= 3; ++k) {
    rt::DisplayObject* mask = childIn(clipIn(cabinet, "fles" + std::to_string(k)), "maskVlak");
    if (!mask) continue;
    // The mask's height is the share of the bottle that is filled: 3 in a bottle of 6 would give
    // 0.5. With 0 seconds it is set directly, as when the cabinet is built.
    double level = contents[static_cast<size_t>(k - 1)] / kCapacity[static_cast<size_t>(k - 1)];
    if (seconds > 0) {
      tween(mask, seconds, {{"scaleY", level}});
    } else {
      mask->setScaleY(level);
    }
  }
}

void wereld10::clickFlessen(rt::Clip* cabinet, int item) {
  // The cabinet's frame is the progress: 1 locked, 2 unlocked, 3 ready for the bucket, 4 bottles
  // in play, 5 solved, 6 water taken. A click acts on the frame read here, so after the pour that
  // solves the puzzle it takes one more to get the water.
  const int frame = cabinet->currentFrame();
  auto open = [&](int to) { setCopied(cabinet, to); };
  if (frame == 1 && item == cabinetKey) {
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
    thisWorld->setInventory(water8dl, true);
    if (rt::DisplayObject* first = cabinet->child("fles1")) first->setVisible(false);
  } else if (frame == 3 && item == bucketWithWater) {
    play("pour");
    thisWorld->setFrame(cabinet, 4);
    setBottles({5, 0, 6});
    fillBottles(cabinet, 1);
  } else if (frame == 4) {
    for (int k = 1; k <= 3; ++k) {
      if (!clickedOn(cabinet->child("fles" + std::to_string(k)))) continue;
      // The first click picks a bottle up, a second on the same one puts it down, and one on
      // another bottle pours into that one and puts the first down.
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
      rt::PropList lift{{"y", view.restY(*bottle) - 30}};
      if (k != 2) lift.emplace_back("rotation", k == 1 ? 10 : -10);
      tween(bottle, 1, lift, {.ease = rt::Ease::BackOut});
    } else {
      tween(bottle, 0.5, {{"y", view.restY(*bottle)}, {"rotation", 0}}, {.ease = rt::Ease::BounceOut});
    }
  }
}

void wereld10::gieten(rt::Clip* cabinet, int from, int to) {
  auto contents = bottles();
  // These refer to a local copy, which setBottles stores at the end. The two bottles must differ,
  // as clickFlessen ensures: with one bottle both names would be the same number, and zeroing it
  // would lose the contents.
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
  // Everything is moved and the excess handed back, so nothing is lost. If 5 is poured onto 4 in a
  // bottle of 6, t becomes 9, s gets 3 back and t ends at 6. An empty source or a full target
  // comes out unchanged.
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
  if (rope) view.noteRest(*rope);
  if (bucket) view.noteRest(*bucket);
  if (wholeCell(kBucketFrame) >= 1) {
    if (rope) rope->gotoAndStop(wholeCell(kBucketFrame));
    if (bucket) bucket->gotoAndStop(wholeCell(kBucketFrame));
  }
  if (cell(kBucketDown) >= 1) {
    if (rope) rope->setY(view.restY(*rope) - 200);
    if (bucket) bucket->setY(view.restY(*bucket) + 200);
  }
}

void wereld10::clickRaam(rt::Clip* window, int item) {
  rt::Clip* pulley = clipIn(window, "rol");
  rt::Clip* rope = clipIn(window, "touw");
  rt::Clip* bucket = clipIn(window, "emmer");
  // The pulley's frame 2 marks a moving bucket. It lasts 2 seconds, like the tweens, so the height
  // below isn't judged halfway.
  if (frameOf(pulley) >= 2) return;
  const int frame = window->currentFrame();
  if (frame == 1 || frame == 2) {
    setCopied(window, frame + 1);
    play(frame == 1 ? "tokWood1" : "tokWood2");
    return;
  }
  if (!bucket || !rope) return;
  const bool up = bucket->y() == view.restY(*bucket);
  // The bucket's frames are 1 for none, 2 for empty, 3 for full. Hung up at 2, it is lowered and
  // turns to 3 when hauled up. Taking it sets 1 and stores 0, which makeRaam leaves alone.
  if (item == emptyBucket && up) {
    thisWorld->useItem();
    bucket->gotoAndStop(2);
    setCell(kBucketFrame, 2);
    return;
  }
  if (bucket->currentFrame() >= 3 && up) {
    thisWorld->setInventory(bucketWithWater, true);
    bucket->gotoAndStop(1);
    setCell(kBucketFrame, 0);
    return;
  }
  if (up) {
    tween(bucket, 2, {{"y", view.restY(*bucket) + 200}});
    tween(rope, 2, {{"y", view.restY(*rope) - 200}});
    play("rattle");
    setCell(kBucketDown, 1);
  } else if (rope->y() != view.restY(*rope)) {
    tween(bucket, 2, {{"y", view.restY(*bucket)}});
    tween(rope, 2, {{"y", view.restY(*rope)}});
    play("rattle");
    setCell(kBucketDown, 0);
    // The bucket counts as full from the start of the way up, and the cells are written at once,
    // so a player who leaves during the 2 seconds finds it full and raised.
    if (bucket->currentFrame() == 2) {
      bucket->gotoAndStop(3);
      setCell(kBucketFrame, 3);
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
  const double phase = cell(kButterflyVisit);
  // The stored number runs 0, 1, 2, 0: on 1 the butterfly flies in, on 2 it sits in its place, on
  // 0 it flies off. It moves on even when the window has no butterfly to show.
  setCell(kButterflyVisit, phase == 0 ? 1 : phase == 1 ? 2 : 0);
  rt::Clip* moth = clipIn(window, "mot");
  if (!moth || window->currentFrame() >= 4) return;
  const double x = moth->x(), y = moth->y();
  if (cell(kButterflyVisit) == 1) {
    moth->setPosition(x + 200 + rt::random() * 200, y - 300);
    moth->gotoAndStop(2);
    tween(moth, 10, {{"x", x}, {"y", y}});
    // Frame 1 is what clickRaam2 needs for a catch, so the butterfly can be caught from 9 seconds
    // on, one before it lands.
    later(9, [w = keep(moth)] {
      if (auto m = w.lock()) m->gotoAndStop(1);
    });
  } else if (cell(kButterflyVisit) == 0) {
    moth->gotoAndStop(2);
    tween(moth, 10, {{"x", x - rt::random() * 200}, {"y", y - 300}});
  }
}

void wereld10::clickRaam2(rt::Clip* window, int item) {
  const int frame = window->currentFrame();
  if (frame == 1 || frame == 2) {
    setCopied(window, frame + 1);
    play(frame == 1 ? "tokWood1" : "tokWood2");
  } else if (frame == 3) {
    rt::Clip* moth = clipIn(window, "mot");
    if (!clickedOn(moth) || moth->currentFrame() != 1) return;
    if (item == engine::item::glass) {
      // Catching takes two clicks: the glass is used up on the butterfly, then the next click
      // returns the glass along with it.
      setCopied(window, 4);
      thisWorld->useItem();
    } else {
      moth->gotoAndStop(2);
      tween(moth, 10, {{"rotation", -180}, {"y", moth->y() - 300}, {"x", moth->x() + rt::random() * 200}});
    }
  } else if (frame == 4) {
    thisWorld->setInventory(engine::item::glass, true);
    thisWorld->setInventory(butterfly, true);
    setCopied(window, 5);
  }
}

// ---------------------------------------------------------------- moth case

void wereld10::clickMotten(rt::Clip* mothCase, int item) {
  const int frame = mothCase->currentFrame();
  rt::Clip* first = clipIn(mothCase, "mot1");
  if (frame == 1 && item == butterfly) {
    thisWorld->useItem();
    setCopied(mothCase, 2);
    play("slime");
  } else if (frame == 2 && clickedOn(first) && first->currentFrame() >= first->totalFrames() - 2) {
    // The first moth gets near its last frame by playing after the right code in flutter. If it
    // had 40 frames, the seed could be taken from 38 on.
    setCopied(mothCase, 4);
    thisWorld->setInventory(engine::item::seed, true);
  } else {
    for (int k = 1; k <= 3; ++k) {
      if (!clickedOn(mothCase->child("mot" + std::to_string(k)))) continue;
      flutter(mothCase, k);
      break;
    }
  }
  copyFrame(mothCase);
}

void wereld10::flutter(rt::Clip* mothCase, int moth) {
  // A click while the wings still beat is neither shown nor counted toward the code.
  if (busy(mothCase)) return;
  play("woosh2");
  setBusy(mothCase, true);
  mothClicks.push_back(moth);
  // The last six clicks are kept: a seventh pushes out the first, so after a mistake the right run
  // can follow without a reset.
  if (mothClicks.size() > 6) mothClicks.pop_front();
  rt::Clip* clicked = clipIn(mothCase, "mot" + std::to_string(moth));
  constexpr std::array<double, 4> kBeat{20, 10, -20, -10};
  for (int w = 1; w <= 4; ++w) rock(childIn(clicked, "vleugel" + std::to_string(w)), kBeat[static_cast<size_t>(w - 1)]);
  // rock swings 0.2 seconds out and 0.2 back, so the flag is cleared and the code tested as the
  // wings come to rest.
  later(0.4, [this, mothCase] {
    setBusy(mothCase, false);
    if (mothClicks != kMothCode) return;
    playTo(clipIn(mothCase, "mot1"));
    play("slime");
  });
}

// ---------------------------------------------------------------- scale

double wereld10::balance() const {
  double sum = 0;
  const std::vector<double> onPans = list(kWeightsOnPans);
  for (size_t k = 0; k < onPans.size(); ++k)
    if (onPans[k] >= 1) sum += kWeights[k];
  return sum;
}

void wereld10::showWeights(rt::Clip* scale, bool setAngles) {
  rt::Clip* beam = clipIn(scale, "balk");
  rt::Clip* pans[] = {clipIn(beam, "schaal1"), clipIn(beam, "schaal2")};
  for (int k = 1; k <= 5; ++k) {
    // Each weight has two clips, one loose beside the beam and one on its pan, and the cell
    // decides which one shows. Weights 1 and 2 belong to the first pan, 3 to 5 to the second.
    const bool onPan = cell(kWeightsOnPans.at(k - 1)) >= 1;
    const std::string name = "g" + std::to_string(k);
    if (rt::DisplayObject* w = scale->child(name)) w->setVisible(!onPan);
    if (rt::DisplayObject* w = childIn(pans[k <= 2 ? 0 : 1], name)) w->setVisible(onPan);
  }
  if (!setAngles) return;
  // The pans are inside the beam and turn with it, so the opposite angle keeps them level: a
  // balance of 2 gives 6 for the beam and -6 for the pans.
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
    setCell(kWeightsOnPans.at(k - 1), 1);
    moved = k;
  }
  // Weight 5 is tried first, so it wins where it overlaps another on the pans.
  for (int k : {5, 1, 2, 3, 4}) {
    if (moved) break;
    if (!hit(childIn(pans[k <= 2 ? 0 : 1], "g" + std::to_string(k)))) continue;
    setCell(kWeightsOnPans.at(k - 1), 0);
    moved = k;
  }
  if (moved) {
    static constexpr const char* kSounds[] = {"tokWood2", "tokWood3", "tokWood1"};
    play(kSounds[rt::Runtime::current().random().below(3)]);
  }
  // The weights switch at once, but the angles are left to the tweens below; setting them here
  // would leave nothing to swing.
  showWeights(scale, false);
  const double angle = balance() * 3;
  tween(beam, 2, {{"rotation", angle}}, {.ease = rt::Ease::BackOut});
  for (rt::Clip* pan : pans) tween(pan, 2, {{"rotation", -angle}}, {.ease = rt::Ease::BackOut});
}
