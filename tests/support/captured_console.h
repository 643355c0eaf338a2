// The console of an in-process run: output kept in a memory file, keys read
// from another, so that a test sees every byte written and the keys left.
#pragma once

#include <string>

#include "console/keys.h"
#include "console/output.h"

namespace ondivar::testing {

class CapturedConsole {
 public:
  explicit CapturedConsole(const std::string& keys = "");
  ~CapturedConsole();
  CapturedConsole(const CapturedConsole&) = delete;
  CapturedConsole& operator=(const CapturedConsole&) = delete;

  // Everything written to `out` so far, flushed first.
  std::string text();
  // What has reached the memory file, without flushing: the lines that
  // `out` still gathers are not in it.
  std::string sent() const;
  // The keys that nothing has taken yet.
  std::string unreadKeys() const;

 private:
  int outFd_;
  int keysFd_;

 public:
  Output out{outFd_};
  KeyInput keys{keysFd_};
};

}  // namespace ondivar::testing
