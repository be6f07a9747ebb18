// What the benchmarks that read INI files share: the raw counterpart of
// reading one, and a settings folder of their own.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <unordered_map>

// The file's bytes read and split into lines and at the first "=" of each,
// nothing more (no sections, no case rules, no quotes, no encodings).
inline std::unordered_map<std::string, std::string> RawIniKeys(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::unordered_map<std::string, std::string> keys;
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t end = bytes.find('\n', pos);
    if (end == std::string::npos) end = bytes.size();
    std::string_view line(bytes.data() + pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const size_t eq = line.find('=');
    if (eq != std::string_view::npos) keys.emplace(line.substr(0, eq), line.substr(eq + 1));
    pos = end + 1;
  }
  return keys;
}

// A settings folder of the benchmark's own ($TEGVALD_HOME) while it lives,
// so that what the program reads are its defaults and not whatever the user
// last set; removed with what it holds at the end.
class CBenchSettingsHome {
 public:
  explicit CBenchSettingsHome(const char* pszName)
      : m_path(std::filesystem::temp_directory_path() / (std::string(pszName) + "-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(m_path);
    setenv("TEGVALD_HOME", m_path.c_str(), 1);
  }
  ~CBenchSettingsHome() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
  }
  CBenchSettingsHome(const CBenchSettingsHome&) = delete;
  CBenchSettingsHome& operator=(const CBenchSettingsHome&) = delete;

 private:
  std::filesystem::path m_path;
};
