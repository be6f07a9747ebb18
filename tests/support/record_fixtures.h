// Project fixtures whose records under test are laid out byte by byte: a host
// document made with the program's defaults carries hand-made stand-ins in
// place of those records (stored::CHandRecord), and the project file is
// written around them. The fixtures live in tests/data; a test reads one
// through the program's loader, checks its values and writes it back at its
// version, byte for byte.
//
// TEGVALD_WRITE_FIXTURES=1 writes the files anew from their builders.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "document/record_slot.h"
#include "document/version_table.h"
#include "document/vogdoc.h"
#include "platform/archive.h"
#include "platform/file.h"
#include "platform/resources.h"
#include "support/stored_bytes.h"
#include "wiring/install_model.h"

namespace fixtures {

using stored::Bytes;
using stored::CWriter;

// The model libraries and the catalogue, once per test program.
class CRecordsEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (!pszGetCatalogueText(62433)) bLoadCatalogue(TEGVALD_SOURCE_DIR "/data/ZuzUdezuv_SA.lang");
    vInstallModel();
  }
};

// The save key of a saveable file version.
inline int nKeyOfVersion(int v) {
  for (int i = 0; i < kVersionTableRows; ++i)
    if (pGetVersionTable()[i].m_nFileVersion == v) return pGetVersionTable()[i].m_nKey;
  ADD_FAILURE() << v << " is no saveable version";
  return 0;
}

inline Bytes SaveAt(CVogDoc& doc, int v) {
  doc.m_pData->m_nSaveVersionKey = nKeyOfVersion(v);
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    doc.Serialize(ar);
    ar.Close();
  }
  return file.Detach();
}

// Reads a project through the document's own reader; false with the reason
// when it does not read.
inline bool bLoad(CVogDoc& doc, const Bytes& bytes, std::string* pReason = nullptr) {
  CMemFile file(bytes);
  CArchive ar(&file, CArchive::load);
  doc.Serialize(ar);
  if (pReason) *pReason = doc.GetLoadResult().sReason.str();
  return !doc.bLastSerializeFailed();
}

// The host document: a new document of the design code, saved at the
// fixture's version and read back, as a project the program itself has read
// and would write again (reading completes some settings of every project).
inline std::unique_ptr<CVogDoc> pHostDocument(int v, short nDesignCode = 7) {
  CVogDoc fresh;
  fresh.m_nDesignCode = nDesignCode;
  auto pDoc = std::make_unique<CVogDoc>();
  std::string sReason;
  if (!bLoad(*pDoc, SaveAt(fresh, v), &sReason)) ADD_FAILURE() << "the host document does not read: " << sReason;
  return pDoc;
}

// A hand-made record in a document slot of the record's class, for the host
// document's lifetime.
inline void vHandSlot(CRRecordSlot& slot, const CRuntimeClass* pClass, std::function<void(CWriter&)> build) {
  static std::function<CObject*()> s_make;
  s_make = [pClass, build] {
    return new stored::CHandRecord(pClass, [build](CArchive& ar) { stored::vWriteInto(ar, build); });
  };
  CRRecordFactory::vRegister(slot.pszGetClassName(), [] { return s_make(); });
  slot.vRenew();
  CRRecordFactory::vRegister(slot.pszGetClassName(), nullptr);
}

// The same with the record written straight into the archive (for records
// that hold objects with their class records).
inline void vHandSlotArchive(CRRecordSlot& slot, const CRuntimeClass* pClass, std::function<void(CArchive&)> write) {
  static std::function<CObject*()> s_make;
  s_make = [pClass, write] { return new stored::CHandRecord(pClass, write); };
  CRRecordFactory::vRegister(slot.pszGetClassName(), [] { return s_make(); });
  slot.vRenew();
  CRRecordFactory::vRegister(slot.pszGetClassName(), nullptr);
}

// A hand-made object for an array or list that writes objects with their class.
inline CObject* pHandObject(const CRuntimeClass* pClass, std::function<void(CWriter&)> build) {
  return new stored::CHandRecord(pClass, [build](CArchive& ar) { stored::vWriteInto(ar, build); });
}

// A hand-made object that is an object of its class, for the arrays and lists
// that hold that class (the draw lists, typed arrays): only its stored bytes
// are made by hand.
template <class T>
class THandObject : public T {
 public:
  explicit THandObject(std::function<void(CWriter&)> build) : m_build(std::move(build)) {}
  void Serialize(CArchive& ar) override {
    if (ar.IsLoading()) throw CNotSupportedException("a hand-made record is written only");
    stored::vWriteInto(ar, m_build);
  }

 private:
  std::function<void(CWriter&)> m_build;
};

template <class T>
T* pHandObjectOf(std::function<void(CWriter&)> build) {
  return new THandObject<T>(std::move(build));
}

inline std::string sDataPath(const std::string& name) { return std::string(TEGVALD_TEST_DATA) + "/" + name; }

inline Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The committed fixture; written anew from its builder when asked to.
inline Bytes Fixture(const std::string& name, const std::function<Bytes()>& build) {
  const std::string path = sDataPath(name);
  if (const char* p = std::getenv("TEGVALD_WRITE_FIXTURES"); p && std::string(p) == "1") {
    const Bytes bytes = build();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  return ReadFile(path);
}

// The checks every fixture passes: the file is the builder's (a change of the
// builder or of a record's layout shows here first), it reads, its values
// come out, and written back at its version it is the same file.
inline void vCheckFixture(const std::string& name, int v, const std::function<Bytes()>& build,
                          const std::function<void(CVogDoc&)>& expect) {
  SCOPED_TRACE(name);
  const Bytes committed = Fixture(name, build);
  ASSERT_FALSE(committed.empty()) << "missing fixture " << sDataPath(name);
  EXPECT_EQ(build(), committed) << "the builder no longer gives the committed file; write it anew with "
                                   "TEGVALD_WRITE_FIXTURES=1 and look at the difference";
  CVogDoc doc;
  std::string sReason;
  ASSERT_TRUE(bLoad(doc, committed, &sReason)) << sReason;
  EXPECT_EQ(doc.m_nVerToLoad, v);
  expect(doc);
  const Bytes saved = SaveAt(doc, v);
  if (std::getenv("TEGVALD_DUMP_FIXTURES"))
    std::ofstream("/tmp/" + name + ".saved", std::ios::binary)
        .write(reinterpret_cast<const char*>(saved.data()), static_cast<std::streamsize>(saved.size()));
  size_t nFirst = 0;
  while (nFirst < saved.size() && nFirst < committed.size() && saved[nFirst] == committed[nFirst]) ++nFirst;
  EXPECT_TRUE(saved == committed) << "read at " << v << " and written at " << v << ": the files differ from byte "
                                  << nFirst << " on (" << saved.size() << " and " << committed.size() << " bytes)";
}

}  // namespace fixtures
