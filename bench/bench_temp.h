// A path under the temporary folder that the benchmark program removes when
// it ends (a file, or a folder with what it holds), so that runs leave
// nothing behind.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

class CBenchTempPath {
 public:
  explicit CBenchTempPath(const std::string& name) : m_path(std::filesystem::temp_directory_path() / name) {}
  CBenchTempPath(const CBenchTempPath&) = delete;
  CBenchTempPath& operator=(const CBenchTempPath&) = delete;
  ~CBenchTempPath() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
  }
  const std::filesystem::path& Path() const { return m_path; }

 private:
  std::filesystem::path m_path;
};
