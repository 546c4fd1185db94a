// Level 3, the pheasant's room: a photo studio with a puppet theatre. Ms
// Pheasant wants her picture taken, in three costumes before three patterns
// painted in blood; the fourth picture, with a pistol in her wing, is her last.
#pragma once

#include <vector>

#include "engine/level.h"
#include "levels/wereld10_3/painting.h"

class wereld10_3 : public engine::Room<wereld10_3> {
 public:
  wereld10_3(int levelNum, shell::Main& shell, engine::CubeTest& engine);

  void createWereld(int position, engine::ObjectList& objects, engine::InfoEntry& info) override;
  void update() override;

  using Stroke = pheasant::Stroke;

 private:
  friend class engine::Room<wereld10_3>;
  static const std::vector<engine::Route<wereld10_3>>& routes();
  static const std::vector<engine::Restorer<wereld10_3>>& restoreSteps();

  // The photo shoot.
  void clickVrouw(rt::Clip* pheasant, int item);
  void clickVeren(rt::Clip* pheasant);
  void makeVrouw(rt::Clip* pheasant);
  void clickRol(rt::Clip* roll, int item);
  void clickSchilderij(const engine::Click& click);
  void makeSchilderij(rt::Clip* canvas);
  void checkSchilderij(rt::Clip* canvas);
  void clickCamera(rt::Clip* camera, int item);
  bool takePicture(rt::Clip* camera, rt::Clip* plate);
  void setCamera(rt::Clip* camera);
  void makeCameraVrouw(rt::Clip* camera);
  void makeCameraDoek(rt::Clip* camera);
  void clickPhoto(rt::Clip* holder, int item);
  void makePhoto(rt::Clip* holder);
  void clickBak(rt::Clip* tray, int item);
  void makeCanvasLamp(rt::Clip* lamp) { makeLampje(lamp, 1); }
  void makeCostumeLamp(rt::Clip* lamp) { makeLampje(lamp, 2); }
  void makeLampje(rt::Clip* lamp, int kind);

  // The strokes of this run of the program; a run that finds none clears the pattern flags.
  std::vector<Stroke>& strokes();
  void dropStrokes();
  rt::Clip* strokeSurface() const;

  // The puzzles that yield the tools.
  void clickPoppenkast(rt::Clip* theatre, int item);
  void setPoppenkast(rt::Clip* theatre);
  void strikeJan(rt::Clip* theatre, rt::Clip* katrien, rt::Clip* jan);
  void strikeKatrien(rt::Clip* theatre, rt::Clip* katrien, rt::Clip* jan);
  void dip(rt::Clip* puppet, double delay, double each, bool clearsMoving);
  void smoke(rt::Clip* theatre, rt::Clip* jan);
  void clickMusicBox(rt::Clip* box, int item);
  void setMusicBox(rt::Clip* box);
  void punch(rt::Clip* box);
  void playLine(rt::Clip* box);
  void showHoles(rt::Clip* box);
  void clickClock(rt::Clip* clock, int item);
  void makeClock(rt::Clip* clock);
  void swingPendulum(rt::Clip* clock, double to, bool sound);
  void clickTijm(rt::Clip* thyme, int item);
  void clickWindow(rt::Clip* window, int item);
  void clickGunBox(rt::Clip* box, int item);
  void makeChestOnWall(rt::Clip* chest);

  std::vector<double> grid() const;
  // Whether the pointer is on the named child of an object; false when it has none.
  bool hits(const rt::Container* object, std::string_view child) const {
    const rt::DisplayObject* c = rt::childIn(object, child);
    return c && clickedOn(c);
  }

  // What one view keeps beyond the kit's view state; all of it ends with the view.
  Stroke painting;  // the stroke being painted, in the canvas surface's coordinates
  bool theatreMoving = false;
  bool restsTaken = false;
  bool axeShown = false;
  bool boxMoving = false;
  int turn = 0;
  double papierStart = 0, papier2Start = 0;
  std::vector<double> boxGrid;
};

void registerPheasantRoom();
