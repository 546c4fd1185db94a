// Opens links in the desktop's browser through its opener program.
#pragma once

#include <string>
#include <string_view>

#include "runtime/services.h"

namespace native {

class XdgOpener : public rt::BrowserOpener {
 public:
  // The opener program, looked up in PATH unless it holds a '/'.
  explicit XdgOpener(std::string command = "xdg-open");

  // Starts the opener with the address as its one argument, without a shell,
  // and does not wait for the browser; false (and a log line) when refused or
  // when the opener cannot be started.
  bool open(std::string_view url) override;

  // http or https with a host, in printable ASCII: anything else could be a
  // local file, a script or an option to the opener.
  static bool acceptable(std::string_view url);

 private:
  std::string command_;
};

}  // namespace native
