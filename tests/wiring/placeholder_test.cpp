// A placeholder stands in for a record class only while that class is not part
// of the program. Once the class lands, a new object of it must store what the
// placeholder stored (else projects saved before would read differently), and
// the placeholder goes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/record_slot.h"
#include "document/version_table.h"
#include "support/archive_io.h"
#include "wiring/install_model.h"

namespace {

std::vector<BYTE> StoredForm(CObject& obj, short nVersion) {
  return StoreAt(nVersion, [&](CArchive& ar) { obj.Serialize(ar); });
}

}  // namespace

TEST(PlaceholderTest, NoPlaceholderStandsInForAClassOfTheProgram) {
  vInstallModel();
  for (const char* pszName : CRRecordFactory::EmptyFormNames()) {
    std::unique_ptr<CObject> pReal(CRRecordFactory::pCreate(pszName));
    if (!pReal) continue;
    SCOPED_TRACE(pszName);
    // The placeholder's empty record, in every version the program saves, is a
    // record the real class reads to its end and writes back byte for byte.
    for (int nRow = 0; nRow < kVersionTableRows; ++nRow) {
      const short nVersion = static_cast<short>(pGetVersionTable()[nRow].m_nFileVersion);
      CRPendingRecord placeholder(pszName);
      const std::vector<BYTE> empty = StoredForm(placeholder, nVersion);
      LoadAt(nVersion, empty, [&](CArchive& ar) {
        pReal->Serialize(ar);
        EXPECT_EQ(ar.GetRemaining(), 0u) << "version " << nVersion;
      });
      EXPECT_EQ(StoredForm(*pReal, nVersion), empty) << "version " << nVersion;
    }
    ADD_FAILURE() << pszName << " is part of the program: delete its placeholder";
  }
}
