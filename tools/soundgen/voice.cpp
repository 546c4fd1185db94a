/*
 * Speaks a line of text by running an outside speech program and turns the WAV it prints into a
 * finished buffer. speak passes the settings as arguments, runCapturingStdout collects the output,
 * and the samples are then trimmed, faded and levelled. The functions here keep no state between
 * calls, and runJobs calls speak from several threads.
 */
#include "voice.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "wav.h"

namespace soundgen {
namespace {

constexpr double kCeilingDb = -1.0;

std::string runCapturingStdout(const std::vector<std::string>& args) {
  int fds[2];
  // Close-on-exec, so that voices run in parallel never inherit each other's pipes.
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
  // Built before the fork, because the child of a threaded program should not allocate memory
  // before exec. The pointers refer to args, which lives through the call.
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
  }
  if (pid == 0) {
    // The copy made by dup2 does not carry close-on-exec, so it stays open in the new program.
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    execv(argv[0], argv.data());
    _exit(127);
  }
  // While the parent held a write end, read would never report the end of the output.
  close(fds[1]);
  std::string out;
  char chunk[65536];
  for (;;) {
    ssize_t got = read(fds[0], chunk, sizeof chunk);
    if (got > 0) out.append(chunk, static_cast<std::size_t>(got));
    else if (got == 0) break;
    else if (errno != EINTR) break;
  }
  close(fds[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error(args[0] + " failed (status " + std::to_string(status) + ")");
  return out;
}

// Linear interpolation. From half of kRate the step is 0.5, so output 3 reads position 1.5, midway
// between samples 1 and 2; past the last sample its value is held.
Buffer resample(const Buffer& in, int fromRate) {
  if (fromRate == kRate || in.empty()) return in;
  double step = double(fromRate) / kRate;
  Buffer out(static_cast<std::size_t>(double(in.size()) / step));
  for (std::size_t i = 0; i < out.size(); ++i) {
    double x = double(i) * step;
    std::size_t k = static_cast<std::size_t>(x);
    double f = x - double(k);
    float a = in[k], b = k + 1 < in.size() ? in[k + 1] : a;
    out[i] = static_cast<float>(a + (b - a) * f);
  }
  return out;
}

} // namespace

VoiceSettings parseVoice(const nlohmann::json& j) {
  VoiceSettings v;
  v.voice = j.value("voice", v.voice);
  v.pitch = j.value("pitch", v.pitch);
  v.speed = j.value("speed", v.speed);
  v.wordGap = j.value("wordGap", v.wordGap);
  v.levelDb = j.value("level", v.levelDb);
  return v;
}

Buffer speak(const std::string& program, const VoiceSettings& s, const std::string& text) {
  // "-z" drops the closing pause; "--" keeps a line from ever being read as an option.
  std::string bytes = runCapturingStdout({program, "-z", "--stdout", "-v", s.voice, "-p", std::to_string(s.pitch), "-s",
                                          std::to_string(s.speed), "-g", std::to_string(s.wordGap), "--", text});
  int rate = kRate;
  Buffer speech = resample(parseWav(bytes, rate), rate);
  if (speech.empty()) throw std::runtime_error("no speech for \"" + text + "\"");
  // The offset goes first, since it could pass for sound in the trims, and the level is set last,
  // on the samples that remain.
  removeDc(speech);
  trimLead(speech, -40.0, 0.02);
  trimTail(speech, -50.0);
  fadeEdges(speech, 0.005, 0.01);
  normalize(speech, s.levelDb, kCeilingDb);
  return speech;
}

} // namespace soundgen
