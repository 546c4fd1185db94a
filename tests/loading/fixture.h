// The real shell on the headless driver, with the loading progress in the test's hands.
#pragma once

#include <memory>
#include <string>

#include "platform/headless/driver.h"
#include "shell/main.h"
#include "shell/sounds.h"

namespace loading_test {

// Links that tell apart every row and column they come from.
inline shell::Settings testSettings(int onMobile) {
  shell::Settings s;
  s.onMobile = onMobile;
  s.socialArray = {"https://maker.example/", "https://maker.example/facebook", "https://maker.example/twitter"};
  // Gives twelve rows with the columns in the order site, android, ios, walkthrough, so row 3,
  // column 1 is ".../android/3" and a wrong row or column shows up in the link itself.
  for (int row = 0; row < 12; ++row) {
    nlohmann::json r = nlohmann::json::array();
    for (const char* column : {"site", "android", "ios", "walkthrough"})
      r.push_back("https://maker.example/" + std::string(column) + "/" + std::to_string(row));
    s.urlArray.push_back(r);
  }
  s.portalA.home = "https://portal-a.example/";
  s.portalB.home = "https://portal-b.example/";
  return s;
}

// The shell's progress callback captures this object's address, so a fixture must stay where it
// was built once start has run.
class ShellFixture {
 public:
  void start(shell::Settings settings) {
    // The sound state is shared by the whole program, so it is reset before each new shell is
    // built.
    shell::Sounds::reset();
    for (const char* sound : {"loadingSoundMC", "menuSelectMC", "woosh2MC"}) d.runtime().library().addSound(sound);
    main = std::make_shared<shell::Main>(std::move(settings), [this] { return progress; });
    main->setName("main");
    d.stage().addChild(main);
  }
  rt::Clip* preloaderChild(const std::string& name) {
    return dynamic_cast<rt::Clip*>(d.find("main/preloader/" + name));
  }
  int playsOf(const std::string& asset) const {
    int n = 0;
    // The comparison yields 0 or 1, so n grows by one for each matching "play" call and other
    // operations on the asset are left out.
    for (const auto& c : d.audio.calls) n += c.op == "play" && c.asset == asset;
    return n;
  }

  headless::Driver d{{.libraryDir = OWL_LIBRARY_DIR, .iconsFile = OWL_ICON_FILE}};
  double progress = 0;
  std::shared_ptr<shell::Main> main;
};

}  // namespace loading_test
