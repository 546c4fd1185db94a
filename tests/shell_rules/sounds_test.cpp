/*
 * Runs the static sound manager against a headless runtime and compares the audio calls it makes,
 * the volumes left playing and its own state with what the rules expect. The fixture turns a short
 * script into calls on Sounds mixed with simulated waiting, then reads the outcome back from the
 * driver's recorded calls and log. Most rules are rows of one table; the tests after it look at
 * moments inside a fade, loading, a runtime with no audio service, and reset. Sounds keeps its
 * state in statics, so the fixture resets it before and after each test.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/driver.h"
#include "shell/sounds.h"

namespace {

using shell::Sounds;

// Names as the game asks for them. The library holds them with "MC" added, so "nope", which is not
// listed, takes the missing-asset path.
const std::vector<std::string> kKnownSounds = {"mainMusic", "music1", "music2", "music3", "tesla", "phoneBeep", "woosh"};

class SoundsTest : public ::testing::Test {
 protected:
  // The member d is built before this body runs, so its runtime is there for the reset and for the
  // assets added after it.
  SoundsTest() {
    Sounds::reset();
    for (const auto& name : kKnownSounds) d.runtime().library().addSound(name + "MC");
  }
  // A destructor body runs before the members are destroyed, so the statics are cleared while d
  // still exists.
  ~SoundsTest() override { Sounds::reset(); }

  // Runs a script of "music N", "radio N", "sound N V", "stopRadio", "stopMusic",
  // "mute", "unmute", "muteSounds", "wait S", separated by ';'.
  void run(const std::string& script) {
    // Extraction with >> skips leading blanks, so the space after each ';' is harmless. A "wait"
    // needs a number as its second word, because std::stod throws on anything else.
    std::istringstream steps(script);
    std::string step;
    while (std::getline(steps, step, ';')) {
      std::istringstream words(step);
      std::string op, name;
      words >> op >> name;
      // An empty step, such as the one a doubled ';' makes, is skipped rather than reported as
      // unknown.
      if (op.empty()) continue;
      if (op == "music") Sounds::playMusic(name);
      else if (op == "radio") Sounds::playRadio(name);
      else if (op == "sound") {
        // With no third word the extraction fails before it touches volume, which then stays 1.
        double volume = 1;
        words >> volume;
        Sounds::playSound(name, volume);
      }
      else if (op == "stopRadio") Sounds::stopRadio();
      else if (op == "stopMusic") Sounds::stopMusic();
      else if (op == "mute") Sounds::muteMusic(0);
      else if (op == "unmute") Sounds::muteMusic(1);
      else if (op == "muteSounds") Sounds::soundMute = true;
      else if (op == "wait") d.advanceSeconds(std::stod(name));
      else ADD_FAILURE() << "unknown step " << step;
    }
  }

  // Keeps call order and repeats, so a restarted track is listed twice: "music music1" run two
  // times gives two music1MC plays.
  std::vector<std::string> assetsOf(const std::string& op) const {
    std::vector<std::string> out;
    for (const auto& c : d.audio.calls)
      if (c.op == op) out.push_back(c.asset);
    return out;
  }

  // Channels still playing at a volume above 0, by asset.
  std::map<std::string, double> audible() const {
    std::map<std::string, double> out;
    for (const auto& c : d.audio.calls) {
      if (c.op != "play" || !d.audio.playing(c.channel)) continue;
      const double v = d.audio.volumeOf(c.channel);
      // The threshold counts the rounding residue of a finished fade as silence. Two audible plays
      // of one asset share an entry, and the later one wins.
      if (v > 1e-6) out[c.asset] = v;
    }
    return out;
  }

  rt::ChannelId channelOf(const std::string& asset) const {
    // Searches from the newest call back, so a restarted track gives its latest channel. The
    // result is 0 when the asset was never played.
    for (auto it = d.audio.calls.rbegin(); it != d.audio.calls.rend(); ++it)
      if (it->op == "play" && it->asset == asset) return it->channel;
    return 0;
  }

  headless::Driver d;
};

// One row of the table: a script and the complete outcome expected once it has run.
struct Sequence {
  std::string title;
  std::string script;
  // Assets in the order of their "play" calls, repeats included; a play that is missing or extra
  // fails the row.
  std::vector<std::string> played;
  std::vector<std::string> stopped;
  // The whole set still heard at the end. A track that plays on at volume 0, like music under the
  // radio, must be left out.
  std::map<std::string, double> audible;
  // The asset name with its "MC", or empty when no music is current.
  std::string current;
  std::string logged;  // a log line expected, when not empty
};

// In the row where mute follows two quick tracks, music1MC is stopped while music2MC is only
// silenced: nothing is audible, yet music2MC stays current for a later unmute.
const std::vector<Sequence> kSequences = {
    {"each track fades the one before and is stopped after",
     "music music1; wait 2; music music2; wait 2; music music3; wait 2",
     {"music1MC", "music2MC", "music3MC"}, {"music1MC", "music2MC"}, {{"music3MC", 0.6}}, "music3MC"},
    // Channels alternate 1, 2, 1: the third track takes the first one's channel at
    // once, while the second keeps fading out on its own.
    {"a third track in quick succession takes the first track's channel",
     "music music1; music music2; music music3; wait 2",
     {"music1MC", "music2MC", "music3MC"}, {"music1MC", "music2MC"}, {{"music3MC", 0.6}}, "music3MC"},
    {"asking for the playing track restarts it", "music music1; wait 2; music music1; wait 2",
     {"music1MC", "music1MC"}, {"music1MC"}, {{"music1MC", 0.6}}, "music1MC"},
    {"music asked for while muted keeps the earlier track, unmute brings it back",
     "music music1; wait 2; mute; music music2; wait 2; unmute", {"music1MC"}, {}, {{"music1MC", 0.6}}, "music1MC"},
    {"mute silences both music channels, unmute only the current one",
     "music music1; music music2; mute", {"music1MC", "music2MC"}, {"music1MC"}, {}, "music2MC"},
    {"stopMusic while muted leaves the track for the unmute",
     "music music1; wait 2; mute; stopMusic; unmute", {"music1MC"}, {}, {{"music1MC", 0.6}}, "music1MC"},
    {"stopMusic stops both channels", "music music1; music music2; stopMusic", {"music1MC", "music2MC"},
     {"music1MC", "music2MC"}, {}, ""},
    {"radio with music muted but effects on still plays", "music music1; wait 2; mute; radio tesla",
     {"music1MC", "teslaMC"}, {}, {{"teslaMC", 1}}, "music1MC"},
    {"radio with music and effects muted plays nothing", "mute; muteSounds; radio tesla", {}, {}, {}, ""},
    {"stopRadio with music muted only stops the radio",
     "music music1; wait 2; mute; radio tesla; wait 1; stopRadio; wait 3", {"music1MC", "teslaMC"}, {"teslaMC"}, {},
     "music1MC"},
    {"stopRadio brings the music back", "music music1; wait 2; radio tesla; wait 2; stopRadio; wait 3",
     {"music1MC", "teslaMC"}, {"teslaMC"}, {{"music1MC", 0.6}}, "music1MC"},
    {"a second radio track replaces the first", "radio tesla; radio phoneBeep", {"teslaMC", "phoneBeepMC"},
     {"teslaMC"}, {{"phoneBeepMC", 1}}, ""},
    {"an effect plays once at its volume", "sound woosh 0.5", {"wooshMC"}, {}, {{"wooshMC", 0.5}}, ""},
    {"effects while muted play nothing", "muteSounds; sound woosh 0.5", {}, {}, {}, ""},
    {"muted effects do not stop the music", "music music1; wait 2; muteSounds; sound woosh 1",
     {"music1MC"}, {}, {{"music1MC", 0.6}}, "music1MC"},
    {"an effect without an asset is logged and plays nothing", "sound nope 1", {}, {}, {}, "",
     "nope  sound class not found"},
    {"music without an asset keeps the present track", "music music1; wait 2; music nope; wait 2", {"music1MC"}, {},
     {{"music1MC", 0.6}}, "music1MC", "nope  sound class not found"},
};

TEST_F(SoundsTest, Sequences) {
  for (const Sequence& s : kSequences) {
    SCOPED_TRACE(s.title);
    // Resetting before the clearing wipes any calls or log lines the reset itself causes, so the
    // row sees only what its own script did.
    Sounds::reset();
    d.audio.calls.clear();
    d.log.lines.clear();
    run(s.script);
    EXPECT_EQ(assetsOf("play"), s.played);
    EXPECT_EQ(assetsOf("stop"), s.stopped);
    const auto heard = audible();
    // Comparing sizes first catches an unexpected extra sound, which the loop below would not
    // notice. A failed ASSERT leaves the whole test, so later rows do not run.
    ASSERT_EQ(heard.size(), s.audible.size());
    for (const auto& [asset, volume] : s.audible) {
      ASSERT_TRUE(heard.count(asset)) << asset;
      EXPECT_NEAR(heard.at(asset), volume, 1e-9) << asset;
    }
    EXPECT_EQ(Sounds::currentMusic(), s.current);
    // An empty text means the log is not checked, not that it must be empty.
    if (!s.logged.empty()) {
      EXPECT_TRUE(d.log.contains(s.logged));
    }
  }
}

TEST_F(SoundsTest, CrossFadeStartsTheNewTrackAtOnceAndFadesTheOldOverASecond) {
  run("music mainMusic; wait 2; music music1");
  const rt::ChannelId old = channelOf("mainMusicMC");
  const rt::ChannelId next = channelOf("music1MC");
  EXPECT_DOUBLE_EQ(d.audio.volumeOf(next), 0.6);
  // The last call is the new track's play, since the old track is still fading and its stop has
  // not been recorded.
  EXPECT_EQ(d.audio.calls.back().loops, 9999);

  d.advanceSeconds(0.5);
  // Halfway through, the volume only has to lie between 0 and 0.6 with a margin of 0.01, so the
  // shape of the fade is left open.
  EXPECT_GT(d.audio.volumeOf(old), 0.01);
  EXPECT_LT(d.audio.volumeOf(old), 0.59);
  EXPECT_TRUE(d.audio.playing(old));
  EXPECT_DOUBLE_EQ(d.audio.volumeOf(next), 0.6);

  d.advanceSeconds(0.5);
  EXPECT_DOUBLE_EQ(d.audio.volumeOf(old), 0);
  EXPECT_FALSE(d.audio.playing(old));
  EXPECT_TRUE(d.audio.playing(next));
  EXPECT_DOUBLE_EQ(d.audio.volumeOf(next), 0.6);
}

TEST_F(SoundsTest, RadioDucksTheMusicOverASecondAndReturnsItOverTwo) {
  run("music music1; wait 2; radio tesla");
  const rt::ChannelId music = channelOf("music1MC");
  EXPECT_DOUBLE_EQ(d.audio.volumeOf(channelOf("teslaMC")), 1);

  d.advanceSeconds(0.5);
  EXPECT_GT(d.audio.volumeOf(music), 0.01);
  EXPECT_LT(d.audio.volumeOf(music), 0.59);
  d.advanceSeconds(0.5);
  EXPECT_DOUBLE_EQ(d.audio.volumeOf(music), 0);
  EXPECT_TRUE(d.audio.playing(music));  // ducked, not stopped

  // The radio's play is still among the recorded calls after it stops, so its channel can be
  // looked up. One second is half of the two-second return, hence a volume between the ends.
  run("wait 3; stopRadio; wait 1");
  EXPECT_FALSE(d.audio.playing(channelOf("teslaMC")));
  EXPECT_GT(d.audio.volumeOf(music), 0.01);
  EXPECT_LT(d.audio.volumeOf(music), 0.59);
  d.advanceSeconds(1);
  EXPECT_DOUBLE_EQ(d.audio.volumeOf(music), 0.6);
}

TEST_F(SoundsTest, MuteDuringAFadeInHoldsTheMusicSilent) {
  // The mute comes 0.5 s into the two-second return. Waiting 3 s outlasts the remaining 1.5 s, so
  // a fade still running would show up as volume.
  run("music music1; wait 2; radio tesla; wait 2; stopRadio; wait 0.5; mute; wait 3");
  EXPECT_DOUBLE_EQ(d.audio.volumeOf(channelOf("music1MC")), 0);
  // No wait follows, so unmute must restore 0.6 at once rather than fade in.
  run("unmute");
  EXPECT_DOUBLE_EQ(d.audio.volumeOf(channelOf("music1MC")), 0.6);
}

// Counts what the sound manager asks the audio service to load.
class CountingAudio : public headless::RecordingAudio {
 public:
  bool load(std::string_view asset) override {
    if (!inPlay_) loads.emplace_back(asset);
    return RecordingAudio::load(asset);
  }
  // The recorder checks the asset itself when playing; that is not the manager's load.
  rt::ChannelId play(std::string_view asset, int loops, double volume) override {
    // The base play calls the virtual load, which lands in the override above; the flag keeps that
    // call out of the count.
    inPlay_ = true;
    const rt::ChannelId id = RecordingAudio::play(asset, loops, volume);
    inPlay_ = false;
    return id;
  }
  // Requested assets in order, with repeats and failed loads included.
  std::vector<std::string> loads;

 private:
  bool inPlay_ = false;
};

TEST_F(SoundsTest, SoundsLoadOnceAndMutedEffectsLoadNothing) {
  CountingAudio audio;
  // The runtime holds a plain pointer to this local object, so the last line points it back at the
  // driver's recorder.
  d.runtime().audio = &audio;

  Sounds::soundMute = true;
  Sounds::playSound("woosh", 1);
  EXPECT_TRUE(audio.loads.empty());
  EXPECT_TRUE(audio.calls.empty());

  Sounds::soundMute = false;
  Sounds::playSound("woosh", 1);
  Sounds::playSound("woosh", 0.4);
  // Two plays but one load: the second request reuses the first one's result.
  EXPECT_EQ(audio.loads, std::vector<std::string>{"wooshMC"});
  ASSERT_EQ(audio.calls.size(), 2u);
  EXPECT_EQ(audio.calls[1].loops, 1);
  EXPECT_DOUBLE_EQ(audio.calls[1].volume, 0.4);

  // A missing sound is looked for again on every request.
  Sounds::playSound("nope", 1);
  // The asset appears only after a failed request, so the next request succeeds only if the
  // failure was not remembered.
  d.runtime().library().addSound("nopeMC");
  Sounds::playSound("nope", 1);
  EXPECT_EQ(audio.calls.back().asset, "nopeMC");
  d.runtime().audio = &d.audio;
}

TEST_F(SoundsTest, RulesRunWithoutAnAudioService) {
  d.runtime().audio = nullptr;
  run("music music1; wait 2; music music2; radio tesla; wait 2; stopRadio; sound woosh 1; sound nope 1; wait 3");
  // The current track is followed by name even though no channel was ever opened.
  EXPECT_EQ(Sounds::currentMusic(), "music2MC");
  EXPECT_TRUE(d.log.contains("nope  sound class not found"));
  run("stopMusic");
  EXPECT_EQ(Sounds::currentMusic(), "");
  d.runtime().audio = &d.audio;
}

TEST_F(SoundsTest, ResetForgetsTheOldRuntime) {
  run("music music1; mute; muteSounds");
  Sounds::soundVolume = 0.2;
  Sounds::reset();
  EXPECT_FALSE(Sounds::soundMute);
  EXPECT_FALSE(Sounds::musicMute);
  EXPECT_DOUBLE_EQ(Sounds::soundVolume, 1);
  EXPECT_DOUBLE_EQ(Sounds::musicVolume, 0.6);
  EXPECT_EQ(Sounds::currentMusic(), "");

  // A game in a new runtime starts from silence with the first track on channel 1.
  headless::Driver other;
  other.runtime().library().addSound("music2MC");
  // A second reset, made once the new driver exists, so the next call works with the new runtime.
  Sounds::reset();
  Sounds::playMusic("music2");
  other.advanceSeconds(2);
  ASSERT_FALSE(other.audio.calls.empty());
  EXPECT_EQ(other.audio.calls[0].op, "play");
  EXPECT_EQ(other.audio.calls[0].asset, "music2MC");
  EXPECT_DOUBLE_EQ(other.audio.volumeOf(other.audio.calls[0].channel), 0.6);
  EXPECT_EQ(Sounds::currentMusic(), "music2MC");
}

}  // namespace
