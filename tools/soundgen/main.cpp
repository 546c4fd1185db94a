// soundgen: makes every sound the game plays, from the recipes under
// assets/sounds and the owner's lines in assets/text/owner_lines.json.
//
//   soundgen --assets DIR --out DIR --espeak PROGRAM [--only name,name] [--jobs N]
//
// Writes <name>MC.wav for each sound and a manifest.json listing them.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "effect.h"
#include "music.h"
#include "voice.h"
#include "wav.h"

namespace fs = std::filesystem;
using nlohmann::json;
using namespace soundgen;

namespace {

// An empty only selects every sound, and jobs at 0 lets main pick the thread count.
struct Options {
  fs::path assets, out;
  std::string espeak;
  std::set<std::string> only;
  unsigned jobs = 0;
};

// One sound to make. collectJobs fills in everything up to maxSeconds; seconds and error are
// results, written by the one worker in runJobs that claims the job and read by main after the
// threads have joined. An empty error means success, and an empty maxSeconds means no length
// limit.
struct Job {
  std::string name;
  std::string kind; // effect, loop, music or voice
  std::function<Buffer()> make;
  std::optional<double> maxSeconds; // a voice must fit its slot
  double seconds = 0.0;
  std::string error;
};

json readJson(const fs::path& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  try {
    return json::parse(in);
  } catch (const json::exception& e) {
    throw std::runtime_error(path.string() + ": " + e.what());
  }
}

Options parseArgs(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw std::runtime_error(a + " needs a value");
      return argv[++i];
    };
    if (a == "--assets") o.assets = value();
    else if (a == "--out") o.out = value();
    else if (a == "--espeak") o.espeak = value();
    else if (a == "--jobs") o.jobs = static_cast<unsigned>(std::stoul(value()));
    else if (a == "--only") {
      std::stringstream list(value());
      for (std::string n; std::getline(list, n, ',');)
        if (!n.empty()) o.only.insert(n);
    } else throw std::runtime_error("unknown argument " + a);
  }
  if (o.assets.empty() || o.out.empty() || o.espeak.empty())
    throw std::runtime_error("usage: soundgen --assets DIR --out DIR --espeak PROGRAM [--only a,b] [--jobs N]");
  return o;
}

// The words a line speaks: the speech bar's text without its speaker label.
std::string spokenText(const std::string& text, const std::string& label) {
  if (!label.empty() && text.rfind(label, 0) == 0) return text.substr(label.size());
  return text;
}

// Turns the recipes into jobs without rendering them. The closures hold instruments, music, voice
// and o by reference, so those must outlive the jobs, as they do in main; what belongs to one pass
// of a loop is copied in. Effects are parsed here, so a bad recipe stops the run at once, while a
// track is checked by renderTrack and a mistake in it ends up in that job's error.
std::vector<Job> collectJobs(const Options& o, const InstrumentMap& instruments, const MusicLibrary& music,
                             const json& musicJson, const json& effectsJson, const VoiceSettings& voice,
                             const json& lines) {
  std::vector<Job> jobs;

  for (const auto& [name, track] : musicJson.at("tracks").items())
    jobs.push_back({name, "music",
                    [&music, &instruments, name = name, track = track] {
                      return renderTrack(track, name, music, instruments, hashName(name));
                    },
                    {}, 0.0, {}});

  for (const auto& scene : lines.at("scenes")) {
    std::string label = scene.value("label", "");
    for (const auto& line : scene.at("lines")) {
      std::string name = line.at("sound").get<std::string>();
      std::string words = spokenText(line.at("text").get<std::string>(), label);
      jobs.push_back({name, "voice", [&o, &voice, words] { return speak(o.espeak, voice, words); },
                      line.at("seconds").get<double>(), 0.0, {}});
    }
  }

  double level = effectsJson.value("level", -18.0);
  for (const auto& [name, recipeJson] : effectsJson.at("effects").items()) {
    EffectRecipe recipe = parseEffect(recipeJson, name);
    std::string kind = recipe.loopSeconds ? "loop" : "effect";
    jobs.push_back({name, kind,
                    [&instruments, recipe, level, name = name] {
                      return renderEffect(recipe, hashName(name), instruments, level);
                    },
                    {}, 0.0, {}});
  }

  // Two jobs of one name would write the same file, perhaps at the same moment on two threads.
  // Both checks run before the --only filter, so a duplicate is caught even among sounds not
  // selected, and a mistyped name fails instead of selecting nothing.
  std::set<std::string> seen;
  for (const auto& j : jobs)
    if (!seen.insert(j.name).second) throw std::runtime_error("sound " + j.name + " is defined twice");
  for (const auto& n : o.only)
    if (!seen.count(n)) throw std::runtime_error("no recipe for " + n);
  if (!o.only.empty())
    jobs.erase(std::remove_if(jobs.begin(), jobs.end(), [&](const Job& j) { return !o.only.count(j.name); }),
               jobs.end());
  return jobs;
}

// Workers take the next index from a shared atomic counter until it passes the end, so a slow
// sound holds up just its own thread and no job is taken twice. The vector must not be resized
// while they run, since each worker holds a reference into it.
void runJobs(std::vector<Job>& jobs, const fs::path& out, unsigned threads) {
  std::atomic<std::size_t> next{0};
  auto worker = [&] {
    for (std::size_t i; (i = next++) < jobs.size();) {
      Job& job = jobs[i];
      try {
        Buffer samples = job.make();
        job.seconds = double(samples.size()) / kRate;
        // Checked before writing, so an overlong line puts no new file in place. A line of 3.2 s
        // in a 3.0 s slot is reported with both figures.
        if (job.maxSeconds && job.seconds > *job.maxSeconds)
          throw std::runtime_error("the line takes " + std::to_string(job.seconds) + " s, more than its " +
                                   std::to_string(*job.maxSeconds) + " s; shorten it");
        writeWav(out / (job.name + "MC.wav"), samples);
      } catch (const std::exception& e) {
        // An exception that left a thread's function would end the whole program, so it is kept as
        // text for main to print and the worker moves on.
        job.error = e.what();
      }
    }
  };
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
  for (auto& t : pool) t.join();
}

void writeManifest(const std::vector<Job>& jobs, const fs::path& out) {
  json list = json::array();
  for (const auto& j : jobs)
    list.push_back({{"name", j.name}, {"file", j.name + "MC.wav"}, {"kind", j.kind},
                    {"seconds", std::round(j.seconds * 1000.0) / 1000.0}});
  std::sort(list.begin(), list.end(), [](const json& a, const json& b) { return a["name"] < b["name"]; });
  json manifest = {{"sampleRate", kRate}, {"sounds", list}};
  std::ofstream file(out / "manifest.json");
  file << manifest.dump(1) << '\n';
  if (!file) throw std::runtime_error("cannot write the manifest");
}

// Sounds whose recipe was removed should not linger for the game to find.
void removeStale(const std::vector<Job>& jobs, const fs::path& out) {
  // The list must be the complete one: after a --only run the sounds left out would look stale,
  // which is why main skips the call then.
  std::set<std::string> keep;
  for (const auto& j : jobs) keep.insert(j.name + "MC.wav");
  for (const auto& entry : fs::directory_iterator(out)) {
    std::string file = entry.path().filename().string();
    // The suffix is six characters long, so the size test asks for a name in front of it.
    if (file.size() > 6 && file.ends_with("MC.wav") && !keep.count(file)) fs::remove(entry.path());
  }
}

} // namespace

int main(int argc, char** argv) {
  try {
    auto started = std::chrono::steady_clock::now();
    Options o = parseArgs(argc, argv);
    const fs::path sounds = o.assets / "sounds";
    json instrumentsJson = readJson(sounds / "instruments.json");
    json musicJson = readJson(sounds / "music.json");
    json effectsJson = readJson(sounds / "effects.json");
    json voiceJson = readJson(sounds / "voice.json");
    json lines = readJson(o.assets / "text" / "owner_lines.json");

    InstrumentMap instruments = parseInstruments(instrumentsJson);
    MusicLibrary music = parseMusicLibrary(musicJson);
    VoiceSettings voice = parseVoice(voiceJson);
    std::vector<Job> jobs = collectJobs(o, instruments, music, musicJson, effectsJson, voice, lines);

    // The output folder is not touched until the recipe files have been read, so one that is
    // missing or malformed leaves the last results and their manifest in place.
    fs::create_directories(o.out);
    fs::remove(o.out / "manifest.json"); // only a complete run leaves one
    // hardware_concurrency may return 0 when it cannot tell, hence the floor of 1. The count is
    // then capped by the number of jobs: 16 threads for 3 sounds starts 3.
    unsigned threads = o.jobs ? o.jobs : std::max(1u, std::thread::hardware_concurrency());
    runJobs(jobs, o.out, std::min<unsigned>(threads, static_cast<unsigned>(std::max<std::size_t>(1, jobs.size()))));

    int failed = 0;
    for (const auto& j : jobs)
      if (!j.error.empty()) {
        std::cerr << "soundgen: " << j.name << ": " << j.error << '\n';
        ++failed;
      }
    // Each failed job has been printed by now. Stale files stay and no manifest is written, so the
    // earlier removal leaves the output without one.
    if (failed) return 1;
    if (o.only.empty()) removeStale(jobs, o.out);
    writeManifest(jobs, o.out);
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("soundgen: %zu sounds in %.1f s\n", jobs.size(), took);
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "soundgen: " << e.what() << '\n';
    return 1;
  }
}
