// Analytics kept on this machine: one JSON object per line, nothing sent anywhere.
#pragma once

#include <filesystem>
#include <string_view>

#include <nlohmann/json.hpp>

#include "runtime/services.h"

namespace native {

class JsonlAnalytics : public rt::Analytics {
 public:
  // Appends to <dir>/analytics.jsonl while enabled.
  JsonlAnalytics(const std::filesystem::path& dir, bool enabled);

  void pageView(std::string_view account, std::string_view page) override;
  void event(std::string_view account, std::string_view category, std::string_view action,
             std::string_view label) override;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on) { enabled_ = on; }

 private:
  void append(nlohmann::json report);

  std::filesystem::path file_;
  bool enabled_;
};

}  // namespace native
