// The game's numbers, named once: screen and menu codes, levels and guests,
// the slots of the progress record, and the arguments screens take.
#pragma once

namespace shell {

// Screen codes of openScreen and openScreenNow.
namespace screen {
constexpr int start = 0;
constexpr int level = 2;  // the room engine; its argument is the level
constexpr int pause = 3;
constexpr int levelSelect = 6;
constexpr int diningRoom = 7;
constexpr int end = 9;
constexpr int corridor = 11;
constexpr int kitchen = 12;
constexpr int cutScene = 15;
constexpr int intro = 16;
}  // namespace screen

// Menu codes of openMenu.
namespace menu {
constexpr int reset = 1;
constexpr int lockedDoor = 4;  // argument: the guest
constexpr int knock = 5;       // argument: the guest, or the finale
constexpr int dinner = 6;
constexpr int liftNotice = 7;
constexpr int closedDoor = 8;  // argument: the guest, or the finale
constexpr int recipeBook = 10;  // argument: the page; second: the ingredient found, or -1
constexpr int cookingPrompt = 11;
constexpr int dinnerResult = 15;
constexpr int moreGames = 16;
constexpr int achievements = 18;
constexpr int help = 19;
constexpr int info = 20;
}  // namespace menu

// Levels of the room engine. The guests' rooms carry their guest's number.
namespace level {
constexpr int deer = 1;
constexpr int boar = 2;
constexpr int pheasant = 3;
constexpr int rabbit = 4;
constexpr int pigeon = 5;
constexpr int lobby = 6;
constexpr int finale = 7;
}  // namespace level

// Guest numbers: also their room's level and their page of the recipe book.
namespace guest {
constexpr int deer = 1;
constexpr int boar = 2;
constexpr int pheasant = 3;
constexpr int rabbit = 4;
constexpr int pigeon = 5;
constexpr int count = 5;
constexpr int special = 6;  // the owner's special: its row of found ingredients and its page
}  // namespace guest

// A guest's ingredients, as the found table and the recipe book number them.
namespace ingredient {
constexpr int main = 1;  // the guest's own meat
constexpr int second = 2;
constexpr int third = 3;
}  // namespace ingredient

// Slots of the progress record. Slots 1 to 7 hold each level's position.
namespace slot {
constexpr int position(int level) { return level; }
constexpr int lastLevel = 8;
constexpr int day = 9;      // 1 day, 0 night
constexpr int found = 10;   // [guest][ingredient] 1 once found
constexpr int dish = 11;    // [guest] the dish result, 0 not cooked
constexpr int served = 12;  // [guest] 1 once the dinner is served
}  // namespace slot

// Entries of the stars table besides the guests' best results.
namespace stars {
constexpr int special = 8;  // 1 once the owner's special was found
}

// The cut scene's argument.
namespace cut {
constexpr int sunrise = 1;
constexpr int sunset = 2;
}  // namespace cut

}  // namespace shell
