// The cast is drawn by us: the rules asset-check adds to the loader's own.
#pragma once

#include <filesystem>
#include <vector>

#include "runtime/loader.h"

namespace asset_check {

// Every character is one model, in its own folder under characters/. Faults:
// a model's symbol that places an emoji icon, and a symbol anywhere else that
// draws one of the cast from an icon (a deer, a crow, an owl...) instead of
// placing that character's model.
std::vector<rt::LoadError> castFaults(const std::filesystem::path& libraryDir);

}  // namespace asset_check
