// The one sound service of the game: effects, one looping music track that
// cross-fades into the next, and a radio track that ducks the music.
#pragma once

#include <string>
#include <string_view>

namespace shell {

class Sounds {
 public:
  static void playSound(std::string_view name, double volume);
  static void playMusic(std::string_view name, double volume = 1);
  static void playRadio(std::string_view name, double volume = 1);
  static void stopRadio();
  static void stopMusic();
  // 0 mutes the music channels at once, 1 restores the current one.
  static void muteMusic(int mode = 0);

  static bool soundMute;
  static bool musicMute;
  static double soundVolume;
  static double musicVolume;
  static double radioVolume;

  // The asset name the current music channel plays ("" when none), for tests and the shell.
  static std::string currentMusic();
  // Fresh state for a new runtime.
  static void reset();
};

}  // namespace shell
