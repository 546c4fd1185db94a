// The root of the game: one running screen, at most one menu, at most one
// speech bar, one black layer, the menu button and the border clip; the
// progress tables and their store; settings, links and analytics.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/clip.h"
#include "shell/progress.h"
#include "shell/progress_view.h"
#include "shell/screen.h"
#include "shell/session_store.h"
#include "shell/settings.h"

namespace shell {

class LoadingScreen;

class Main : public Wired {
 public:
  // Screens and menus are plugged in by code; a code without a builder behaves
  // as a code not in the tables.
  using ScreenBuilder = std::function<std::shared_ptr<Screen>(Main&, int argument, int flag)>;
  using MenuBuilder = std::function<std::shared_ptr<Menu>(Main&, int argument, int second)>;
  static void registerScreen(int code, ScreenBuilder b);
  static void registerMenu(int code, MenuBuilder b);
  // The codes that have a builder, in order.
  static std::vector<int> screenCodes();
  static std::vector<int> menuCodes();

  // `loadProgress` tells how much of the game's content has arrived (0 to 1).
  explicit Main(Settings settings, std::function<double()> loadProgress = [] { return 1.0; });
  ~Main() override;

  // Screen changes and menus.
  void openScreen(int code, int argument = -1, bool flag = false);
  void openScreenNow(int code, int argument = 1, int extra = -1);
  void closeBlackScreen();
  void removeBlackScreen();
  void openMenu(int code, int argument = -1, int second = -1);
  void closeMenu(bool instant = false);
  void removeMenu();
  void startCooking(int guest);

  // The speech bar.
  void openTalking(const std::string& line, int placement = 1);
  void closeTalking();
  void removeTalking();

  // Progress.
  void resetGame(bool save = false, int level = -1);
  void resetStars();
  void saveGame(int level, const LevelRows* levelRow, const LevelRows* infoRow, const std::vector<int>* inventoryRow,
                int position);
  void saveOtherLevel(int level, int position, int object, double frame);
  void saveToDisk();
  void loadFromDisk();
  // Saves the player carries between editions: the store's JSON of the five
  // tables, and one taken in after it is checked whole (a refused one changes
  // nothing). A taken one is written at once, and play goes on from the start
  // screen, since no screen may keep rows of the tables it replaced.
  std::string exportSave() const;
  struct Imported {
    bool ok;
    std::string message;  // for the player
  };
  Imported importSave(std::string_view text);
  // The same through the platform's save files, told in the speech bar.
  void exportSaveFile();
  void importSaveFile();
  Tables& tables() { return tables_; }
  Record& progress() { return *tables_.progress; }
  ProgressView progressView() const { return ProgressView(*tables_.progress); }
  // What lasts while the program runs and is never saved; a reset empties it.
  SessionStore& session() { return session_; }

  // Analytics: kind 0 a page view, kind 1 an event.
  void trackThis(int kind, const std::string& name, int value = 0);
  // Hands a web address to the browser; true when it was opened. Anything else
  // is refused with a log line that quotes it.
  bool openLink(const std::string& url);

  // Handlers.
  void openPause();
  // Keys, once play has begun: Escape does what the menu button does, or what
  // the open menu's close does; Enter takes the open dialog's default answer;
  // M switches the sound as the pause screen's switch does. During a fade or
  // while a menu slides, Escape and Enter do nothing.
  void keyDown(const rt::KeyPress& press);
  void update();
  void onAppActivated();
  void onAppDeactivated();
  void beginAll();

  // Fields other parts read.
  int gameID = 4;
  bool high_performance = true;
  const Settings& settings() const { return settings_; }
  int onMobile() const { return settings_.onMobile; }
  int screenNum() const { return screenNum_; }
  Screen* runningLevel() const { return runningLevel_.get(); }
  // The level the running screen plays; -1 when it plays none.
  int runningLevelNum() const;
  Menu* runningMenu() const { return runningMenu_.get(); }
  rt::Clip* runningTalking() const { return talking_.get(); }
  rt::DisplayObject* blackScreen() const { return blackScreen_.get(); }
  rt::Clip* menuKnop() const { return menuKnop_.get(); }
  rt::Clip* zwarteRand() const { return zwarteRand_.get(); }
  static constexpr const char* kStoreName = "ZorbekSave4";

 private:
  std::shared_ptr<rt::Bitmap> makeBlackLayer(double alpha);
  void bringOnTop(rt::DisplayObject* o);
  void keepChromeOnTop();
  void startScreenMusic(int code, int argument, int previous);
  void typeTalking();
  // Releases the button the key stands for on a screen or menu; false when it has none shown.
  bool releaseKeyButton(Wired* on, rt::Key key);

  Settings settings_;
  std::function<double()> loadProgress_;
  Tables tables_;
  SessionStore session_;
  bool gameLoaded_ = false;
  bool soundMuted_ = false;
  bool playing_ = false;

  int screenNum_ = -1;
  std::shared_ptr<Screen> runningLevel_;
  std::shared_ptr<Menu> runningMenu_;
  std::shared_ptr<rt::Bitmap> blackScreen_;
  std::shared_ptr<rt::Bitmap> menuDim_;  // the open menu's dim layer, removed with the menu
  std::shared_ptr<rt::Clip> menuKnop_;
  std::shared_ptr<rt::Clip> zwarteRand_;
  std::shared_ptr<const rt::BitmapData> bmd_;

  // Speech bar.
  std::shared_ptr<rt::Clip> talking_;
  std::string words_;
  std::optional<int> tel_;
  uint64_t lineSetOnFrame_ = 0;
  rt::ListenerId talkListener_ = 0;

  // Loading screen, on the shell's frame 1.
  std::unique_ptr<LoadingScreen> loadingScreen_;
  rt::ListenerId frameListener_ = 0;
};

}  // namespace shell
