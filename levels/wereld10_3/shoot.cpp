// The photo shoot: Ms Pheasant and her costumes, the backdrop painted in blood,
// the camera and its glass plate, the photo holders and the developing tray.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/items.h"
#include "engine/room_engine.h"
#include "levels/wereld10_3/painting.h"
#include "levels/wereld10_3/tables.h"
#include "levels/wereld10_3/wereld10_3.h"
#include "runtime/runtime.h"
#include "shell/main.h"

using namespace pheasant;
using namespace engine::item;
using rt::childIn;
using rt::clipIn;
using rt::frameOf;
using shell::menu::recipeBook;

namespace {

// The has() test and the lookup in strokes() must use the same key, or the strokes would look lost
// each time.
constexpr const char* kStrokesKey = "strokes";

}  // namespace

// ---------------------------------------------------------------- the pheasant

void wereld10_3::clickVrouw(rt::Clip* pheasant, int item) {
  // From frame 5 on she has had her last picture taken, and a click opens the recipe book at the
  // main ingredient. The feathers are tested before the items, so a click there ruffles them
  // whatever is in hand.
  if (pheasant->currentFrame() >= 5) {
    openMenu(recipeBook, shell::guest::pheasant, shell::ingredient::main);
    return;
  }
  if (hits(pheasant, "veren")) {
    clickVeren(pheasant);
    return;
  }
  if (item == pistol) {
    thisWorld->useItem();
    // Frame 4 is what takePicture looks for when it takes the last picture and moves her to frame
    // 5.
    setCopied(pheasant, 4);
    return;
  }
  rt::DisplayObject* head = pheasant->child("head");
  if (!head || !clickedOn(head)) return;
  auto costume = [](int item) {
    // Gives the end of the table for an item that is no costume, which is how the click tells a
    // costume from other items.
    return std::find_if(std::begin(kCostumes), std::end(kCostumes), [item](const Costume& c) { return c.item == item; });
  };
  if (auto on = costume(item); on != std::end(kCostumes)) {
    thisWorld->useItem();
    // The costume she wore comes back.
    for (int back : {on->giveBackFirst, on->giveBackThen}) {
      // Both give-back items must be in kCostumes, because the entry is used without a test. The
      // first one she wears is returned and the loop stops, so at most one comes back.
      if (wholeCell(costume(back)->worn) == 0) continue;
      setCell(costume(back)->worn, 0);
      thisWorld->setInventory(back, true);
      break;
    }
    setCell(on->worn, 1);
    makeVrouw(pheasant);
    return;
  }
  say("Ms Pheasant: Please take my picture!");
  play("pheasant1", 0.1);
}

void wereld10_3::clickVeren(rt::Clip* pheasant) {
  play("rustle", 0.2);
  rt::Clip* feathers = clipIn(pheasant, "veren");
  for (int n = 1; n <= 7; ++n) {
    rt::DisplayObject* feather = childIn(feathers, "veer" + std::to_string(n));
    if (!feather) continue;
    const double rest = view.restRotation(*feather);
    view.setRestRotation(*feather, rest);
    // Higher feathers move more slowly, so the ruffle spreads out: the first takes 0.35 seconds
    // each way, the seventh 0.65.
    const double each = 0.3 + 0.05 * n;
    tween(feather, each, {{"rotation", rest - 10}}, {.onComplete = [this, feather, rest, each] {
      tween(feather, each, {{"rotation", rest}});
    }});
  }
}

void wereld10_3::makeVrouw(rt::Clip* pheasant) {
  const bool closeUp = thisWorld->currentPos == 11;
  if (pheasant->currentFrame() >= 5) {
    // Her last pose lies on the floor, drawn 500 px below the close-up.
    if (closeUp) {
      // These shifts are relative, so this may run just once for a view. clickVrouw keeps to that
      // by returning early from frame 5 on.
      pheasant->setY(pheasant->y() - 500);
      if (rt::Clip* backdrop = object(2)) backdrop->setVisible(false);
      if (rt::Clip* floor = object(9)) floor->setY(floor->y() - 500);
    }
    return;
  }
  if (closeUp)
    if (rt::Clip* floor = object(9)) floor->setVisible(false);
  // What she wears is read from the cells, so the same call dresses her in the room and in the
  // camera.
  rt::showChild(pheasant, "masker1", wholeCell(kCrowMask) > 0);
  rt::showChild(pheasant, "masker2", wholeCell(kOwlMask) > 0);
  rt::showChild(pheasant, "hoedje", wholeCell(kHat) > 0);
}

// ---------------------------------------------------------------- the backdrop and the canvas

void wereld10_3::clickRol(rt::Clip* roll, int) {
  if (roll->currentFrame() == 1) {
    setCopied(roll, 2);
    if (rt::DisplayObject* sheet = roll->child("blad")) {
      // The sheet starts 225 px up and drops into place. The next click goes to room 21, where it
      // can be painted.
      sheet->setY(-225);
      tween(sheet, 1, {{"y", 0}}, {.ease = rt::Ease::BackOut});
    }
    play("woosh2");
  } else if (roll->currentFrame() == 2) {
    goTo(21);
  }
}

std::vector<wereld10_3::Stroke>& wereld10_3::strokes() {
  // Has to be asked before the lookup below, which makes the entry; afterwards it would look as if
  // the strokes had been there.
  const bool fresh = !thisStage->session().has(levelNum, kStrokesKey);
  std::vector<Stroke>& kept = session<std::vector<Stroke>>(kStrokesKey);
  // The strokes went with the last run of the program: so do the patterns they made.
  if (fresh && (wholeCell(kStrokeCount) != 0 || std::any_of(kPatternCells.begin(), kPatternCells.end(), [this](engine::Cell c) { return wholeCell(c) != 0; }))) {
    setCell(kStrokeCount, 0);
    for (engine::Cell c : kPatternCells) setCell(c, 0);
  }
  return kept;
}

void wereld10_3::dropStrokes() {
  // Clears the points, the count and the pattern cells together so they agree. Art already on a
  // surface stays, so callers have to renew the view or hide it.
  strokes().clear();
  setCell(kStrokeCount, 0);
  for (engine::Cell c : kPatternCells) setCell(c, 0);
}

rt::Clip* wereld10_3::strokeSurface() const { return clipIn(object(1), "vlak"); }

// Gets both the press and the release. Wiping acts on the release, painting starts on the press,
// and update() follows the pointer from there.
void wereld10_3::clickSchilderij(const engine::Click& click) {
  rt::Clip* canvas = click.object;
  if (hits(canvas, "wisKnop")) {
    if (!click.released) return;
    dropStrokes();
    // Entering the same room again has the canvas drawn from the list, which is now empty.
    thisWorld->moveRoom(thisWorld->currentPos, -1, true);
    play("woosh2");
    return;
  }
  rt::Clip* surface = clipIn(canvas, "vlak");
  // A set drawThing means a stroke is under way, and a second must not start before update() has
  // stored the first.
  if (click.released || click.item != brushWithBlood || !surface || drawThing) return;
  // Points are kept in the surface's own coordinates, so the same stroke can be drawn again on the
  // camera's backdrop.
  const std::optional<rt::Point> at = surface->globalToLocal(rt::Runtime::current().stage().pointer());
  if (!at) return;
  painting = Stroke{*at};
  drawThing = surface->addChild(strokeArt(painting));
  play("drip");
}

void wereld10_3::update() {
  // With no stroke under way there is nothing to do. While one is, `painting` holds at least its
  // first point, which the back() below depends on.
  if (!drawThing) return;
  rt::Clip* surface = strokeSurface();
  if (thisWorld->mouseDown && surface) {
    const std::optional<rt::Point> at = surface->globalToLocal(rt::Runtime::current().stage().pointer());
    // A segment only where the pointer went: a still pointer adds nothing.
    if (at && !(*at == painting.back())) {
      painting.push_back(*at);
      if (auto* art = dynamic_cast<rt::Clip*>(drawThing)) extendStrokeArt(*art, painting);
    }
    return;
  }
  // Reached when the button is up or the surface has gone: the stroke is stored, counted and
  // checked against the patterns. Clearing drawThing allows the next press to start one.
  strokes().push_back(painting);
  setCell(kStrokeCount, static_cast<double>(strokes().size()));
  painting.clear();
  drawThing = nullptr;
  if (rt::Clip* canvas = object(1)) checkSchilderij(canvas);
}

void wereld10_3::makeSchilderij(rt::Clip* canvas) {
  rt::Clip* surface = clipIn(canvas, "vlak");
  if (!surface) return;
  // Drawn in the order they were painted, so later strokes lie on top as they did before.
  for (const Stroke& s : strokes()) surface->addChild(strokeArt(s));
  checkSchilderij(canvas);
}

// Tests which check points the strokes cover and compares the result with the known patterns. The
// p markers are hidden along the way.
void wereld10_3::checkSchilderij(rt::Clip* canvas) {
  rt::Clip* surface = clipIn(canvas, "vlak");
  if (!surface || !canvas->child("p0")) return;
  std::array<int, kCheckPoints> painted{};
  for (int i = 0; i < kCheckPoints; ++i) {
    rt::DisplayObject* p = canvas->child("p" + std::to_string(i));
    if (!p) continue;
    p->setVisible(false);
    const std::optional<rt::Point> at = surface->globalToLocal(p->localToGlobal({0, 0}));
    // Both points must be in surface coordinates to be compared. The reach is half the brush's
    // width, so a 20 px stroke covers points up to 10 px from its middle line.
    painted[static_cast<size_t>(i)] = at && covered(strokes(), *at, kStrokeWidth / 2) ? 1 : 0;
  }
  // Only the canvas room decides the patterns. Drawing the same strokes in another view leaves the
  // cells alone.
  if (thisWorld->currentPos != 21) return;
  // The match is exact: a point missed or one painted too many both fail the pattern.
  for (size_t k = 0; k < kPatterns.size(); ++k) setCell(kPatternCells[k], painted == kPatterns[k] ? 1 : 0);
}

// ---------------------------------------------------------------- the hint lamps

void wereld10_3::makeLampje(rt::Clip* lamp, int kind) {
  const int taken = wholeCell(kPhotosTaken);
  // Only the three costume photos have lamps to follow. The last picture sets the count to 4, and
  // from then on the lamps keep their state.
  if (taken < 0 || taken >= 3) return;
  // With no photo taken yet the lamp follows entry 0, with one taken entry 1. Kind 1 watches the
  // painted pattern, other kinds the costume.
  const engine::Cell follows = kind == 1 ? kPatternCells[static_cast<size_t>(taken)] : kCostumeCells[static_cast<size_t>(taken)];
  const bool on = wholeCell(follows) >= 1;
  // The lamp acts only on a change, so its sound does not repeat while the condition holds.
  if (lamp->currentFrame() == 1 && on) {
    thisWorld->setFrame(lamp, 2);
    if (rt::Clip* glow = clipIn(lamp, "binnen")) glow->gotoAndPlay(1);
    play("lightOn", 0.5);
  } else if (lamp->currentFrame() == 2 && !on) {
    thisWorld->setFrame(lamp, 1);
  }
}

// ---------------------------------------------------------------- the camera

void wereld10_3::clickCamera(rt::Clip* camera, int item) {
  rt::Clip* plate = clipIn(camera, "plaat");
  if (!plate) return;
  const double rest = view.restY(*plate);
  view.noteRest(*plate);
  // Plate frame 1 is blank; from 2 on it carries a photo. The plate goes in, is exposed, is raised
  // by a click and is taken by another.
  const bool photo = plate->currentFrame() >= 2;
  if (!plate->visible() && item == wetGlassPlate && hits(camera, "vlak")) {
    thisWorld->useItem();
    setCell(kPlateIn, 1);
    plate->setVisible(true);
    plate->setY(rest - 250);
    tween(plate, 1, {{"y", rest}}, {.delay = 0.5, .ease = rt::Ease::BounceOut});
    play("woosh2");
    return;
  }
  if (plate->visible() && photo && plate->y() == rest && hits(camera, "vlak")) {
    tween(plate, 1, {{"y", rest - 200}}, {.ease = rt::Ease::BackOut});
    play("woosh2");
    return;
  }
  // One px of slack on the 200 px rise lets the plate be taken when it has all but arrived.
  if (plate->visible() && photo && plate->y() <= rest - 199 && clickedOn(plate)) {
    setCell(kPlateIn, 0);
    plate->setVisible(false);
    // The picture on the plate picks the item: frame 2 gives photoOnGlassPlate72, frame 3 the item
    // after it. The frame has to be read before the plate goes back to 1.
    thisWorld->setInventory(photoOnGlassPlate72 + plate->currentFrame() - 2, true);
    plate->gotoAndStop(1);
    setCell(kPlatePicture, 1);
    return;
  }
  rt::Clip* button = clipIn(camera, "knop");
  if (!button || !button->child("binnen") || !clickedOn(button->child("binnen"))) return;
  if (!plate->visible()) {
    say("something is missing");
  } else if (photo) {
    say("there is already a photo");
  } else if (rest - plate->y() <= 5) {
    if (takePicture(camera, plate)) return;
    if (frameOf(clipIn(camera, "vrouw")) < 5) {
      say("Ms Pheasant: I am not ready yet!");
      play("pheasant2", 0.1);
    }
  }
}

// Tries the next costume photo first, which needs its pattern and its costume together, then the
// last picture of her at frame 4. Returns false, with nothing changed, when neither is ready.
bool wereld10_3::takePicture(rt::Clip* camera, rt::Clip* plate) {
  const int taken = wholeCell(kPhotosTaken);
  rt::Clip* sitter = clipIn(camera, "vrouw");
  rt::Clip* backdrop = clipIn(camera, "doek");
  bool took = false;
  if (taken >= 0 && taken < 3) {
    const Photo& next = kPhotos[taken];
    if (wholeCell(next.pattern) > 0 && wholeCell(next.costume) > 0) {
      plate->gotoAndStop(next.plateFrame);
      setCell(kPlatePicture, next.plateFrame);
      setCell(kPhotosTaken, taken + 1);
      took = true;
    }
  }
  // The last picture puts nothing on the plate. It moves her and the backdrop to their final
  // frames, here and in the other views that show them.
  if (!took && frameOf(sitter) == 4) {
    thisWorld->setOtherFrame(1, 5, 1);
    thisWorld->setOtherFrame(1, 5, 11);
    thisWorld->setOtherFrame(2, 3, 1);
    thisWorld->setOtherFrame(2, 3, 11);
    thisWorld->setOtherFrame(1, 3, 21);
    setCell(kCameraBackdrop, 3);
    if (backdrop) backdrop->gotoAndStop(3);
    sitter->gotoAndStop(5);
    // A count of 4 lies outside the 0 to 2 that the photos and lamps accept, so neither runs
    // again.
    setCell(kPhotosTaken, 4);
    took = true;
  }
  if (!took) return false;
  thisWorld->createParticle("particleWhite", 600, 600, true, "flash");
  tweenFrom(plate, 3, {{"alpha", 0}});
  // Comes after the pattern cells were read, as it resets them. Each picture uses up the painting,
  // so the next needs a new one.
  dropStrokes();
  rt::showChild(backdrop, "vlak", false);
  play("photoFlash");
  return true;
}

void wereld10_3::setCamera(rt::Clip* camera) {
  const double rollFrame = shell::entry(thisWorld->setItemArray(), 1, 2);
  // The backdrop shows 1 while the roll is untouched and 2 once it is down. It shows 3 after the
  // last picture, which sets kCameraBackdrop.
  if (rt::Clip* backdrop = clipIn(camera, "doek"))
    backdrop->gotoAndStop(rollFrame == 0 ? 1 : wholeCell(kCameraBackdrop) == 0 ? 2 : 3);
  if (rt::Clip* plate = clipIn(camera, "plaat")) {
    plate->setVisible(wholeCell(kPlateIn) != 0);
    // The stored picture brings an exposed plate back after the view was left. A 0 means none was
    // stored, and the frame is left as it is.
    if (wholeCell(kPlatePicture) >= 1) plate->gotoAndStop(wholeCell(kPlatePicture));
  }
  const double sitterFrame = shell::entry(thisWorld->setItemArray(), 1, 1);
  if (rt::Clip* sitter = clipIn(camera, "vrouw"); sitter && sitterFrame > 0) sitter->gotoAndStop(shell::storedFrame(sitterFrame));
  if (rt::DisplayObject* button = camera->child("knop")) riseInto(button, 50, 5);
}

void wereld10_3::makeCameraVrouw(rt::Clip* camera) {
  if (rt::Clip* sitter = clipIn(camera, "vrouw")) makeVrouw(sitter);
}

void wereld10_3::makeCameraDoek(rt::Clip* camera) {
  // The strokes are drawn on the camera's own backdrop, from the same list as the canvas.
  if (rt::Clip* backdrop = clipIn(camera, "doek")) makeSchilderij(backdrop);
}

// ---------------------------------------------------------------- the photo holders

void wereld10_3::clickPhoto(rt::Clip* holder, int item) {
  rt::Clip* plate = clipIn(holder, "plaat");
  rt::Clip* zoom = clipIn(holder, "zoom");
  // With the glass in hand and no enlargement open, the click looks for a detail of this plate's
  // picture under the pointer. If there is none, nothing opens and the click ends here.
  if (item == magnifyingGlass && plate && zoom && !zoom->visible()) {
    for (const Detail& d : kDetails) {
      if (d.plateFrame != plate->currentFrame() || !plate->child(d.area) || !clickedOn(plate->child(d.area))) continue;
      zoom->gotoAndStop(d.zoomFrame);
      zoom->setPosition(d.x, d.y);
      zoom->setVisible(true);
      break;
    }
    return;
  }
  if (zoom && zoom->visible()) {
    zoom->setVisible(false);
    return;
  }
  if ((item == photoOnGlassPlate72 || item == photoOnGlassPlate73 || item == photoOnGlassPlate74) && holder->currentFrame() == 1) {
    thisWorld->useItem();
    play("woosh4");
    // The holder's frame follows from the item number: 72 gives frame 2, 73 gives 3, 74 gives 4.
    // Only an empty holder, at frame 1, takes a plate, and a wet one is handed back for the next
    // photo.
    setCopied(holder, item - 70);
    if (plate) plate->gotoAndStop(item - 70);
    thisWorld->setInventory(wetGlassPlate, true);
    if (zoom) zoom->setVisible(false);
  }
}

void wereld10_3::makePhoto(rt::Clip* holder) {
  rt::showChild(holder, "zoom", false);
  // The holder's frame is the one kept, so the plate inside is set to match it.
  if (rt::Clip* plate = clipIn(holder, "plaat")) plate->gotoAndStop(holder->currentFrame());
}

// ---------------------------------------------------------------- the developing tray

void wereld10_3::clickBak(rt::Clip* tray, int item) {
  auto pour = [&](int frame) {
    thisWorld->setFrame(tray, frame);
    if (rt::DisplayObject* liquid = tray->child("vocht")) tweenFrom(liquid, 1, {{"alpha", 0}});
    play("pour");
    thisWorld->useItem();
  };
  // Frame 1 is empty, 2 has liquid, 3 a dry plate and 4 both. Liquid adds 1 and a plate adds 2, so
  // either order ends at 4.
  const int frame = tray->currentFrame();
  if (frame == 1 && item == photoLiquid) {
    pour(2);
  } else if (frame == 3 && item == photoLiquid) {
    pour(4);
  } else if ((frame == 1 || frame == 2) && item == dryGlassPlate) {
    thisWorld->setFrame(tray, frame == 1 ? 3 : 4);
    thisWorld->useItem();
    play(frame == 1 ? "tokWood2" : "tokWood3");
  } else if (frame == 3) {
    thisWorld->setFrame(tray, 1);
    thisWorld->setInventory(dryGlassPlate, true);
  } else if (frame == 4) {
    // The plate comes out wet, ready for the camera, and the liquid stays behind for another.
    thisWorld->setFrame(tray, 2);
    thisWorld->setInventory(wetGlassPlate, true);
  }
}
