// Reading the clip library from its text files, and icons from an Iconify set.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "library.h"
#include "paint.h"

namespace rt {

// A fault in an asset file: where it is and what is wrong.
struct LoadError {
  std::string file;
  std::string symbol;
  std::string field;
  std::string message;
  std::string text() const;  // "file: symbol 'name': field 'x': message"
};

// Icons of an Iconify JSON icon set, turned into vector art by name.
class IconSource {
 public:
  // False (with the reason in `error`) when the file is missing or not an icon set.
  bool open(const std::filesystem::path& iconsJson, std::string* error = nullptr);
  bool isOpen() const { return open_; }
  bool has(std::string_view name) const;
  // The icon scaled to fit a box of `size` by `size` with its top left at (0, 0); null if unknown.
  ArtPtr icon(std::string_view name, double size, std::string* error = nullptr) const;

 private:
  struct Entry {
    std::string body;
    double width, height, left, top;
  };
  bool open_ = false;
  std::map<std::string, Entry, std::less<>> icons_;
  std::map<std::string, std::string, std::less<>> aliases_;
};

// Loads every library file (*.json) under `dir`, then checks that every symbol
// a timeline places exists. Returns the faults; none means the library is whole.
std::vector<LoadError> loadLibrary(Library& lib, const std::filesystem::path& dir, const IconSource* icons);
std::vector<LoadError> loadLibraryFile(Library& lib, const std::filesystem::path& file, const IconSource* icons);
// The text of one library file, as if read from a file named `shown` in `folder`
// (where its "file" references are looked up).
std::vector<LoadError> loadLibraryText(Library& lib, const std::string& text, const std::filesystem::path& folder,
                                       const std::string& shown, const IconSource* icons);
std::vector<LoadError> checkReferences(const Library& lib);

}  // namespace rt
