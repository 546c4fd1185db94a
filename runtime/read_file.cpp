/*
 * Reads a file's bytes in 16 KiB chunks, replacing out's contents only once the file is open.
 */
#include "read_file.h"

#include <cstdio>
#include <memory>

namespace rt {

bool readWholeFile(const std::filesystem::path& file, std::string& out) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), std::fclose);
  if (!in) return false;
  out.clear();
  std::error_code unknown;
  if (const auto size = std::filesystem::file_size(file, unknown); !unknown) out.reserve(size);
  char chunk[1 << 14];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, in.get())) > 0;) out.append(chunk, n);
  // fread gives 0 at the end and on an error alike.
  return !std::ferror(in.get());
}

}  // namespace rt
