// The recipe book: six pages of ingredients, found ones ticked; a cooked dish
// shows its stars instead. Opened for a found ingredient it records it at once.
#pragma once

#include <memory>

#include "shell/main.h"

class receptMenu : public shell::Menu {
 public:
  // `found` is the ingredient (1 to 3) the book was opened for, or -1.
  receptMenu(int page, std::shared_ptr<shell::Record> progress, int found, shell::Main& shell);

 private:
  void createRows();
  void markFound(int found);
  void turnPage(int page);
  void drawPage();
  void drawCooked(rt::Clip& klaar);
  void drawRecipe(rt::Clip& binnen);
  void drawIngredient(rt::Clip& binnen, int k);
  void fadeIn(rt::DisplayObject& o);
  void blink(rt::DisplayObject& box);
  void carryOn();
  rt::DisplayObject* cookedChild(rt::Clip& klaar, const char* name) const;

  // Shared, so a reset of the tables while the book is open leaves it a record to write.
  std::shared_ptr<shell::Record> record_;
  shell::Record& progress_;
  int page_ = 1;
  int win_ = -1;
};

// Menu code 10.
void registerRecipeBook();
