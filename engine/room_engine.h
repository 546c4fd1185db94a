// The room engine: a level shown as the inside of a box of four walls, with
// close-ups, the inventory panel, the recipe button, the intro card and the
// fade between positions.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/hotspots.h"
#include "engine/inventory.h"
#include "engine/level.h"
#include "runtime/tween.h"
#include "shell/main.h"
#include "shell/progress.h"

namespace engine {

struct Pose;

class CubeTest : public shell::Screen, public shell::LevelScreen {
 public:
  CubeTest(int level, std::shared_ptr<shell::LevelRows> objectFrames, std::shared_ptr<shell::LevelRows> levelInfo,
           std::shared_ptr<std::vector<int>> savedInventory, shell::Main& shell);
  ~CubeTest() override;

  // Moves.
  void moveRoom(int target, int direction = -1, bool exact = false, int returnPos = -1);
  void toCeiling(int target, int direction = 0);

  // Scene objects.
  void setFrame(rt::Clip* object, int frame, int position = -1);
  void setOtherFrame(int object, int frame, int position = -1, int secondPosition = -1);
  void playItem(int object, int frame);
  void makeBump(rt::DisplayObject* clip, int mode = 0);
  void bumpOut(rt::DisplayObject* clip, bool finished = false);
  // Parallax marks a level sets in makeTurning: child names of an object, and shift factors.
  void setTurning(rt::Clip* object, int k, std::string childName);
  void setTurningFactors(rt::DisplayObject* objectOrChild, std::optional<double> x, std::optional<double> y);

  // Services.
  void saveWorldInfo(int index, double value, int position = -1);
  void setInventory(int itemOrSlot, bool add = false, int slot = -1) { inventory_->setInventory(itemOrSlot, add, slot); }
  void useItem() { inventory_->useItem(); }
  void makeTxt(const std::string& text = "???");
  void createParticle(const std::string& kind, double x = -1, double y = -1, bool flag = true,
                      const std::string& action = "none");
  void startLock(double ms = 5000);
  void setOverLay(int mode = 1, double ms = 2000);
  void saveGame() override;
  void update() override;
  void remove() override;
  int levelNum() const override { return levelNum_; }

  // Fields levels read.
  int currentPos = 1;
  int lastPos = -1;
  bool trueLevel = false;
  double placeX = 0, placeY = 0;
  bool mouseDown = false;
  ObjectList itemArray;
  shell::LevelRows& setItemArray() { return *objectFrames_; }
  shell::LevelRows& worldInfoArray() { return *levelInfo_; }
  Inventory& inventory() { return *inventory_; }
  shell::Main& mainShell() { return shell_; }
  rt::Clip* walls() const { return walls_; }
  Level* level() const { return level_.get(); }
  rt::DisplayObject* blackLayer() const { return blackLayer_.get(); }
  bool locked() const { return locked_; }
  rt::Clip* intro() const { return intro_.get(); }

  // Full desktop effects: the 3D lean of the walls with the level clip on them.
  bool fullDesktop() const;

 private:
  struct ObjectData;
  ObjectData& data(const rt::DisplayObject* o);
  void makePos(int target, int direction, int returnPos, bool exact);
  void fillItemArray();
  void destroyItem(rt::Clip* object);
  void getItem(rt::Clip* object);
  void clickItem(bool released);
  void hitItem(int num, rt::Clip* object, bool released);
  void stageMouseDown(rt::Event& e);
  void stageMouseUp(rt::Event& e);
  void turnTo(double seconds, const Pose& walls, const Pose& level);
  void turnBack(double s);
  void turnLeft(double s);
  void turnRight(double s);
  void turnUp(double s);
  void turnDown(double s);
  void setLeft();
  void setRight();
  void setUp();
  void setDown();
  void setZoom();
  void makeIntro();
  void killIntro();
  void removeIntro();
  void unlock();
  void parallax();
  // The scene objects and arrows of this view that a release would act on.
  std::vector<rt::DisplayObject*> clickables();
  void ensureRow(shell::LevelRows& rows, int position, int index);

  int levelNum_;
  std::shared_ptr<shell::LevelRows> objectFrames_;
  std::shared_ptr<shell::LevelRows> levelInfo_;
  std::shared_ptr<std::vector<int>> savedInventory_;
  std::unique_ptr<Inventory> inventory_;
  rt::Clip* walls_ = nullptr;
  std::shared_ptr<Level> level_;
  std::shared_ptr<rt::Clip> recept_;
  std::shared_ptr<rt::Clip> intro_;
  bool introKilled_ = false;
  std::shared_ptr<rt::Bitmap> blackLayer_;
  bool firstRender_ = false;
  int saveIval_ = 0;
  double startScale_ = 1;
  double wereldStartScale_ = 1;
  bool locked_ = false;
  rt::TimerId lockTimer_ = 0;
  rt::Clip* pressed_ = nullptr;
  std::map<const rt::DisplayObject*, std::unique_ptr<ObjectData>> objectData_;
  Hotspots hotspots_;
};

// Plugs the engine in as screen code 2 of the shell.
void registerEngine();

}  // namespace engine
