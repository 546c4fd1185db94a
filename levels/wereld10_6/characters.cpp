// The lobby's characters: the crow at the desk, the five guests and their
// welcome cocktails, the phone and the owl's portrait.
#include "engine/room_engine.h"
#include "levels/wereld10_6/tables.h"
#include "levels/wereld10_6/wereld10_6.h"
#include "runtime/runtime.h"
#include "shell/main.h"
#include "shell/sounds.h"

using namespace lobby;
using shell::Sounds;
using shell::menu::recipeBook;

// ---------------------------------------------------------------- the crow

void wereld10_6::makeKraai(rt::Clip* crow) {
  // The night after the first guest is gone, the crow beckons.
  if (doden == 1 && !progress().isDay() && crow->currentFrame() == 1) crow->gotoAndStop(2);
}

void wereld10_6::clickKraai(rt::Clip* crow) {
  const int frame = crow->currentFrame();
  const bool resting = frame == 1 || frame >= 6;
  const bool day = progress().isDay();
  auto pocket = [&](int next, const char* sound) {
    thisWorld->setFrame(crow, next);
    Sounds::playSound(sound, 1);
  };
  if (frame == 2 && clickedOn(crow->child("vlak"))) {
    pocket(3, "woosh2");
  } else if (frame == 3) {
    pocket(4, "woosh3");
  } else if (frame == 4 && clickedOn(crow->child("wortel"))) {
    pocket(5, "woosh3");
    riseInto(crow->child("wortel"), 50, 1);
  } else if (frame == 5 && clickedOn(crow->child("wortel"))) {
    pocket(6, "woosh2");
    openMenu(recipeBook, shell::guest::rabbit, shell::ingredient::second);
  } else if (resting && !day) {
    say(doden < 4    ? "Mr Crow: Go and see if you can help the guests in their room"
         : doden == 4 ? "Mr Crow: Go and see if you can help the guest in the room"
                      : "Mr Crow: Go and see mr Owl in his room");
  } else if (resting && doden >= 1) {
    say("Mr Crow: We have to prepare today\"s dinner");
  } else if (resting && view.talkStep(crow) < 2) {
    // Two welcome lines a view; after them he only croaks.
    int& step = view.talkStep(crow);
    say(step == 0 ? "Mr Crow: Welcome the guests to our hotel" : "Mr Crow: Serve them the local delicacy");
    ++step;
  } else if (frame == 2) {
    say("Mr Crow: Psst, have a look in my pocket!");
  }
  const int now = crow->currentFrame();
  if (now == 1 || now == 2 || now == 6) {
    if (rt::Clip* head = crow->childAs<rt::Clip>("hoofd")) head->play();
    Sounds::playSound("crow", 0.5);
  }
}

// ---------------------------------------------------------------- the guests

void wereld10_6::clickGuest(const Guest& guest, rt::Clip* object, int item) {
  const int frame = object->currentFrame();
  if (frame == 2) {
    checkCocktials(object, guest);
  } else if (frame == 1 && item >= kFirstCocktail && item <= kLastCocktail) {
    thisWorld->useItem();
    setCopied(object, 2);
    setCell(kCocktailsServed, cell(kCocktailsServed) + 1);
    say(guest.served);
    Sounds::playSound(guest.sound, guest.volume);
  } else if (frame == 4 && guest.leftover.guest > 0) {
    openMenu(recipeBook, guest.leftover.guest, guest.leftover.slot);
    setCopied(object, 5);
  } else {
    say(guest.standing);
    Sounds::playSound(guest.sound, guest.volume);
  }
}

// A served guest has nothing to say until all five hold their cocktail; then
// two lines each, and the third click ends the first evening.
void wereld10_6::checkCocktials(rt::Clip* object, const Guest& guest) {
  if (cell(kCocktailsServed) < shell::guest::count) return;
  int& step = view.talkStep(object);
  if (step == 0) {
    step = 1;
    say(std::string(guest.prefix) + "I am looking forward to our first dinner tomorrow");
  } else if (step == 1) {
    say(std::string(guest.prefix) + "Now it is time to go to my room");
    step = 2;
  } else {
    endFirstEvening();
  }
}

void wereld10_6::endFirstEvening() {
  thisStage->progress()[shell::slot::day] = 0;
  setCell(kCocktailsServed, 0);
  for (const Guest& g : kGuests) {
    thisWorld->setOtherFrame(g.wallObject, 1, g.wall);
    thisWorld->setOtherFrame(1, 1, g.closeUp);
  }
  // The lobby opens next at wall 1, not where the evening ended.
  thisStage->progress()[shell::slot::position(shell::level::lobby)] = 1;
  openScreen(shell::screen::cutScene, shell::cut::sunset);
}

// ---------------------------------------------------------------- the phone

void wereld10_6::makePhone(rt::Clip* phone) {
  // The first night the owl calls.
  if (doden == 0 && !progress().isDay() && phone->currentFrame() == 1) phone->gotoAndStop(2);
}

void wereld10_6::clickPhone(rt::Clip* phone) {
  const int frame = phone->currentFrame();
  rt::Clip* receiver = phone->childAs<rt::Clip>("binnen");
  if (frame == 1 || frame == 6) {
    if (!receiver) return;
    const bool onHook = receiver->currentFrame() == 1;
    receiver->play();
    if (onHook)
      Sounds::playRadio("phoneBeep", 0.3);
    else
      Sounds::stopRadio();
  } else if (frame == 2) {
    phone->gotoAndStop(4);  // answered; not stored, so a later visit rings again
    if (rt::Clip* answered = phone->childAs<rt::Clip>("binnen")) answered->play();
    say("Mr Owl: Hello?");
    Sounds::playSound("phoneHello", 0.3);
  } else if (frame == 4) {
    Sounds::playSound("phonePortrait", 0.3);
    say("Mr Owl: Have a look at my portrait");
    setCopied(phone, 6);
    thisWorld->setOtherFrame(9, 2, 2);
    thisWorld->setOtherFrame(1, 2, 32);
  }
}

// ---------------------------------------------------------------- the owl's portrait

void wereld10_6::clickOwl(rt::Clip* portrait) {
  const int frame = portrait->currentFrame();
  rt::DisplayObject* mushrooms = portrait->child("paddestoelen");
  if (frame == 2 && clickedOn(mushrooms)) {
    thisWorld->setFrame(portrait, 3);
    riseInto(portrait->child("paddestoelen"), 20, 1);
  } else if (frame == 3 && mushrooms && mushrooms->visible() && clickedOn(mushrooms)) {
    openMenu(recipeBook, shell::guest::deer, shell::ingredient::second);
    mushrooms->setVisible(false);
    // The view keeps the raised portrait until it is built again.
    thisWorld->setOtherFrame(9, 1, 2);
    thisWorld->setOtherFrame(1, 1, 32);
  }
}
