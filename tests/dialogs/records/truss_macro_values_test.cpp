// The truss-macro values of the settings section: the records of the
// registry's list 101, read from hand-written bytes, written back unchanged,
// capped for old releases, left out of viewer packages, and refused by name
// when the file stores more of them than the registry knows.
#include "dialogs/records/truss_macro_values.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "document/vogdoc.h"
#include "platform/archive.h"
#include "platform/file.h"
#include "platform/service.h"
#include "support/stored_fields.h"
#include "walls/macro_manager.h"

namespace {

constexpr int kStoredList = 101;

// What the macros keep in the project, by kind, and which kinds were reset.
struct Store {
  std::map<int, double> spacing;
  std::map<int, int> rows;
  std::vector<int> defaults;
};

// A macro whose record is its spacing and its row count.
class StoringMacro final : public CRTrussMacroBas {
 public:
  StoringMacro(int nKind, Store& store) : CRTrussMacroBas(nullptr, nKind, 2, false, false), m_store(store) {}
  int nGetNameId() const override { return 60000 + nGetMacroNumber(); }
  bool bAcceptsSurface(const CRRoofSurface&) const override { return true; }
  int nCreate(CObject*) override { return 0; }
  void vSetDefaults(CVogDoc*) override {
    m_store.defaults.push_back(nGetMacroNumber());
    m_store.spacing[nGetMacroNumber()] = 600.0;
    m_store.rows[nGetMacroNumber()] = 0;
  }
  void vSetStoredValue(double d) override { m_store.spacing[nGetMacroNumber()] = d; }
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) {
      ar << m_store.spacing[nGetMacroNumber()] << m_store.rows[nGetMacroNumber()];
    } else {
      ar >> m_store.spacing[nGetMacroNumber()] >> m_store.rows[nGetMacroNumber()];
    }
  }

 private:
  Store& m_store;
};

class Application final : public CRMacroManagerServices {
 public:
  CRMacroManager* pGetMacroManager() override { return &m_manager; }
  CRMacroManager m_manager;
};

// A catalogue of stored macros of kinds 1..n, and one of kind 90 that the
// project does not store (it is only ever reset).
void vSetCatalogue(CRMacroManager& manager, Store& store, int n) {
  std::vector<CRTrussMacroEntry> catalogue;
  for (int k = 1; k <= n; ++k)
    catalogue.push_back(
        {[k, &store](CVogDoc*) -> CRTrussMacroBas* { return new StoringMacro(k, store); }, {100, kStoredList}});
  catalogue.push_back({[&store](CVogDoc*) -> CRTrussMacroBas* { return new StoringMacro(90, store); }, {100}});
  manager.vSetCatalogue(std::move(catalogue));
}

std::vector<BYTE> Write(CVogDoc& doc) {
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  ar.m_pDocument = &doc;
  CRTrussMacroValues().Serialize(ar);
  ar.Close();
  return file.Detach();
}

void vRead(CVogDoc& doc, const std::vector<BYTE>& bytes) {
  CMemFile in(bytes);
  CArchive ar(&in, CArchive::load);
  ar.m_pDocument = &doc;
  CRTrussMacroValues().Serialize(ar);
}

std::string ReadError(CVogDoc& doc, const std::vector<BYTE>& bytes) {
  try {
    vRead(doc, bytes);
  } catch (const CArchiveException& e) {
    return e.what();
  }
  return {};
}

class TrussMacroValuesTest : public ::testing::Test {
 protected:
  CVogDoc m_doc;
  Store m_store;
  Application m_app;
};

TEST_F(TrussMacroValuesTest, StoredRecordsAreReadByTheirMacrosAndWrittenBackUnchanged) {
  const TRServiceScope<CRMacroManagerServices> scope(&m_app);
  vSetCatalogue(m_app.m_manager, m_store, 3);
  m_doc.m_nVerToLoad = 466;
  // Two of the three stored macros have a record; the third and the macro
  // the project never stores take the defaults.
  const std::vector<BYTE> file = CRStoredBytes(466).U16(2).F64(625.0).I32(4).F64(1200.0).I32(7).Bytes();
  vRead(m_doc, file);
  EXPECT_DOUBLE_EQ(m_store.spacing[1], 625.0);
  EXPECT_EQ(m_store.rows[1], 4);
  EXPECT_DOUBLE_EQ(m_store.spacing[2], 1200.0);
  EXPECT_EQ(m_store.rows[2], 7);
  EXPECT_EQ(m_store.defaults, (std::vector<int>{3, 90}));
  // Saving again writes every stored macro, the defaulted one too.
  m_store.defaults.clear();
  EXPECT_EQ(Write(m_doc), CRStoredBytes(466).U16(3).F64(625.0).I32(4).F64(1200.0).I32(7).F64(600.0).I32(0).Bytes());
  EXPECT_EQ(m_store.defaults, (std::vector<int>{90}));
}

TEST_F(TrussMacroValuesTest, WhatIsWrittenDependsOnTheFileAndThePackage) {
  const TRServiceScope<CRMacroManagerServices> scope(&m_app);
  vSetCatalogue(m_app.m_manager, m_store, 41);
  struct Case {
    const char* what;
    int nVersion;
    bool bViewerPackage;
    unsigned nCount;
  };
  for (const Case& c :
       {Case{"current file", 466, false, 41}, Case{"save key 2 (272)", 272, false, 41},
        Case{"save key 1 (262): at most 39", 262, false, 39}, Case{"viewer package: none", 466, true, 0}}) {
    SCOPED_TRACE(c.what);
    m_doc.m_nVerToLoad = static_cast<short>(c.nVersion);
    m_doc.pGetData()->m_bViewerPackage = c.bViewerPackage ? 1 : 0;
    m_store.defaults.clear();
    const std::vector<BYTE> bytes = Write(m_doc);
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes[0] | (bytes[1] << 8), static_cast<int>(c.nCount));
    EXPECT_EQ(bytes.size(), 2u + c.nCount * 12u);
    // A viewer package's copy leaves the project's values alone.
    EXPECT_EQ(m_store.defaults.empty(), c.bViewerPackage);
    vRead(m_doc, bytes);
  }
  m_doc.pGetData()->m_bViewerPackage = 0;
}

TEST_F(TrussMacroValuesTest, MoreRecordsThanTheRegistryKnowsAreRefusedByName) {
  m_doc.m_nVerToLoad = 466;
  // Without the application's registry (the headless tools) nothing is stored
  // and nothing stored can be read.
  EXPECT_EQ(Write(m_doc), CRStoredBytes(466).U16(0).Bytes());
  EXPECT_EQ(ReadError(m_doc, CRStoredBytes(466).U16(0).Bytes()), "");
  EXPECT_NE(ReadError(m_doc, CRStoredBytes(466).U16(1).F64(600).I32(1).Bytes()).find("CRTrussMacroDlg"),
            std::string::npos);
  const TRServiceScope<CRMacroManagerServices> scope(&m_app);
  vSetCatalogue(m_app.m_manager, m_store, 1);
  const std::string sError = ReadError(m_doc, CRStoredBytes(466).U16(2).F64(600).I32(1).F64(610).I32(2).Bytes());
  EXPECT_NE(sError.find("CRTrussMacroDlg"), std::string::npos) << sError;
  EXPECT_NE(sError.find("2 truss macros"), std::string::npos) << sError;
  // Refused before any record reached the project.
  EXPECT_EQ(m_store.spacing.count(1), 0u);
  // A record cut short fails too.
  EXPECT_NE(ReadError(m_doc, CRStoredBytes(466).U16(1).F64(600).Bytes()), "");
}

}  // namespace
