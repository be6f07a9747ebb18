// A temporary folder of a test: made fresh under the system's temporary folder,
// removed with everything in it at the end of the test.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

class CTempFolder {
 public:
  CTempFolder() {
    std::string templ = (std::filesystem::temp_directory_path() / "tegvald-test-XXXXXX").string();
    if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
    m_path = std::filesystem::canonical(templ);
  }
  ~CTempFolder() {
    std::error_code ec;
    // A test may have made the folder read-only; it goes all the same.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(m_path, ec);
  }
  CTempFolder(const CTempFolder&) = delete;
  CTempFolder& operator=(const CTempFolder&) = delete;

  const std::filesystem::path& Path() const { return m_path; }
  // The native path of a name inside the folder.
  std::string operator/(const std::string& name) const { return (m_path / name).string(); }

  // Writes bytes to a file inside the folder (its folders are created).
  std::string Write(const std::string& name, const std::string& bytes) const {
    const std::filesystem::path p = m_path / name;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
  }

  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  std::filesystem::path m_path;
};

// Sets an environment variable for the lifetime of the object and restores it.
class CScopedEnv {
 public:
  CScopedEnv(const char* name, const char* value) : m_name(name) {
    if (const char* old = std::getenv(name)) m_old = old, m_had = true;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~CScopedEnv() {
    if (m_had)
      setenv(m_name.c_str(), m_old.c_str(), 1);
    else
      unsetenv(m_name.c_str());
  }
  CScopedEnv(const CScopedEnv&) = delete;
  CScopedEnv& operator=(const CScopedEnv&) = delete;

 private:
  std::string m_name;
  std::string m_old;
  bool m_had = false;
};

// The whole content of a file, empty when it cannot be read.
inline std::string sReadFile(const std::filesystem::path& path) { return CTempFolder::Read(path.string()); }
