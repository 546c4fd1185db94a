// The save a desktop player carries: one file, written for the player to take
// elsewhere and read back from the same place (the desktop has no file picker
// of its own).
#pragma once

#include <filesystem>

#include "runtime/services.h"

namespace native {

class SaveFile final : public rt::SaveFiles {
 public:
  explicit SaveFile(std::filesystem::path file);
  // $XDG_DOWNLOAD_DIR, else ~/Downloads when it exists, else the home folder.
  static std::filesystem::path downloadsFolder();

  // Written whole or not at all (a temporary file, then a rename).
  std::optional<std::string> offer(std::string_view text) override;
  // Reads the file now; a missing or oversized one answers why.
  void choose(Chosen chosen) override;

 private:
  std::filesystem::path file_;
};

}  // namespace native
