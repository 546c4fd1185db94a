/*
 * Checks the sound service against real WAV files that are synthesised into a fresh folder. One
 * test names a driver SDL lacks and expects the same answers without sound; the others run on
 * SDL's dummy device, which consumes the mix in real time, so their waits depend on the sound
 * lengths written at the start. The driver has to be chosen and the files written before the
 * service is built. The volume test also hooks the finished mix and measures its peak from the
 * audio thread.
 */
#include "platform/native/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "native_test_support.h"

namespace {

namespace fs = std::filesystem;
using native::MixerAudio;
using namespace std::chrono_literals;

// Appends the low bytes of the value, lowest first, whatever the host's byte order: 22050 is
// 0x5622, so four bytes come out as 22 56 00 00. Anything above the requested width is dropped.
void putLE(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// A 16-bit mono PCM tone of the given length, as the sound tool writes them.
void writeTone(const fs::path& file, int millis) {
  constexpr uint32_t kRate = 22050;
  // Multiplying before dividing keeps short lengths exact: 60 ms gives 1323 samples. The longest
  // tone, 5000 ms, reaches 110250000 before the division, which still fits 32 bits.
  const uint32_t samples = kRate * static_cast<uint32_t>(millis) / 1000;
  std::string wav = "RIFF";
  // The size counts what follows this field: 4 bytes of WAVE, 24 of the format chunk, 8 of the
  // data header, then two bytes per sample.
  putLE(wav, 36 + samples * 2, 4);
  wav += "WAVEfmt ";
  putLE(wav, 16, 4);
  putLE(wav, 1, 2);  // PCM
  putLE(wav, 1, 2);  // mono
  putLE(wav, kRate, 4);
  putLE(wav, kRate * 2, 4);
  putLE(wav, 2, 2);
  putLE(wav, 16, 2);
  wav += "data";
  putLE(wav, samples * 2, 4);
  // A step of 0.06 radians makes a wave of about 105 samples, just under 5 ms, so even a short
  // listening window catches the peak of 8000.
  for (uint32_t i = 0; i < samples; ++i)
    putLE(wav, static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.06))), 2);
  native_test::writeFile(file, wav);
}

class MixerAudioTest : public native_test::NativeTest {
 protected:
  // SDL reads this variable when its audio starts, so it must be set before a MixerAudio is built.
  // It stays set for the whole process.
  void useDriver(const char* driver) { setenv("SDL_AUDIODRIVER", driver, 1); }

  void writeSounds() {
    writeTone(dir / "clickSoundMC.wav", 60);
    writeTone(dir / "mainMusicMC.wav", 100);
    writeTone(dir / "knockMC.wav", 300);
    writeTone(dir / "creakMC.wav", 500);
    writeTone(dir / "longMC.wav", 5000);
  }

  // Polls every 5 ms and looks once more after the deadline, so a sound that ends during the last
  // sleep still counts as silent.
  static bool waitUntilSilent(const MixerAudio& audio, rt::ChannelId id, std::chrono::milliseconds limit) {
    for (auto until = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < until;) {
      if (!audio.playing(id)) return true;
      std::this_thread::sleep_for(5ms);
    }
    return !audio.playing(id);
  }
};

// ---- Without a device -------------------------------------------------------

TEST_F(MixerAudioTest, WithoutADeviceItIsSilentAndOtherwiseAnswersTheSame) {
  useDriver("no-such-audio-driver");
  writeSounds();
  MixerAudio audio(dir);
  ASSERT_TRUE(audio.silent());
  // Building the service logs the lack of a device once; the count is checked again at the end, so
  // misses and calls on silent ids must add nothing.
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_TRUE(log.contains("audio"));

  EXPECT_TRUE(audio.load("clickSoundMC"));
  EXPECT_FALSE(audio.load("noSuchSoundMC"));
  EXPECT_FALSE(audio.load("../native/clickSoundMC"));

  const rt::ChannelId music = audio.play("mainMusicMC", 9999, 0.6);
  const rt::ChannelId click = audio.play("clickSoundMC", 1, 1);
  EXPECT_NE(music, 0u);
  EXPECT_NE(click, 0u);
  EXPECT_NE(music, click);
  EXPECT_EQ(audio.play("noSuchSoundMC", 1, 1), 0u);
  EXPECT_FALSE(audio.playing(music));

  audio.setVolume(music, 0.3);
  audio.stop(music);
  audio.stop(0);
  EXPECT_EQ(log.lines.size(), 1u);
}

// ---- With SDL's dummy device, which mixes in real time ------------------------

class MixerAudioDeviceTest : public MixerAudioTest {
 protected:
  void SetUp() override {
    useDriver("dummy");
    writeSounds();
    // Built here rather than in a constructor because the driver and the files must come first. As
    // a member of the derived fixture it is destroyed before the log, the runtime and the folder.
    audio = std::make_unique<MixerAudio>(dir);
    if (audio->silent()) GTEST_SKIP() << "this SDL has no dummy audio driver";
  }
  std::unique_ptr<MixerAudio> audio;
};

TEST_F(MixerAudioDeviceTest, PlaysStopsAndAnswersWhetherPlaying) {
  const rt::ChannelId id = audio->play("longMC", 1, 0.5);
  ASSERT_NE(id, 0u);
  EXPECT_TRUE(audio->playing(id));
  audio->setVolume(id, 0.1);
  EXPECT_TRUE(audio->playing(id));
  audio->stop(id);
  EXPECT_FALSE(audio->playing(id));
  EXPECT_EQ(audio->play("noSuchSoundMC", 1, 1), 0u);
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(MixerAudioDeviceTest, AnOldIdNeverReachesTheNewerSoundOnItsChannel) {
  const rt::ChannelId click = audio->play("clickSoundMC", 1, 1);
  ASSERT_NE(click, 0u);
  ASSERT_TRUE(waitUntilSilent(*audio, click, 2s));

  // The mixer hands the freed channel to the next sound.
  const rt::ChannelId music = audio->play("longMC", 9999, 1);
  ASSERT_NE(music, 0u);
  EXPECT_NE(music, click);
  // The click has ended, so its id is stale: muting and stopping through it must leave the music
  // alone even if both used the same channel.
  audio->setVolume(click, 0);
  audio->stop(click);
  EXPECT_FALSE(audio->playing(click));
  EXPECT_TRUE(audio->playing(music));
}

TEST_F(MixerAudioDeviceTest, ManyEffectsPlayAtOnce) {
  std::set<rt::ChannelId> ids;
  for (int i = 0; i < 80; ++i) ids.insert(audio->play("longMC", 1, 0.2));
  // A set folds repeated ids together, so 80 entries prove 80 different ids. One failed call would
  // still leave 80 entries, hence the separate look for 0. SDL_mixer starts with 8 channels, so
  // the service must provide more.
  EXPECT_EQ(ids.size(), 80u);
  EXPECT_FALSE(ids.count(0));
  for (rt::ChannelId id : ids) EXPECT_TRUE(audio->playing(id));
}

TEST_F(MixerAudioDeviceTest, LoopsCountEveryPass) {
  // Played together, one pass of 500 ms ends before two of 300 ms; had either
  // got one pass too many or too few, the order would flip.
  const rt::ChannelId once = audio->play("creakMC", 1, 1);
  const rt::ChannelId twice = audio->play("knockMC", 2, 1);
  const rt::ChannelId music = audio->play("mainMusicMC", 9999, 1);
  ASSERT_TRUE(waitUntilSilent(*audio, once, 3s));
  EXPECT_TRUE(audio->playing(twice));
  EXPECT_TRUE(waitUntilSilent(*audio, twice, 3s));
  EXPECT_TRUE(audio->playing(music));
}

TEST_F(MixerAudioDeviceTest, SoundsAreHeldAsCompactlyAsTheirFiles) {
  ASSERT_TRUE(audio->load("longMC"));
  const auto file = fs::file_size(dir / "longMC.wav");
  // longMC is 220500 bytes of samples plus a 44-byte header. Stereo or a doubled rate would hold
  // about 441000 bytes, far over this bound; the next one proves the samples really are held.
  EXPECT_LE(audio->heldBytes(), file) << "converted to a wider format when loaded";
  EXPECT_GT(audio->heldBytes(), file * 9 / 10);
}

TEST_F(MixerAudioDeviceTest, PreparedSoundsLoadInTheBackgroundAndPlayAtOnceMeanwhile) {
  const std::vector<std::string> names{"longMC", "creakMC", "noSuchSoundMC", "knockMC", "clickSoundMC", "mainMusicMC"};
  audio->prepare(names);
  // Played before the loader reaches it: it loads at once.
  const rt::ChannelId click = audio->play("clickSoundMC", 1, 1);
  EXPECT_NE(click, 0u);
  for (auto until = std::chrono::steady_clock::now() + 5s;
       audio->prepared() < names.size() && std::chrono::steady_clock::now() < until;)
    std::this_thread::sleep_for(5ms);
  // The missing file and the one already loaded by play count too, otherwise the total would not
  // reach 6.
  ASSERT_EQ(audio->prepared(), names.size());
  EXPECT_TRUE(log.lines.empty()) << "a missing sound is no fault of the loader";
  for (const char* name : {"longMC", "creakMC", "knockMC", "mainMusicMC"}) EXPECT_NE(audio->play(name, 1, 0.1), 0u) << name;
  EXPECT_EQ(audio->play("noSuchSoundMC", 1, 1), 0u);
}

TEST_F(MixerAudioDeviceTest, AnUnreadableSoundIsLoggedOnTheGameThreadAndTheRestLoad) {
  native_test::writeFile(dir / "brokenMC.wav", "RIFF, but no sound in it");
  audio->prepare({"brokenMC", "knockMC"});
  for (auto until = std::chrono::steady_clock::now() + 5s;
       audio->prepared() < 2 && std::chrono::steady_clock::now() < until;)
    std::this_thread::sleep_for(5ms);
  ASSERT_EQ(audio->prepared(), 2u);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_TRUE(log.contains("brokenMC"));
  EXPECT_NE(audio->play("knockMC", 1, 0.1), 0u);
}

// A game that closes while its sounds still load waits for the loader, not for every sound.
TEST_F(MixerAudioDeviceTest, ClosingWhileLoadingStopsTheLoader) {
  std::vector<std::string> many(2000, "longMC");
  audio->prepare(many);
  const auto start = std::chrono::steady_clock::now();
  audio.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
}

// The loudest sample of the mix the device received since the last reset.
std::atomic<int> g_peak{0};

// SDL_mixer calls this on the audio thread with each finished buffer, hence the atomic peak.
// Samples are widened to int before abs, since 32768 does not fit in 16 bits.
void measurePeak(void*, Uint8* stream, int bytes) {
  const auto* samples = reinterpret_cast<const int16_t*>(stream);
  int peak = g_peak.load();
  for (int i = 0; i < bytes / 2; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
  g_peak.store(peak);
}

int peakOver(std::chrono::milliseconds settle, std::chrono::milliseconds listen) {
  std::this_thread::sleep_for(settle);  // lets buffers mixed at the old volume drain
  g_peak.store(0);
  std::this_thread::sleep_for(listen);
  return g_peak.load();
}

TEST_F(MixerAudioDeviceTest, VolumesReachTheMix) {
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
  if (format != AUDIO_S16SYS) GTEST_SKIP() << "the mix is not 16-bit";
  Mix_SetPostMix(measurePeak, nullptr);

  const rt::ChannelId quiet = audio->play("longMC", 1, 0.25);
  const int quarter = peakOver(0ms, 150ms);
  audio->stop(quiet);
  const rt::ChannelId tone = audio->play("longMC", 1, 1);
  const int full = peakOver(100ms, 150ms);
  audio->setVolume(tone, 0.5);
  const int half = peakOver(100ms, 150ms);
  audio->setVolume(tone, 0);
  const int muted = peakOver(100ms, 150ms);
  Mix_SetPostMix(nullptr, nullptr);

  ASSERT_GT(full, 4000);
  // With a full peak of 8000, half must land within 800 of 4000 and a quarter within 800 of 2000.
  // The check above stops a silent mix from passing with tolerances of 0.
  EXPECT_NEAR(half, full / 2, full / 10);
  EXPECT_NEAR(quarter, full / 4, full / 10);
  EXPECT_EQ(muted, 0);
}

}  // namespace
