/*
 * Shows one guest's recipe and starts the cooking if the player agrees. The guest number picks the
 * frames, the row of names and the found entries. Progress is read only while the menu is built
 * and is not kept, so the pictures show what was found at that moment.
 */
#include "menus/cookMenu.h"

#include <array>
#include <string>

#include "runtime/runtime.h"
#include "shell/codes.h"

namespace {

constexpr int kFoundFrames = 10;  // a picture's found frame lies this far past its missing one

// Main ingredient, second, third, by guest.
constexpr std::array<std::array<const char*, 3>, shell::guest::count> kNames{{
    {"Deer Meat", "Mushrooms", "Rosemary"},
    {"Boar Ribs", "Tomatoes", "Red Wine"},
    {"Pheasant Breast", "White Wine", "Thyme"},
    {"Rabbit Leg", "Carrot", "White Beans"},
    {"Pigeon Wing", "Potatoes", "Blackberries"},
}};

rt::Clip* clipIn(rt::Container* parent, const std::string& name) {
  return parent ? parent->childAs<rt::Clip>(name) : nullptr;
}

}  // namespace

cookMenu::cookMenu(int guest, const shell::Record& progress, shell::Main& shell) : Menu("cookMenu", shell) {
  setName("cookMenu");
  // The guest is captured by value because the click comes after the constructor has returned.
  button("yesBut", [this, guest] {
    shell_.startCooking(guest);
    shell_.closeMenu();
  });
  button("noBut", [this] { shell_.closeMenu(); });
  gotoAndStop(guest);
  showRecipe(guest, progress);
}

void cookMenu::showRecipe(int guest, const shell::Record& progress) {
  rt::Clip* binnen = clip("binnen");
  if (!binnen) return;
  binnen->gotoAndStop(guest);
  // Guards the lookup in kNames only: for another number the texts stay as they are, while the
  // frames still follow the number.
  bool known = guest >= 1 && guest <= shell::guest::count;
  for (int k = 1; k <= 3; ++k) {
    std::string n = std::to_string(k);
    if (auto* txt = binnen->childAs<rt::TextField>("txt" + n); txt && known) {
      txt->setText(kNames[static_cast<size_t>(guest - 1)][static_cast<size_t>(k - 1)]);
    }
    bool found = shell::entry(progress, {shell::slot::found, guest, k}) >= 1;
    // For guest 2 a found ingredient shows frame 12 and a missing one frame 2.
    if (rt::Clip* pic = clipIn(binnen, "pic" + n)) pic->gotoAndStop(found ? guest + kFoundFrames : guest);
    if (rt::Clip* vak = clipIn(binnen, "vak" + n); vak && found) vak->gotoAndStop(2);
  }
}

void registerCookMenu() {
  shell::Main::registerMenu(
      11, [](shell::Main& m, int guest, int) { return std::make_shared<cookMenu>(guest, m.progress(), m); });
}
