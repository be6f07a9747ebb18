// The bodies of the fuzz targets, one function per reader of outside bytes.
// The targets (fuzz_<name>.cpp) hand libFuzzer's inputs to them; the regression
// test runs every file of corpus/<name>/ through them in the ordinary build.
#pragma once
#include <sys/stat.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "document/record_slot.h"
#include "document/vogdoc.h"
#include "fuzz/fuzz_support.h"
#include "model/obarray.h"
#include "platform/archive.h"
#include "platform/document.h"
#include "platform/file.h"
#include "platform/ini.h"
#include "platform/profile.h"
#include "platform/resources.h"
#include "platform/tstring.h"
#include "platform/zipfile.h"
#include "util/inilist.h"
#include "wiring/document_services.h"
#ifdef TEGVALD_FUZZ_MODEL_ROOT
#include "wiring/install_model.h"
#endif

// What the readers run under. The fuzz build links the headless composition
// root, so files read exactly as in the program, with every record class of
// walls, roofs, trusses and drawing objects; the document's suite, which runs
// the corpus again, installs the document's own services here.
inline void vInstallReaders() {
#ifdef TEGVALD_FUZZ_MODEL_ROOT
  static const bool bInstalled = (vInstallModel(), true);
  (void)bInstalled;
#else
  vInstallDocumentServices();
#endif
}

namespace fuzz_detail {

// A document read through one of its own loaders: every input ends in a
// loaded document or the reported load error, never a crash or a leak.
inline int nLoadDocument(const uint8_t* data, size_t size, void (CVogDoc::*pfnLoad)(CArchive&)) {
  vQuietMessages();
  vInstallReaders();
  CMemFile file(std::vector<BYTE>(data, data + size));
  CVogDoc doc;
  try {
    CArchive ar(&file, CArchive::load);
    (doc.*pfnLoad)(ar);
  } catch (const CException&) {
  }
  return 0;
}

}  // namespace fuzz_detail

// Project files.
inline int nFuzzProject(const uint8_t* data, size_t size) {
  return fuzz_detail::nLoadDocument(data, size, &CVogDoc::Serialize);
}

// Template files.
inline int nFuzzTemplate(const uint8_t* data, size_t size) {
  return fuzz_detail::nLoadDocument(data, size, &CVogDoc::vSerializeTemplate);
}

// Stored objects of any registered class read straight from an archive: the
// first two bytes give the file version, then objects follow until the data
// ends. Each top-level object is taken as an owning container takes it.
inline int nFuzzArchive(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  vQuietMessages();
  vInstallReaders();
  CDocument doc;
  doc.m_nVerToLoad = static_cast<short>(data[0] | (data[1] << 8));
  CMemFile file(std::vector<BYTE>(data + 2, data + size));
  std::vector<std::unique_ptr<CObject>> objects;
  CArchive ar(&file, CArchive::load);
  ar.m_pDocument = &doc;
  try {
    for (int i = 0; i < 64 && ar.GetRemaining() > 0; ++i) {
      CObject* pOb = ar.ReadOwnedObject(nullptr);
      if (pOb) objects.emplace_back(pOb);
    }
  } catch (const CException&) {
  }
  // Objects that were only referenced belong to the reader too; objects that
  // refer to each other let go of one another in any order.
  for (CObject* pOb : ar.UnownedObjects()) objects.emplace_back(pOb);
  // A model record array does not own its elements: the document that holds
  // it deletes them, once each, and so does the reader here (an element that
  // is also one of the objects above goes with them).
  {
    std::unordered_set<const CObject*> held;
    for (const auto& p : objects) held.insert(p.get());
    const CRDeleteOnceScope deleteOnce;
    for (const auto& p : objects)
      if (auto* pArray = dynamic_cast<CRObAr*>(p.get())) {
        for (CObject* pElement : *pArray)
          if (!held.count(pElement)) vDeleteOwnedObject(pElement);
        pArray->RemoveAll();
      }
  }
  while (!objects.empty()) objects.pop_back();
  return 0;
}

// INI files: parsed, enumerated, read as numbered lists, edited and written
// back; an edit reads back and leaves the rest as it was.
inline int nFuzzIni(const uint8_t* data, size_t size) {
  static const std::string path = ScratchPath("test.ini");
  vForgetProfileEncodings();
  if (!bWriteScratch(path, data, size)) return 0;
  const char* file = path.c_str();

  char buffer[256];
  nGetIniString(nullptr, nullptr, "", buffer, sizeof buffer, file);
  CGProfileText text;
  if (!bReadProfile(CString(path), text)) return 0;
  // The same bytes handed over by a reader of its own (the exchange check)
  // give the text and encoding the file's first reading gave.
  struct stat status {};
  if (stat(path.c_str(), &status) == 0) {
    vForgetProfileEncodings();
    const std::shared_ptr<const CGProfileText> handed = pProfileFromBytes(
        CString(path), std::make_shared<const std::string>(reinterpret_cast<const char*>(data), size), status);
    if (!handed || handed->Text() != text.Text() || handed->eGetEncoding() != text.eGetEncoding()) std::abort();
  }
  const std::vector<CString> sections = text.SectionNames();
  // The kept text's index answers as a pass over the lines does (an edited
  // copy has none): the first section and the first key of a name count.
  CGProfileText linear = text;
  // A section name the file does not hold (a file may hold any name).
  CString sCheck("fuzz-check");
  while (std::find(sections.begin(), sections.end(), sCheck) != sections.end()) sCheck += "!";
  if (!linear.bSetValue(sCheck, "k", "v")) std::abort();
  std::vector<CString> linearSections = linear.SectionNames();
  if (!linearSections.empty() && linearSections.back() == sCheck) linearSections.pop_back();
  if (linearSections != sections) std::abort();
  for (size_t i = 0; i < sections.size() && i < 8; ++i) {
    const CString& section = sections[i];
    // A name holding a zero byte stays its own name (an edit never merges it
    // with the name before the byte), so the helpers that take C strings
    // cannot ask for it.
    if (section.str().find('\0') != std::string::npos) continue;
    std::vector<std::pair<CString, CString>> values;
    bGetIniValues(section.c_str(), values, file);
    for (size_t k = 0; k < values.size() && k < 16 && section != sCheck; ++k) {
      CString indexed, passed;
      if (!text.bGetValue(section, values[k].first, indexed) || !linear.bGetValue(section, values[k].first, passed) ||
          indexed != passed || indexed != values[k].second)
        std::abort();
    }
    nGetIniString(section.c_str(), nullptr, "", buffer, sizeof buffer, file);
    nGetIniSection(section.c_str(), buffer, sizeof buffer, file);
    CStringArray items;
    for (size_t k = 0; k < values.size() && k < 8; ++k) {
      const CString& key = values[k].first;
      const int underscore = key.ReverseFind('_');
      if (underscore > 0) vReadStringList(section, key.Left(underscore), CString(path), items);
    }
    ReadIniChoiceList(CString(path), section);
  }
  // An edit reads back and leaves what it did not touch.
  const CString value(
      "Gr\xC3\xB6\xC3\x9F"
      "e");
  const CString before = sGetIniString("Fuzz", "Other", "none", file);
  if (bWriteIniString("Fuzz", "Key", value.c_str(), file)) {
    if (sGetIniString("Fuzz", "Key", "", file) != value) std::abort();
    if (sGetIniString("Fuzz", "Other", "none", file) != before) std::abort();
  }
  std::remove(file);
  return 0;
}

// Zip packages unpacked into a scratch folder under small limits: nothing is
// ever written beside the target folder.
namespace fuzz_detail {
class CQuietLog : public CRZipLog {
 public:
  void vWriteLine(const CString&) override {}
};
inline void vQuietLog() {
  static CQuietLog s_quiet;
  TRService<CRZipLog>::Set(&s_quiet);
}
}  // namespace fuzz_detail

inline int nFuzzZip(const uint8_t* data, size_t size) {
  static const std::string archive = ScratchPath("package.zip");
  static const std::string root = ScratchPath("unpacked");
  static const bool bInit = [] {
    fuzz_detail::vQuietLog();
    SetUnzipLimits(CGUnzipLimits{1000, 1 << 20, 4 << 20});
    return true;
  }();
  (void)bInit;
  if (!bWriteScratch(archive, data, size)) return 0;
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root);
  nUnzip(CString(archive), CString(root + "/in"), static_cast<int>(size % 2));
  for (const auto& entry : std::filesystem::directory_iterator(root)) {
    if (entry.path().filename() != "in") std::abort();
  }
  std::filesystem::remove_all(root);
  std::filesystem::remove(archive);
  return 0;
}

// The string catalogue: loading any file and formatting with its entries. The
// input is also taken as a format: one the checker accepts is formatted with
// arguments of the kinds it named, so a checker that lets a bad conversion
// through crashes here.
namespace fuzz_detail {

// Formats with up to three arguments, each of the kind the checker named.
template <class... Done>
inline void vFormatWith(const std::string& format, const std::string& kinds, size_t i, const Done&... done) {
  if (i == kinds.size()) {
    (void)CString::Formatted(format.c_str(), done...);
    return;
  }
  if constexpr (sizeof...(Done) < 3) {
    switch (kinds[i]) {
      case 'l':
        return vFormatWith(format, kinds, i + 1, done..., 7LL);
      case 'f':
        return vFormatWith(format, kinds, i + 1, done..., 0.5);
      case 's':
        return vFormatWith(format, kinds, i + 1, done..., "text");
      default:
        return vFormatWith(format, kinds, i + 1, done..., 1);
    }
  }
}

}  // namespace fuzz_detail

inline int nFuzzCatalogue(const uint8_t* data, size_t size) {
  static const std::string path = ScratchPath("catalogue.lang");
  if (!bWriteScratch(path, data, size)) return 0;
  const char* pszBefore = pszGetCatalogueText(62433);
  const std::string before = pszBefore ? pszBefore : "";
  bLoadCatalogue(CString(path));
  // A text handed out before the reload is still there.
  if (pszBefore && before != pszBefore) __builtin_trap();
  for (UINT nID : {59001u, 62030u, 62433u, 62508u, 63122u, 64802u, 1u}) {
    CString s;
    s.Format(nID, 12, "text");
    s.Format(nID, 1.5);
    s.Format(nID, static_cast<long long>(7), CString("x"), 3);
    (void)pszGetCatalogueText(nID);
  }

  const std::string format(reinterpret_cast<const char*>(data), size);
  std::string kinds;
  if (format.find('\0') == std::string::npos && bFormatArgKinds(format.c_str(), kinds) && kinds.size() <= 3)
    fuzz_detail::vFormatWith(format, kinds, 0);
  return 0;
}
