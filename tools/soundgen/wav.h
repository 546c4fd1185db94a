#pragma once

#include <filesystem>
#include <string_view>

#include "dsp.h"

namespace soundgen {

// 16-bit mono PCM at kRate: the plainest WAV there is, which every audio
// library loads.
void writeWav(const std::filesystem::path& path, const Buffer& samples);

// Reads 16-bit mono PCM as espeak-ng writes it. A streamed file carries
// placeholder sizes, so the data chunk simply runs to the end of the bytes.
Buffer parseWav(std::string_view bytes, int& rate);

} // namespace soundgen
