#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "layer.h"

namespace soundgen {

struct EffectRecipe {
  std::vector<Layer> layers;
  std::optional<double> loopSeconds; // radio tracks loop; others are one-shots
  double loopFade = 0.5;
};

EffectRecipe parseEffect(const nlohmann::json& j, const std::string& name);
// Mixes the layers, then trims and levels the result to `levelDb`.
Buffer renderEffect(const EffectRecipe& recipe, std::uint64_t seed, const InstrumentMap& instruments,
                    double levelDb);

} // namespace soundgen
