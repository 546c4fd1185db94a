// Level 2, the boar's room: a den of pipes and drapes. The boar wants
// sandwiches and sends every one through his toilet; an opium pipe sends the
// player on a trip where a crow gives a knife; an axe hung on the chandelier
// and dropped by cutting the winch's rope makes the boar the main ingredient.
#pragma once

#include <array>
#include <vector>

#include "engine/level.h"
#include "levels/wereld10_2/tables.h"

class wereld10_2 : public engine::Room<wereld10_2> {
 public:
  wereld10_2(int levelNum, shell::Main& shell, engine::CubeTest& engine);

  void createWereld(int position, engine::ObjectList& objects, engine::InfoEntry& info) override;
  void update() override;

 private:
  friend class engine::Room<wereld10_2>;
  static const std::vector<engine::Route<wereld10_2>>& routes();
  static const std::vector<engine::Restorer<wereld10_2>>& restoreSteps();
  bool tripBlocks() const;

  // The boar, his toilet and the trip.
  void clickBoar(rt::Clip* boar, int item);
  void makeBoar(rt::Clip* boar);
  void bite(rt::Clip* boar);
  void setBoarFrame(int frame);
  void clickToilet(rt::Clip* toilet, int item);
  void makeToilet(rt::Clip* toilet);
  void drawCurtains(rt::Clip* toilet, double from, double to, double delay = 0);
  void clickWc(rt::Clip* bowl, int item);
  void clickPlank(rt::Clip* board, int item);
  void makePlank(rt::Clip* board);
  void makeMist(rt::Clip* mist);
  void makeBomen(rt::Clip* trees);
  void clickBomen(rt::Clip* trees, int item);
  void clickKraai(rt::Clip* crow, int item);
  void clickHendel(rt::Clip* winch, int item);
  void turnWinch(rt::Clip* winch);
  void clickGrondBijl(rt::Clip* axe, int item);
  void keepTripMusic();

  // The puzzles.
  void clickSchijfpuzzle(rt::Clip* puzzle, int item);
  void makeSchijfpuzzle(rt::Clip* puzzle);
  void turnDisc(rt::Clip* puzzle, int disc);
  void endTurn(rt::Clip* puzzle);
  void openHatch(rt::Clip* puzzle, int hatch);
  void clickMonkey(rt::Clip* monkeys, int item);
  void playMonkey(rt::Clip* monkeys, int n);
  void clap(rt::Clip* monkey, int times);
  void shrug(rt::Clip* monkey);
  void clickRoos(rt::Clip* poppy, int item);
  void makeRoos(rt::Clip* poppy);
  void clickKastje(rt::Clip* cupboard, int item);
  void clickBijl(rt::Clip* mount, int item);
  void axeFalls(rt::Clip* mount);
  void clickLamp(rt::Clip* chandelier, int item);

  // Where a disc piece stands: its disc and the angle of its place.
  struct Place {
    int disc;
    double angle;
  };
  // The disc puzzle of this view: the discs' pieces and where every piece stands.
  struct Board {
    std::array<std::vector<int>, boar::kDiscCount> discs;
    std::array<Place, boar::kPieceCount> places;
  };
  static Board startBoard();
  Board storedBoard() const;
  void storeBoard(const Board& b);
  static bool topFlowerMarked(const Board& b);
  static bool sidesMarked(const Board& b);

  // What one view keeps beyond the kit's view state; all of it ends with the view.
  Board board_{};
  bool turning_ = false;
  int monkeyStep_ = 0;  // `keus`: how far the monkeys' order is entered
  int petal_ = 1;       // `step`: the next petal of the poppy
  int winchStand_ = 0;  // `stand`: steps of the chandelier below its start height
  bool winchUp_ = false;  // `goUp`
  bool winchMoving_ = false;
  double lampStartY_ = 0;
  bool lampStartKnown_ = false;
};

void registerBoarRoom();
