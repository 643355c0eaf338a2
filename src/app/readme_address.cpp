#include "app/readme_address.h"

#include <filesystem>
#include <system_error>

#include "app/build_info.h"

namespace ondivar {

namespace {

// Explicit ranges do not vary with the locale, as isalnum can. The slash is let through because it
// separates the path's parts.
bool isUnreserved(unsigned char byte) {
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
         (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~' ||
         byte == '/';
}

// The running executable, as the kernel knows it; empty when it cannot tell,
// as on a system without Linux's /proc, where the README is then named
// under the configured prefix.
std::filesystem::path executablePath() {
#ifdef __linux__
  std::error_code error;
  std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return path;
#else
  return {};
#endif
}

}  // namespace

std::string fileAddress(std::string_view absolutePath) {
  static constexpr char kHexDigits[] = "0123456789ABCDEF";
  std::string address = "file://";
  for (const char c : absolutePath) {
    // Unsigned, so that the shift below gives an index from 0 to 15. A space, 0x20, becomes %20.
    const auto byte = static_cast<unsigned char>(c);
    if (isUnreserved(byte)) {
      address += c;
    } else {
      address += '%';
      address += kHexDigits[byte >> 4];
      address += kHexDigits[byte & 0xF];
    }
  }
  return address;
}

std::string readmeAddress() {
  std::error_code error;
  const std::filesystem::path executable = executablePath();
  if (!executable.empty()) {
    // Resolves ".." in the text alone: /opt/x/bin/../share becomes /opt/x/share.
    const std::filesystem::path installed =
        (executable.parent_path() / kReadmeFromExecutable).lexically_normal();
    if (std::filesystem::is_regular_file(installed, error)) return fileAddress(installed.string());
  }
  if (std::filesystem::is_regular_file(kInstalledReadme, error))
    return fileAddress(kInstalledReadme);
  return std::string(kManualPageAddress);
}

}  // namespace ondivar
