// Checks the sounds the build generated, the way the game will use them:
// every name it plays must load as a WAV, effects must be short, dry and
// evenly loud, music must loop without a click, and the owner's voice must
// fit the time each scene gives it.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Selects the length limits in EverySound and the suite that runs the further checks for a sound.
enum class Kind { Effect, Voice, Music };

struct Sound {
  // The bare name; load adds "MC.wav", and test names are built from it too.
  const char* name;
  Kind kind;
};

// GoogleTest finds this by argument-dependent lookup. Without it a failing parameter would be
// printed as the raw bytes of the struct.
void PrintTo(const Sound& s, std::ostream* os) { *os << s.name; }

// Every sound the game asks for by name: the music tracks, the radio tracks
// and the effects. Written out here rather than read from the recipes, so a
// missing recipe fails.
const std::vector<Sound> kSounds = {
    {"mainMusic", Kind::Music}, {"music1", Kind::Music}, {"music2", Kind::Music}, {"music3", Kind::Music},
    {"music4", Kind::Music}, {"music5", Kind::Music}, {"music6", Kind::Music}, {"music6b", Kind::Music},
    {"music7", Kind::Music}, {"musicDinner", Kind::Music}, {"musicSpace", Kind::Music}, {"forest", Kind::Music},
    // Radio-only tracks loop like music; "tesla" is also played once as an effect.
    {"phoneBeep", Kind::Music}, {"tesla", Kind::Music},
    {"applaus", Kind::Effect}, {"bat1", Kind::Effect}, {"bat2", Kind::Effect}, {"beam1", Kind::Effect},
    {"bekken", Kind::Effect}, {"boar", Kind::Effect}, {"boxA", Kind::Effect}, {"boxC", Kind::Effect},
    {"boxD", Kind::Effect}, {"boxE", Kind::Effect}, {"boxF", Kind::Effect}, {"boxG", Kind::Effect},
    {"chewing", Kind::Effect}, {"clickSound", Kind::Effect}, {"cogs", Kind::Effect}, {"creak", Kind::Effect},
    {"crow", Kind::Effect}, {"deer1", Kind::Effect}, {"deer2", Kind::Effect}, {"drip", Kind::Effect},
    {"ending1", Kind::Voice}, {"ending2", Kind::Voice}, {"ending3", Kind::Voice}, {"ending3b", Kind::Voice},
    {"ending4", Kind::Voice}, {"ending5", Kind::Voice}, {"ending6", Kind::Voice}, {"ending6b", Kind::Voice},
    {"ending7", Kind::Voice}, {"fart1", Kind::Effect}, {"fart2", Kind::Effect}, {"fling", Kind::Effect},
    {"gurgle", Kind::Effect}, {"intro1", Kind::Voice}, {"intro2", Kind::Voice}, {"intro5", Kind::Voice},
    {"intro6", Kind::Voice}, {"intro7", Kind::Voice}, {"intro8", Kind::Voice}, {"intro9", Kind::Voice},
    {"intro10", Kind::Voice}, {"intro11", Kind::Voice}, {"klepel", Kind::Effect}, {"knock", Kind::Effect},
    {"lightOn", Kind::Effect}, {"loadingSound", Kind::Effect}, {"lockedDoor", Kind::Effect},
    {"matches", Kind::Effect}, {"menuSelect", Kind::Effect}, {"metal", Kind::Effect}, {"metalDoor", Kind::Effect},
    {"parrot", Kind::Effect}, {"pheasant1", Kind::Effect}, {"pheasant2", Kind::Effect},
    {"phoneHello", Kind::Effect}, {"phonePortrait", Kind::Effect}, {"phoneRing", Kind::Effect},
    {"photoFlash", Kind::Effect}, {"pigeon1", Kind::Effect}, {"pigeon2", Kind::Effect}, {"pop", Kind::Effect},
    {"pour", Kind::Effect}, {"rabbit1", Kind::Effect}, {"rabbit2", Kind::Effect}, {"radioNoise", Kind::Effect},
    {"rattle", Kind::Effect}, {"rip", Kind::Effect}, {"rustle", Kind::Effect}, {"rustle2", Kind::Effect},
    {"scary1", Kind::Effect}, {"scary2", Kind::Effect}, {"scary3", Kind::Effect}, {"scary4", Kind::Effect},
    {"sizzling", Kind::Effect}, {"slideSound", Kind::Effect}, {"slime", Kind::Effect}, {"slurp", Kind::Effect},
    {"sunrise", Kind::Effect}, {"sunset", Kind::Effect}, {"thunder", Kind::Effect}, {"ting", Kind::Effect},
    {"toad", Kind::Effect}, {"tokWood", Kind::Effect}, {"tokWood1", Kind::Effect}, {"tokWood2", Kind::Effect},
    {"tokWood3", Kind::Effect}, {"tong", Kind::Effect}, {"twinkle", Kind::Effect}, {"unlockDoor", Kind::Effect},
    {"unlockLock", Kind::Effect}, {"waterBubbles", Kind::Effect}, {"woosh", Kind::Effect},
    {"woosh1", Kind::Effect}, {"woosh2", Kind::Effect}, {"woosh3", Kind::Effect}, {"woosh4", Kind::Effect},
};

// The intro's voices in the order the scene plays them, with the time the
// scene waits after each before the next line.
const std::vector<std::pair<std::string, double>> kIntroWaits = {
    {"intro1", 4.7}, {"intro2", 6.2}, {"intro5", 3.7}, {"intro6", 3.5}, {"intro7", 4.5},
    {"intro8", 2.7}, {"intro9", 4.0}, {"intro10", 3.7}, {"intro11", 4.0}};

const fs::path kSoundDir = OWL_SOUND_DIR;
const fs::path kLinesFile = fs::path(OWL_ASSET_DIR) / "text" / "owner_lines.json";

// Returns copies in table order, so the suites made from it list their sounds in that order.
std::vector<Sound> soundsOf(Kind kind) {
  std::vector<Sound> out;
  std::copy_if(kSounds.begin(), kSounds.end(), std::back_inserter(out), [&](const Sound& s) { return s.kind == kind; });
  return out;
}

// The zero defaults double as the result of a failed load: no samples, no rate and a length of 0.
struct Wav {
  int format = 0, channels = 0, rate = 0, bits = 0;
  std::vector<double> samples; // in [-1, 1)
  // Samples divided by rate is the length only for one channel, which EverySound requires. A rate
  // of 0 gives 0 instead of a division by zero.
  double seconds() const { return rate ? double(samples.size()) / rate : 0.0; }
};

// Reads a little-endian number from its highest byte down: the bytes 22 56 (hex) give 0x5622,
// which is 22050. The cast to an unsigned byte stops values above 127 from being sign-extended.
// The caller must keep the range inside b.
std::uint32_t le(const std::string& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | std::uint8_t(b[at + std::size_t(i)]);
  return v;
}

// A file that cannot be opened reads as an empty string, which readWav rejects and the JSON parser
// throws on.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A strict reader: the chunk sizes must agree with the file, as a player expects.
std::optional<Wav> readWav(const fs::path& path) {
  std::string b = readFile(path);
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return std::nullopt;
  // The RIFF size leaves out its own eight-byte header: a file of 1044 bytes must say 1036.
  if (le(b, 4, 4) + 8 != b.size()) return std::nullopt;
  Wav w;
  bool haveData = false;
  // Walks the chunks in file order. Those other than "fmt " and "data" are stepped over by their
  // size.
  for (std::size_t at = 12; at + 8 <= b.size();) {
    std::string id = b.substr(at, 4);
    std::size_t size = le(b, at + 4, 4);
    at += 8;
    // A chunk that claims more bytes than remain is refused here, which keeps the sample loop
    // inside the buffer.
    if (at + size > b.size()) return std::nullopt;
    if (id == "fmt ") {
      w.format = int(le(b, at, 2));
      w.channels = int(le(b, at + 2, 2));
      // The byte rate and block alignment between this field and the bit depth are not read.
      w.rate = int(le(b, at + 4, 4));
      w.bits = int(le(b, at + 14, 2));
    } else if (id == "data" && w.bits == 16) {
      // Samples are taken only once a "fmt " chunk has set 16 bits; with data first, or another
      // depth, haveData stays false and the file is refused. Dividing by 32768 maps -32768 to -1
      // and 32767 to just under 1.
      for (std::size_t i = 0; i + 1 < size; i += 2)
        w.samples.push_back(double(std::int16_t(le(b, at + i, 2))) / 32768.0);
      haveData = true;
    }
    // RIFF pads chunks to an even length without counting the pad byte, so a chunk of 5 bytes
    // moves the position by 6.
    at += size + (size & 1);
  }
  if (!haveData) return std::nullopt;
  return w;
}

// A bad file is reported without ending the test, and the empty Wav returned lets the caller stop
// on its missing samples.
Wav load(const std::string& name) {
  auto w = readWav(kSoundDir / (name + "MC.wav"));
  if (!w) ADD_FAILURE() << name << "MC.wav is missing or not a valid WAV";
  return w ? *w : Wav{};
}

// Amplitude to decibels relative to full scale: 1 gives 0 and 0.1 gives -20. The floor of 1e-9
// turns silence into -180 instead of minus infinity.
double dB(double v) { return 20.0 * std::log10(std::max(v, 1e-9)); }

double rms(const std::vector<double>& s, std::size_t from, std::size_t count) {
  // Cuts the window at the end of the samples. The inner min stops the unsigned subtraction from
  // wrapping when from lies past the end; the count is then 0 and so is the result.
  count = std::min(count, s.size() - std::min(from, s.size()));
  double sum = 0;
  for (std::size_t i = from; i < from + count; ++i) sum += s[i] * s[i];
  return count ? std::sqrt(sum / double(count)) : 0.0;
}

// Levels in 20 ms steps over 40 ms windows.
std::vector<double> levelTrack(const Wav& w) {
  // At 22050 samples a second the window is 882 samples and the hop 441, so index i starts at i *
  // 0.02 s. The tail and ring times below rely on that.
  std::size_t win = std::size_t(w.rate * 0.04), hop = win / 2;
  std::vector<double> out;
  for (std::size_t at = 0; at + win <= w.samples.size(); at += hop) out.push_back(rms(w.samples, at, win));
  // A sound shorter than one window still gets one level, so callers can take the maximum.
  if (out.empty()) out.push_back(rms(w.samples, 0, w.samples.size()));
  return out;
}

// Loudest 200 ms, unweighted.
double loudness(const Wav& w) {
  // The window moves by a quarter of its length, about 50 ms, so a loud moment is not split
  // between two windows. A sound of 200 ms or less is averaged over its own length, with no
  // silence added to pull it down.
  std::size_t win = std::size_t(w.rate * 0.2);
  if (w.samples.size() <= win) return dB(rms(w.samples, 0, w.samples.size()));
  double best = 0;
  for (std::size_t at = 0; at + win <= w.samples.size(); at += win / 4) best = std::max(best, rms(w.samples, at, win));
  return dB(best);
}

double peak(const Wav& w) {
  double p = 0;
  for (double s : w.samples) p = std::max(p, std::abs(s));
  return p;
}

// GoogleTest accepts only letters, digits and underscores here and needs unique names within a
// suite, so new entries in kSounds must keep to that.
std::string testName(const testing::TestParamInfo<Sound>& info) { return info.param.name; }

// --- every sound ----------------------------------------------------------

class EverySound : public testing::TestWithParam<Sound> {};

TEST_P(EverySound, IsAPlayableWavThatIsNotSilentAndHasASensibleLength) {
  const Sound& s = GetParam();
  Wav w = load(s.name);
  ASSERT_FALSE(w.samples.empty());
  EXPECT_EQ(w.format, 1) << "PCM";
  EXPECT_EQ(w.channels, 1);
  EXPECT_EQ(w.bits, 16);
  EXPECT_EQ(w.rate, 22050);
  // -20 dB is a peak of a tenth of full scale; the -30 dB below is an RMS level of about 0.03.
  EXPECT_GT(dB(peak(w)), -20.0) << "too quiet to hear";
  EXPECT_GT(loudness(w), -30.0) << "nearly silent";
  // Shortest and longest length in seconds for the kind: an effect of 0.03 s is about 660 samples,
  // and a music loop must last at least 20 s.
  auto [lo, hi] = s.kind == Kind::Music ? std::pair{20.0, 60.0}
                  : s.kind == Kind::Voice ? std::pair{0.4, 7.0}
                                          : std::pair{0.03, 4.0};
  EXPECT_GE(w.seconds(), lo);
  EXPECT_LE(w.seconds(), hi);
  // 0.999 of full scale is about 32735, so samples at the limit or within some thirty steps of it
  // count as clipped.
  std::size_t clipped = std::count_if(w.samples.begin(), w.samples.end(), [](double v) { return std::abs(v) > 0.999; });
  EXPECT_EQ(clipped, 0u) << "clipped samples";
}

INSTANTIATE_TEST_SUITE_P(Sounds, EverySound, testing::ValuesIn(kSounds), testName);

TEST(Manifest, ListsEverySoundWithItsFile) {
  json manifest = json::parse(readFile(kSoundDir / "manifest.json"));
  std::map<std::string, std::string> files;
  for (const auto& s : manifest.at("sounds")) files[s.at("name")] = s.at("file");
  // operator[] adds an empty string for a name the manifest lacks, so a missing entry fails the
  // comparison. Extra entries in the manifest are not reported.
  for (const auto& s : kSounds) EXPECT_EQ(files[s.name], std::string(s.name) + "MC.wav") << s.name;
}

// --- effects --------------------------------------------------------------

class Effect : public testing::TestWithParam<Sound> {};

// The game's volumes (0.2 to 1) only mean something if the effects start
// out about equally loud; and effects stay dry, with no long ringing tail.
TEST_P(Effect, IsEvenlyLoudAndDry) {
  Wav w = load(GetParam().name);
  ASSERT_FALSE(w.samples.empty());
  // The two limits are 14 dB apart, so the loudest effect may have about five times the level of
  // the softest.
  EXPECT_GT(loudness(w), -26.0);
  EXPECT_LT(loudness(w), -12.0);

  std::vector<double> levels = levelTrack(w);
  double loudest = *std::max_element(levels.begin(), levels.end());
  // Index of the last window that reaches a tenth of the loudest one, which is 20 dB below it.
  std::size_t lastLoud = 0;
  for (std::size_t i = 0; i < levels.size(); ++i)
    if (levels[i] >= loudest * 0.1) lastLoud = i;
  // Measured from the start of that window to the end of the file. For a sound of 1.5 s whose last
  // loud window is number 40, it is 1.5 - 0.8 = 0.7 s, which passes.
  double tail = w.seconds() - double(lastLoud) * 0.02;
  EXPECT_LT(tail, 0.8) << "rings on for too long after its last loud moment";

  // The last 5 ms, about 110 samples, must lie 30 dB below the loudest window, so the sound has
  // faded before the file ends.
  std::size_t end = std::size_t(w.rate * 0.005);
  EXPECT_LT(dB(rms(w.samples, w.samples.size() - end, end) / loudest), -30.0) << "cut off mid-sound";
}

INSTANTIATE_TEST_SUITE_P(Effects, Effect, testing::ValuesIn(soundsOf(Kind::Effect)), testName);

TEST(Effects, NoTwoAreTheSame) {
  std::map<std::string, std::string> seen;
  for (const auto& s : soundsOf(Kind::Effect)) {
    std::string bytes = readFile(kSoundDir / (std::string(s.name) + "MC.wav"));
    // Keyed by the whole file content, emplace keeps the first name, so the message can say which
    // sound was copied. Files that cannot be read count as equal, being empty strings.
    auto [it, fresh] = seen.emplace(bytes, s.name);
    EXPECT_TRUE(fresh) << s.name << " is a copy of " << it->second;
  }
}

// Zero crossings per second: a rough pitch for a bell.
double crossingRate(const Wav& w) {
  // Looks at the first 100 ms only, near the strike. A pure tone crosses zero twice a cycle, so
  // 440 Hz gives a rate of about 880.
  std::size_t n = std::min(w.samples.size(), std::size_t(w.rate * 0.1)), crossings = 0;
  for (std::size_t i = 1; i < n; ++i) crossings += (w.samples[i - 1] < 0) != (w.samples[i] < 0);
  return double(crossings) / (double(n) / w.rate);
}

// Time for the sound to fall 30 dB below its loudest moment.
double ringTime(const Wav& w) {
  std::vector<double> levels = levelTrack(w);
  auto top = std::max_element(levels.begin(), levels.end());
  // The search starts at the loudest window, so a quiet attack is not taken for the decay; 0.0316
  // is -30 dB. A sound that never falls that far is measured to its end. With the top at window 3
  // and quiet at 28, the time is 25 * 0.02 = 0.5 s.
  auto quiet = std::find_if(top, levels.end(), [&](double v) { return v < *top * 0.0316; });
  return double(quiet - top) * 0.02;
}

TEST(Effects, TingAndTongAreTwoDifferentBells) {
  EXPECT_GT(crossingRate(load("ting")), 1.5 * crossingRate(load("tong")));
}

// Each metal sound is held against each wooden one: if a wooden knock fades in 0.1 s, the metal
// must ring for more than 0.2 s.
TEST(Effects, MetalRingsLongerThanWood) {
  for (const char* metal : {"metal", "ting"})
    for (const char* wood : {"tokWood1", "tokWood2", "klepel"})
      EXPECT_GT(ringTime(load(metal)), 2.0 * ringTime(load(wood))) << metal << " against " << wood;
}

// --- music loops ----------------------------------------------------------

class MusicLoop : public testing::TestWithParam<Sound> {};

// A loop restarts at its first sample right after its last: the jump there
// must be no bigger than the signal's own motion around the seam.
TEST_P(MusicLoop, JoinsWithoutAClick) {
  Wav w = load(GetParam().name);
  // Also keeps the two stretches of about 110 samples examined below inside the file and apart
  // from each other.
  ASSERT_GT(w.samples.size(), 1000u);
  const auto& s = w.samples;
  std::size_t n = s.size(), near = std::size_t(w.rate * 0.005);
  double motion = 0;
  // Finds the largest step between neighbouring samples in the first and last 5 ms, which sets how
  // big a jump passes unnoticed at the seam.
  for (std::size_t i = 1; i < near; ++i) {
    motion = std::max(motion, std::abs(s[i] - s[i - 1]));
    motion = std::max(motion, std::abs(s[n - i] - s[n - i - 1]));
  }
  double seam = std::abs(s.front() - s.back());
  // The extra 0.002, about 65 steps of a 16-bit sample, leaves room for loops whose ends are
  // almost silent and hardly move.
  EXPECT_LE(seam, motion + 0.002) << "seam jump " << seam << ", largest nearby step " << motion;
}

INSTANTIATE_TEST_SUITE_P(Loops, MusicLoop, testing::ValuesIn(soundsOf(Kind::Music)), testName);

// --- the owner's lines ------------------------------------------------------

struct Line {
  // The sound is the bare name as in kSounds, which is how lines and recordings are matched.
  std::string scene, sound, text;
  // The most time the recording may take, not its measured length.
  double seconds;
  int order;
};

// Flattens the scenes into one list and keeps the scene name on each line. at() throws on a
// missing key, so an incomplete table fails the test that reads it.
std::vector<Line> ownerLines() {
  json table = json::parse(readFile(kLinesFile));
  std::vector<Line> lines;
  for (const auto& scene : table.at("scenes"))
    for (const auto& l : scene.at("lines"))
      lines.push_back({scene.at("scene"), l.at("sound"), l.at("text"), l.at("seconds"), l.at("order")});
  return lines;
}

// The pointer refers into the caller's vector, so it is valid only while that vector lives
// unchanged. It is null when no line has the sound.
const Line* findLine(const std::vector<Line>& lines, const std::string& sound) {
  auto it = std::find_if(lines.begin(), lines.end(), [&](const Line& l) { return l.sound == sound; });
  return it == lines.end() ? nullptr : &*it;
}

TEST(OwnerLines, VoiceEveryVoiceSoundExactlyOnce) {
  std::vector<Line> lines = ownerLines();
  // A multiset keeps repeats, so a sound listed twice in the table fails the comparison; a plain
  // set would hide it.
  std::multiset<std::string> inTable;
  for (const auto& l : lines) inTable.insert(l.sound);
  std::multiset<std::string> expected;
  for (const auto& s : soundsOf(Kind::Voice)) expected.insert(s.name);
  // Nine intro voices and nine endings. Adding a voice to kSounds means raising this number too.
  EXPECT_EQ(expected.size(), 18u);
  EXPECT_EQ(inTable, expected);
}

TEST(OwnerLines, IntroRunsInTheSceneOrderAndFitsItsWaits) {
  std::vector<Line> lines = ownerLines();
  std::vector<Line> intro;
  std::copy_if(lines.begin(), lines.end(), std::back_inserter(intro), [](const Line& l) { return l.scene == "intro"; });
  // The table may list the lines in another sequence; the order field decides.
  std::sort(intro.begin(), intro.end(), [](const Line& a, const Line& b) { return a.order < b.order; });
  ASSERT_EQ(intro.size(), kIntroWaits.size());
  for (std::size_t i = 0; i < intro.size(); ++i) {
    EXPECT_EQ(intro[i].sound, kIntroWaits[i].first) << "step " << i + 1;
    // Compares the table's limit with the scene's wait. VoiceLine holds the recording to the same
    // limit, so together they give recording <= seconds <= wait.
    EXPECT_LE(intro[i].seconds, kIntroWaits[i].second) << intro[i].sound;
  }
}

TEST(OwnerLines, FinaleLinesCarryTheOwlsLabelAndTheFixedWords) {
  std::vector<Line> lines = ownerLines();
  for (const auto& l : lines)
    if (l.scene == "finale") {
      // rfind with position 0 can match only at the start, so this tests for a prefix.
      EXPECT_EQ(l.text.rfind("Mr owl: ", 0), 0u) << l.sound;
    }
  const Line* cubes = findLine(lines, "ending5");
  const Line* look = findLine(lines, "ending7");
  ASSERT_TRUE(cubes && look);
  EXPECT_EQ(cubes->text, "Mr owl: Take a look at the black cubes, will you?");
  EXPECT_EQ(look->text, "Mr owl: Have a look");
}

class VoiceLine : public testing::TestWithParam<Sound> {};

// The voice must end before the scene moves on, and take about as long as
// its words need (a recording of the wrong line or of nothing fails that).
TEST_P(VoiceLine, FitsItsTimeAndItsWords) {
  std::vector<Line> lines = ownerLines();
  const Line* line = findLine(lines, GetParam().name);
  ASSERT_NE(line, nullptr) << "no line for " << GetParam().name;
  Wav w = load(GetParam().name);
  ASSERT_FALSE(w.samples.empty());
  EXPECT_LE(w.seconds(), line->seconds);

  // The label is eight characters long and is left out of the word count.
  std::string words = line->text.rfind("Mr owl: ", 0) == 0 ? line->text.substr(8) : line->text;
  std::istringstream in(words);
  int count = 0;
  for (std::string word; in >> word;) ++count;
  // "Mr owl: Have a look" counts three words, so its recording must last more than about 0.83 s
  // and less than 3 s.
  double perSecond = count / w.seconds();
  EXPECT_GT(perSecond, 1.0) << "too long for " << count << " words";
  EXPECT_LT(perSecond, 3.6) << "too short for " << count << " words";
}

INSTANTIATE_TEST_SUITE_P(Voices, VoiceLine, testing::ValuesIn(soundsOf(Kind::Voice)), testName);

// --- the generator ----------------------------------------------------------

int run(const std::vector<std::string>& args) {
  // execv wants non-const pointers but does not change the strings. They point into args, which
  // outlives the call, and the list must end with a null pointer.
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    execv(argv[0], argv.data());
    // Reached only when execv fails. _exit ends the child without running the test program's exit
    // handlers or flushing its copied output buffers.
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal has no exit code and gives -1, which cannot be mistaken for success.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Fixed seeds: running again, alone or in another order, gives the same bytes
// as the build did, for synthesis and speech alike.
TEST(Soundgen, MakesTheSameBytesEveryRun) {
  const std::vector<std::string> names = {"applaus", "knock", "tesla", "music6b", "intro8"};
  // The process id keeps test programs that run at the same time out of each other's directory.
  fs::path out = fs::temp_directory_path() / ("soundgen_test_" + std::to_string(getpid()));
  fs::remove_all(out);
  // Asks for the five sounds in the reverse of the order above and with two jobs, so a result that
  // depended on order or on a shared random state would differ.
  ASSERT_EQ(run({OWL_SOUNDGEN, "--assets", OWL_ASSET_DIR, "--out", out.string(), "--espeak", OWL_ESPEAK_NG, "--only",
                 "intro8,music6b,tesla,knock,applaus", "--jobs", "2"}),
            0);
  for (const auto& n : names) {
    std::string file = n + "MC.wav";
    EXPECT_EQ(readFile(out / file), readFile(kSoundDir / file)) << file;
  }
  fs::remove_all(out);
}

} // namespace
