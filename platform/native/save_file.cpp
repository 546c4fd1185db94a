/*
 * Exports a save by replacing one file through a temporary sibling, and imports it by reading that
 * file whole, reporting failure through the return value or the callback.
 */
#include "platform/native/save_file.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

namespace native {

namespace fs = std::filesystem;

namespace {
constexpr std::uintmax_t kMaxSaveBytes = 16 << 20;  // a save is under 1 MiB
}

SaveFile::SaveFile(fs::path file) : file_(std::move(file)) {}

fs::path SaveFile::downloadsFolder() {
  // A variable set to the empty string counts as unset, here and for HOME.
  if (const char* xdg = std::getenv("XDG_DOWNLOAD_DIR"); xdg && *xdg) return xdg;
  const char* home = std::getenv("HOME");
  if (!home || !*home) return fs::current_path();
  std::error_code ec;
  fs::path downloads = fs::path(home) / "Downloads";
  return fs::is_directory(downloads, ec) ? downloads : fs::path(home);
}

std::optional<std::string> SaveFile::offer(std::string_view text) {
  fs::path temporary = file_;
  // Appends to the file name itself, so save.txt becomes save.txt.tmp in the same folder and the
  // rename stays within one directory.
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes the buffer, so a late write error shows in the check below, before the old
    // save is replaced.
    out.close();
    if (!out) {
      std::error_code ec;
      fs::remove(temporary, ec);
      return std::nullopt;
    }
  }
  std::error_code ec;
  fs::rename(temporary, file_, ec);
  if (ec) {
    fs::remove(temporary, ec);
    return std::nullopt;
  }
  return file_.string();
}

void SaveFile::choose(Chosen chosen) {
  std::error_code ec;
  if (!fs::is_regular_file(file_, ec)) return chosen(std::nullopt, "No save to import: put it at " + file_.string() + ".");
  // On error file_size returns the largest uintmax_t, so an unreadable size is refused here too.
  if (fs::file_size(file_, ec) > kMaxSaveBytes) return chosen(std::nullopt, "That file is too large to be a save.");
  std::ifstream in(file_, std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (!in && !in.eof()) return chosen(std::nullopt, "That file cannot be read.");
  chosen(std::move(text), "");
}

}  // namespace native
