/*
 * Keeps the inventory as parallel lists indexed by slot (item numbers, item clips, cell clips) and
 * turns the pointer's presses and releases into selecting, moving and sliding. The outer class is
 * a thin face; the steps run in the nested State, which writes back into its owner's number list,
 * breed_ and selectedNum_. Adding and removing end in saveChange, which recomputes breed_ before
 * the game is saved, while loading places items without saving. A press only records a slot, and
 * the release decides what happens.
 */
#include "engine/inventory.h"

#include <cmath>
#include <optional>

#include "engine/items.h"
#include "engine/room_engine.h"
#include "runtime/runtime.h"
#include "shell/sounds.h"

namespace engine {

namespace {


constexpr double kSlideRow = 440;  // below it, a release with no cell slides the panel
constexpr double kNudge = 10;
constexpr double kSlideTime = 0.5;
constexpr double kArrowTime = 1;
constexpr double kHoverReach = 100;
constexpr double kHoverMax = 0.8;
constexpr double kHoverStep = 0.05;
constexpr int kRemovedFrame = 3;

const rt::Color kNoTint = rt::Color::rgb(0xffffff);
const rt::Color kBlack = rt::Color::rgb(0x000000);

bool validSlot(int slot) { return slot >= 1 && slot <= Inventory::kSlots; }
int columnOf(int slot) { return (slot - 1) / Inventory::inventHoogte; }

// Places are relative to the panel, six slots to a column from top to bottom. Slot 8 has c = 1, so
// x = 75 and y = 2 x 480/7 + 5, about 142.
rt::Point cellPlace(int slot) {
  const int c = columnOf(slot);
  return {Inventory::kColumn * c, (slot - Inventory::inventHoogte * c) * Inventory::inventHeight + Inventory::inventY};
}

rt::Point pointer() { return rt::Runtime::current().stage().pointer(); }

void tweenTo(rt::DisplayObject* o, double seconds, rt::PropList props, rt::TweenOptions opts = {}) {
  if (o) rt::tweens().to(o->self<rt::Tweenable>(), seconds, std::move(props), std::move(opts));
}

}  // namespace

// What the panel holds and does beyond the public face. A nested class sees the
// panel's own fields, so the steps live here next to the lists.
struct Inventory::State {
  explicit State(Inventory& owner) : inv(owner) {}

  Inventory& inv;
  std::array<std::shared_ptr<rt::Clip>, inventNum> inventArray{};
  std::array<std::shared_ptr<rt::Clip>, inventNum> inventVakjesArray{};
  int selectedItem = 0;  // the slot of the selected item, 0 for none
  int selectedPos = -1;
  int inventDown = -1;

  // Not range-checked, unlike cell() and item(), which give null outside 1 to 18: the caller must
  // bring a valid slot.
  int& numberAt(int slot) { return inv.inventNumArray_[static_cast<size_t>(slot)]; }
  rt::Clip* cell(int slot) const { return validSlot(slot) ? inventVakjesArray[static_cast<size_t>(slot)].get() : nullptr; }
  rt::Clip* item(int slot) const { return validSlot(slot) ? inventArray[static_cast<size_t>(slot)].get() : nullptr; }

  void buildCells() {
    for (int k = 1; k <= kSlots; ++k) {
      auto c = rt::library().makeClip("inventVakje");
      if (!c) continue;
      c->setName("vakje" + std::to_string(k));
      const rt::Point at = cellPlace(k);
      c->setPosition(at.x, at.y);
      c->gotoAndStop(1);
      inv.panel_->addChild(c);
      inventVakjesArray[static_cast<size_t>(k)] = c;
    }
  }

  // The number is written before the clip is made, so the slot counts as filled even when no clip
  // can be made and null comes back.
  rt::Clip* placeItem(int slot, int number) {
    numberAt(slot) = number;
    auto clip = rt::library().makeClip("inventItem");
    if (!clip) return nullptr;
    clip->setName("item" + std::to_string(slot));
    clip->setTint(kNoTint, 0);
    const rt::Point at = cellPlace(slot);
    clip->setPosition(at.x, at.y);
    clip->gotoAndStop(number);
    inv.panel_->addChild(clip);
    inventArray[static_cast<size_t>(slot)] = clip;
    return clip.get();
  }

  int firstFreeSlot() {
    for (int k = 1; k <= kSlots; ++k)
      if (numberAt(k) <= 0) return k;
    return 0;
  }

  // A slot below 1 asks for the first free one. A given slot must be empty and within 1 to 18 for
  // the item to be placed.
  void addItem(int number, int slot) {
    const bool given = slot >= 1;
    const int target = given ? slot : firstFreeSlot();
    if (target == 0) return;  // full: the pick-up is simply lost
    if (validSlot(target) && numberAt(target) <= 0) {
      if (rt::Clip* clip = placeItem(target, number)) {
        clip->setScale(0);
        // It pops in over the panel's picture, which is redrawn twice, not every frame.
        inv.engine_.tweenOverPicture(clip, 1, {{"scaleX", 1}, {"scaleY", 1}}, {.ease = rt::Ease::ElasticOut});
      }
      if (!given && item::named(number)) inv.engine_.makeTxt(itemName(number));
      // Slots from 7 on lie in columns the player has to slide to, so a panel at rest hints at the
      // new item by moving from 755 to 745 and back.
      if (!inv.slidOut() && target > inventHoogte)
        tweenTo(inv.panel_.get(), 0.2, {{"x", startX - kNudge}}, {.repeat = 1, .yoyo = true});
    }
    saveChange();
    shell::Sounds::playSound(rt::random() < 0.5 ? "ting" : "tong", 1);
  }

  void removeSlot(int slot) {
    if (!validSlot(slot)) return;
    auto& clip = inventArray[static_cast<size_t>(slot)];
    if (clip) {
      // The pop-in started by addItem may still be running, so its tweens end before the clip
      // leaves the panel.
      rt::tweens().killTweensOf(clip.get());
      inv.panel_->removeChild(clip.get());
      clip.reset();
    }
    numberAt(slot) = 0;
    if (selectedItem == slot) selectedItem = 0;  // that item is gone
    if (rt::Clip* c = cell(slot)) c->gotoAndPlay(kRemovedFrame);
    showName("");
    saveChange();
  }

  // The delayed callback holds the shell by reference, so the shell must outlive the delay.
  void saveChange() {
    updateBreed();
    inv.engine_.saveGame();
    shell::Main& main = inv.engine_.mainShell();
    main.later(1, [&main] { main.saveToDisk(); });
  }

  // breed_ is the column of the highest filled slot, which is also how many columns the panel
  // slides. An item in slot 13 gives 2; with nothing past slot 6 it is 0 and the arrow is hidden.
  void updateBreed() {
    inv.breed_ = 0;
    for (int k = kSlots; k >= 1; --k)
      if (numberAt(k) > 0) {
        inv.breed_ = columnOf(k);
        break;
      }
    if (rt::DisplayObject* arrow = inv.panel_->child("pijltje")) arrow->setVisible(inv.breed_ > 0);
  }

  void showName(const std::string& text) {
    if (auto* txt = inv.panel_->childAs<rt::TextField>("txt")) txt->setText(text);
  }

  void slide(double x, std::optional<double> arrowRotation) {
    tweenTo(inv.panel_.get(), kSlideTime, {{"x", x}});
    if (arrowRotation)
      inv.engine_.tweenOverPicture(inv.panel_->child("pijltje"), kArrowTime, {{"rotation", *arrowRotation}});
  }

  // The highest reachable slot whose cell shows under the pointer; 0 for none.
  int cellUnder(rt::Point p) const {
    // With breed_ at 1 the search starts at slot 12, so cells in columns past the last filled one
    // cannot be hit.
    for (int k = inventHoogte * (inv.breed_ + 1); k >= 1; --k)
      if (rt::Clip* c = cell(k); c && c->hitTestPoint(p)) return k;
    return 0;
  }

  void hideOverlay(int slot) {
    if (rt::Clip* c = cell(slot))
      if (rt::DisplayObject* overlay = c->child("overLay")) overlay->setAlpha(0);
  }

  void deselect(int slot) {
    const int number = numberAt(slot);
    CubeTest& engine = inv.engine_;
    // The level is asked again for the item's view, and the room moves only if the player is in
    // that view now.
    if (Level* level = engine.level(); level && level->selectItem(number) == engine.currentPos)
      engine.moveRoom(engine.currentPos);  // the pending return position leads back
    if (rt::Clip* clip = item(slot)) clip->setTint(kBlack, 0);
    if (rt::Clip* c = cell(slot)) c->gotoAndStop(1);
    hideOverlay(slot);
    selectedItem = 0;
    inv.selectedNum_ = -1;
    showName("");
  }

  void select(int slot) {
    if (selectedPos > 0) {
      // The old cell goes back to frame 1 before the new one gets frame 2. deselect leaves
      // selectedPos set, so both can be the same cell, and the other order would wipe the new
      // highlight.
      if (rt::Clip* old = cell(selectedPos)) old->gotoAndStop(1);
      hideOverlay(slot);
      if (rt::Clip* oldItem = item(selectedItem)) oldItem->setTint(kNoTint, 0);
    }
    const int number = numberAt(slot);
    selectedPos = slot;
    selectedItem = slot;
    inv.selectedNum_ = number;
    if (rt::Clip* clip = item(slot)) clip->setTint(kBlack, 1);
    if (rt::Clip* c = cell(slot)) c->gotoAndStop(2);
    if (item::named(number)) showName(itemName(number));
    shell::Sounds::playSound("slideSound", 0.2);
    CubeTest& engine = inv.engine_;
    if (Level* level = engine.level()) {
      const int view = level->selectItem(number);
      if (view > 0) engine.moveRoom(view, -1, true, engine.currentPos);
    }
  }

  // The old slot is copied first because removeSlot clears selectedItem. Between the two calls the
  // item stands in both slots; the save made by removeSlot holds it once.
  void moveSelectedTo(int slot) {
    const int from = selectedItem;
    addItem(inv.selectedNum_, slot);
    removeSlot(from);
    showName("");
    selectedItem = 0;
    inv.selectedNum_ = 0;
    updateBreed();
  }
};

// panel_ must be set before any step of State runs, since buildCells, showName and updateBreed use
// it without a null check.
Inventory::Inventory(CubeTest& engine)
    : engine_(engine), inventNumArray_(inventNum, 0), s_(std::make_unique<State>(*this)) {
  panel_ = rt::library().makeClip("inventoryMC");
  if (!panel_) panel_ = std::make_shared<rt::Clip>();  // an empty panel still keeps the lists
  panel_->setName("inventoryMC");
  panel_->setX(startX);
  s_->buildCells();
  s_->showName("");
  s_->updateBreed();
}

// Defined here, where State is complete, because the unique_ptr in the header cannot delete a type
// that is only declared.
Inventory::~Inventory() = default;

rt::Clip* Inventory::cell(int slot) const { return s_->cell(slot); }
rt::Clip* Inventory::item(int slot) const { return s_->item(slot); }

std::string Inventory::itemName(int number) { return item::name(number); }

// Read from the panel's actual x, so a panel still moving in a slide or a nudge counts as out too.
bool Inventory::slidOut() const { return std::abs(panel_->x() - startX) > 1e-6; }

// Rewrites the caller's list in place: entries 0, 5, 0, 7 in slots 1 to 4 become 5, 7, 0, 0. Each
// entry is cleared before its number is written back, so an item that does not move keeps its
// place.
void Inventory::loadInventory(std::vector<int>& saved) {
  // Items move up over the gaps before them, keeping their order.
  size_t next = 1;
  for (size_t i = 1; i < saved.size(); ++i) {
    const int number = saved[i];
    saved[i] = 0;
    if (number > 0) saved[next++] = number;
  }
  for (int k = 1; k <= kSlots && k < static_cast<int>(saved.size()); ++k)
    if (saved[static_cast<size_t>(k)] > 0) s_->placeItem(k, saved[static_cast<size_t>(k)]);
  s_->updateBreed();
}

void Inventory::setInventory(int itemOrSlot, bool add, int slot) {
  if (add) {
    s_->addItem(itemOrSlot, slot);
  } else {
    s_->removeSlot(itemOrSlot);
  }
}

// removeSlot clears selectedItem but not selectedNum_, which is reset here so that selectedNum()
// stops reporting the used item.
void Inventory::useItem() {
  if (s_->selectedItem == 0) return;
  s_->removeSlot(s_->selectedItem);
  s_->selectedItem = 0;
  selectedNum_ = 0;
}

void Inventory::slideBackFromPress() { s_->slide(startX, std::nullopt); }

// The slide out is tested before the cells, so below row 440 it wins over a cell under the
// pointer. With breed_ at 2 the panel goes to 755 - 150 = 605.
void Inventory::selectInventory(bool released) {
  const rt::Point p = pointer();
  if (released && !slidOut() && breed_ > 0 && p.y > kSlideRow) {
    s_->slide(startX - kColumn * breed_, 180);
    return;
  }
  const int k = s_->cellUnder(p);
  if (k == 0) {
    if (breed_ > 0 && p.y > kSlideRow) s_->slide(startX, 0);
    return;
  }
  const bool filled = s_->numberAt(k) > 0;
  if (!released) {
    if (filled) s_->inventDown = k;
  } else if (filled) {
    // Press on slot 3 and release on a filled slot 5, and nothing happens: select and deselect
    // need both on the same item.
    if (k != s_->inventDown) return;  // pressed on another item
    if (s_->selectedItem == k) {
      s_->deselect(k);
    } else {
      s_->select(k);
    }
  } else if (selectedNum_ > 0 && s_->selectedItem > 0) {
    s_->moveSelectedTo(k);
  }
}

// Each call adds 0.05 to the overlay under the pointer, so it takes about 16 calls to reach 0.8;
// leaving the cell clears it at once. With the panel at 755, a pointer at x 655 or less is
// ignored.
void Inventory::updateHover() {
  if (engine_.mainShell().onMobile() != 0) return;
  const rt::Point p = pointer();
  if (p.x <= panel_->x() - kHoverReach) return;
  for (int k = 1; k <= kSlots; ++k) {
    rt::Clip* c = s_->cell(k);
    rt::DisplayObject* overlay = c ? c->child("overLay") : nullptr;
    if (!overlay) continue;
    const bool on = c->hitTestPoint(p);
    if (on && overlay->alpha() < kHoverMax) {
      overlay->setAlpha(overlay->alpha() + kHoverStep);
    } else if (!on && overlay->alpha() > 0) {
      overlay->setAlpha(0);
    }
  }
}

}  // namespace engine
