/*
 * Turns float samples into the bytes of a WAV file and back. Writing builds the whole file in
 * memory, header first, and hands it to the stream in one go; reading walks the chunks and needs
 * the format before the data. The helpers split and join numbers low byte first, so the host's
 * byte order plays no part.
 */
#include "wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

namespace soundgen {
namespace {

void put16(std::string& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}
void put32(std::string& out, std::uint32_t v) {
  put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
  put16(out, static_cast<std::uint16_t>(v >> 16));
}
// The caller must make sure four bytes remain from `at`. Going through uint8_t keeps a signed char
// such as 0xFF from spreading its sign over the higher bytes.
std::uint32_t get32(std::string_view b, std::size_t at) {
  return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
         std::uint32_t(std::uint8_t(b[at + 2])) << 16 | std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}
std::uint16_t get16(std::string_view b, std::size_t at) {
  return static_cast<std::uint16_t>(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8);
}

} // namespace

void writeWav(const std::filesystem::path& path, const Buffer& samples) {
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 44 of header less 8 gives 36.
  put32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  put32(out, 16);
  put16(out, 1); // PCM
  put16(out, 1); // mono
  put32(out, kRate);
  put32(out, kRate * 2);
  put16(out, 2);
  put16(out, 16);
  out += "data";
  put32(out, dataBytes);
  for (float s : samples) {
    // Clamping first keeps the result within 16 bits: 1.5 becomes 32767, not a wrapped negative.
    long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  if (!file) throw std::runtime_error("cannot write " + path.string());
}

Buffer parseWav(std::string_view bytes, int& rate) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
    throw std::runtime_error("not a WAV file");
  std::size_t at = 12;
  bool sawFormat = false;
  while (at + 8 <= bytes.size()) {
    std::string_view id = bytes.substr(at, 4);
    std::size_t size = get32(bytes, at + 4);
    at += 8;
    if (id == "fmt ") {
      if (at + 16 > bytes.size()) break;
      if (get16(bytes, at) != 1 || get16(bytes, at + 2) != 1 || get16(bytes, at + 14) != 16)
        throw std::runtime_error("expected 16-bit mono PCM");
      rate = static_cast<int>(get32(bytes, at + 4));
      sawFormat = true;
    } else if (id == "data") {
      if (!sawFormat) break;
      // The declared size may exceed what is there: 0xFFFFFFFF with 101 bytes left gives 50
      // samples, the odd byte dropped.
      std::size_t count = std::min(size, bytes.size() - at) / 2;
      Buffer out(count);
      for (std::size_t i = 0; i < count; ++i)
        out[i] = static_cast<float>(static_cast<std::int16_t>(get16(bytes, at + 2 * i))) / 32768.0f;
      return out;
    }
    // Chunks start on even offsets, so a 5-byte chunk moves on by 6.
    at += size + (size & 1);
  }
  throw std::runtime_error("WAV file without format or data");
}

} // namespace soundgen
