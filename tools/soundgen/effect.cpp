/*
 * Turns a JSON recipe into a finished sound: parseEffect rejects unknown keys and passes the
 * layers to parseLayer, then renderEffect mixes them at their start times, shapes the ends and
 * sets the level.
 */
#include "effect.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace soundgen {

constexpr double kCeilingDb = -1.0;

EffectRecipe parseEffect(const nlohmann::json& j, const std::string& name) {
  EffectRecipe r;
  if (!j.is_object() || !j.contains("layers")) throw std::runtime_error("effect " + name + ": needs layers");
  for (const auto& [key, value] : j.items())
    if (key != "layers" && key != "loop" && key != "loopFade" && key != "comment")
      throw std::runtime_error("effect " + name + ": unknown key '" + key + "'");
  int i = 0;
  for (const auto& layer : j["layers"]) r.layers.push_back(parseLayer(layer, name + ".layers[" + std::to_string(i++) + "]"));
  if (j.contains("loop")) r.loopSeconds = j["loop"].get<double>();
  r.loopFade = j.value("loopFade", 0.5);
  return r;
}

Buffer renderEffect(const EffectRecipe& recipe, std::uint64_t seed, const InstrumentMap& instruments,
                    double levelDb) {
  Buffer mix;
  std::uint64_t k = 0;
  for (const auto& layer : recipe.layers)
    addAt(mix, renderLayer(layer, mixSeed(seed, ++k), instruments), toSamples(layer.at));
  // The offset goes first, since a constant level could hold the tail above the trim threshold.
  // Levelling goes last because the steps before it change both peak and loudness.
  removeDc(mix);
  if (recipe.loopSeconds) {
    foldLoop(mix, toSamples(*recipe.loopSeconds), toSamples(recipe.loopFade));
  } else {
    trimTail(mix, -60.0);
  }
  normalize(mix, levelDb, kCeilingDb);
  return mix;
}

} // namespace soundgen
