// A whole file into memory in one read: through a stream buffer a character at
// a time, the web edition's file system takes a quarter of a second for the library.
#pragma once

#include <filesystem>
#include <string>

namespace rt {

// False when the file cannot be opened or read to its end.
bool readWholeFile(const std::filesystem::path& file, std::string& out);

}  // namespace rt
