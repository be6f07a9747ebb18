// What the document tests share: the string catalogue, a fresh temporary
// folder, saving and loading a document through memory, and small helpers to
// build raw project bytes.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "document/vogdoc.h"
#include "platform/archive.h"
#include "platform/file.h"
#include "platform/messages.h"
#include "platform/resources.h"
#include "support/temp_folder.h"
#include "util/host.h"

namespace documenttest {

namespace fs = std::filesystem;

using Bytes = std::vector<BYTE>;

// The catalogue of the source tree, also when the test runs outside ctest.
inline void vEnsureCatalogue() {
  if (!pszGetCatalogueText(62433)) bLoadCatalogue(TEGVALD_SOURCE_DIR "/data/ZuzUdezuv_SA.lang");
}

// A test's temporary folder, with files read and written as bytes.
class TempFolder : public CTempFolder {
 public:
  static Bytes Read(const std::string& path) {
    const std::string text = CTempFolder::Read(path);
    return Bytes(text.begin(), text.end());
  }
  static void Write(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
};

// The project layout as Serialize writes it for a save-as-version key.
inline Bytes SaveProject(CVogDoc& doc, int nKey = 0) {
  doc.m_pData->m_nSaveVersionKey = nKey;
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    doc.Serialize(ar);
    ar.Close();
  }
  return file.Detach();
}

inline void LoadProject(CVogDoc& doc, const Bytes& bytes) {
  CMemFile file(bytes);
  CArchive ar(&file, CArchive::load);
  doc.Serialize(ar);
}

inline Bytes SaveTemplate(CVogDoc& doc) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    doc.vSerializeTemplate(ar);
    ar.Close();
  }
  return file.Detach();
}

inline void LoadTemplate(CVogDoc& doc, const Bytes& bytes) {
  CMemFile file(bytes);
  CArchive ar(&file, CArchive::load);
  doc.vSerializeTemplate(ar);
}

// The 80-byte header (text, 0x1A, zeros) and a raw version.
inline Bytes HeaderBytes(WORD nVersion, const std::string& text = "test") {
  Bytes bytes(80, 0);
  std::copy(text.begin(), text.end(), bytes.begin());
  bytes[text.size()] = 0x1A;
  bytes.push_back(static_cast<BYTE>(nVersion & 0xFF));
  bytes.push_back(static_cast<BYTE>(nVersion >> 8));
  return bytes;
}

inline WORD nVersionOf(const Bytes& bytes) { return static_cast<WORD>(bytes.at(80) | (bytes.at(81) << 8)); }

// The header text up to the 0x1A byte.
inline std::string HeaderText(const Bytes& bytes) {
  std::string text;
  for (size_t i = 0; i < 80 && bytes.at(i) != 0x1A; ++i) text += static_cast<char>(bytes[i]);
  return text;
}

inline std::vector<UINT> MessageIds(const CRScriptedMessages& messages) {
  std::vector<UINT> ids;
  for (const CRMessageRecord& r : messages.Records()) ids.push_back(r.nStringId);
  return ids;
}

// The message a caller shows for the document's last read (empty: none). The
// document itself shows nothing.
inline std::vector<UINT> ResultIds(const CVogDoc& doc, bool bTemplate = false) {
  const UINT id = nLoadMessageId(doc.GetLoadResult(), bTemplate);
  return id ? std::vector<UINT>{id} : std::vector<UINT>{};
}
inline std::vector<UINT> SaveErrorIds(const CVogDoc& doc) {
  return doc.sGetLastSaveError().IsEmpty() ? std::vector<UINT>{} : std::vector<UINT>{kIdsSaveFailed};
}

// The program INI of a test (and, when asked, its setup INI) in the test's
// folder; the names before come back at the end.
class IniNamesScope {
 public:
  IniNamesScope(const CTempFolder& folder, bool bSetupIni) : m_saved(GetAppIniNames()) {
    CRAppIniNames names = m_saved;
    names.m_sIniPath = CString((folder / "program.ini").c_str());
    if (bSetupIni) names.m_sSetupIni = CString((folder / "setup.ini").c_str());
    vSetAppIniNames(names);
  }
  ~IniNamesScope() { vSetAppIniNames(m_saved); }
  IniNamesScope(const IniNamesScope&) = delete;
  IniNamesScope& operator=(const IniNamesScope&) = delete;

 private:
  CRAppIniNames m_saved;
};

class DocTest : public ::testing::Test {
 protected:
  void SetUp() override { vEnsureCatalogue(); }

  CRScriptedMessages m_messages;
};

}  // namespace documenttest
