// The page-frame fields that print lists and design data of the project: the
// floor of a floor printout after the project name, the texts of the
// trusses' named dimensions, the project's first bracing value and the joist
// lists in the frame's fixed-pitch face.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/vogdoc.h"
#include "exchange/bracing_records.h"
#include "exchange/dimensions.h"
#include "printing/frame/frame_form.h"
#include "support/temp_folder.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "wiring/install_model.h"

namespace {

class FrameListFields : public ::testing::Test {
 protected:
  FrameListFields() {
    m_doc.m_pData->m_sProjectDir = CString((m_folder.Path().string() + "/").c_str());
    m_doc.vSetCommonString(17, "Arial");
    m_doc.vSetCommonShort(215, 25);
  }
  ~FrameListFields() override {
    for (CObject* p : *m_doc.pGetTrussAr()) delete p;
    m_doc.pGetTrussAr()->RemoveAll();
  }
  CString Resolved(CRFrameForm& form, const char* psz) {
    CString s(psz);
    for (int i = 0; i < 20 && s.Find('<') >= 0 && s.Find('>', s.Find('<')) >= 0; ++i) form.bResolveField(s);
    return s;
  }
  CRTruss& Joist(const char* pszMark, int nValue, const char* pszQuality, const char* pszProfile, bool bOwnList) {
    auto* t = new CRTruss(&m_doc, CRTrussKind(2, 0));
    t->m_sMark = pszMark;
    t->m_sDesignName = pszMark;
    t->m_dPlyThickness = 45;
    t->m_nQuantity = 1;
    auto* pDims = t->m_Dimensions.pAs<CRDimensions>();
    pDims->vRemoveAll();
    pDims->vSetDefaultForm(!bOwnList);
    pDims->vAddRecord(41, 0, nValue, pszQuality, -1, 0, pszProfile);
    t->m_nDesignStatus = 1;
    m_doc.pGetTrussAr()->Add(t);
    m_folder.Write(std::string(pszMark) + ".kbi", "[GEO_KBW]\nLength=3000\n");
    return *t;
  }

  bool m_bModelInstalled = (vInstallModel(), true);
  CTempFolder m_folder;
  CVogDoc m_doc;
};

}  // namespace

TEST_F(FrameListFields, AFloorPrintoutNamesItsFloorAfterTheProject) {
  m_doc.vSetProjectText(4, "Villa Berg");
  m_doc.vSetCommonShort(255, 3);
  m_doc.m_nPrintFloor = 2;
  CRFrameForm plain(nullptr, nullptr, &m_doc);
  EXPECT_EQ(Resolved(plain, "<11>"), "Villa Berg");
  CRFrameForm floor(nullptr, nullptr, &m_doc, true);
  EXPECT_EQ(Resolved(floor, "<11>"), "Villa Berg 2(3)");
}

TEST_F(FrameListFields, NamedDimensionsAreTheDistinctTextsOfTheTrussesOwnLists) {
  Joist("J1", 220, "C24", "", true);
  Joist("J2", 200, "C24", "", true);
  Joist("J3", 240, "GL30", "", true);
  // A list in the default form is not the truss's own; an empty text says nothing.
  Joist("J4", 240, "T22", "", false);
  Joist("J5", 240, "", "", true);
  CRFrameForm form(nullptr, nullptr, &m_doc);
  EXPECT_EQ(Resolved(form, "<240>"), "C24, GL30");
}

TEST_F(FrameListFields, TheBracingValueShowsOnlyForARecordOfKind2) {
  CRBracing* pBracing = m_doc.pGetBracing();
  ASSERT_NE(pBracing, nullptr);
  struct Case {
    int nKind;
    double dReal;
    const char* pszResolved;
  };
  for (const Case& c : {Case{2, 1.23456, "1.235"}, Case{2, 600, "600"}, Case{1, 600, ""}}) {
    pBracing->vRemoveAll();
    pBracing->vAddRecord(c.nKind, 7, 8, 9, c.dReal, 0);
    CRFrameForm form(nullptr, nullptr, &m_doc);
    EXPECT_EQ(Resolved(form, "[<280>]"), CString("[") + c.pszResolved + "]") << c.nKind << " " << c.dReal;
  }
  pBracing->vRemoveAll();
  CRFrameForm form(nullptr, nullptr, &m_doc);
  EXPECT_EQ(Resolved(form, "[<280>]"), "[]");
}

TEST_F(FrameListFields, JoistListFieldsPrintInTheFixedPitchFace) {
  Joist("J1", 220, "C24", "", true);
  Joist("P1", 300, "GL", "I-300", true);
  CRFrameForm form(nullptr, nullptr, &m_doc);
  struct Case {
    const char* pszField;
    const char* pszResolved;
  };
  for (const Case& c : {Case{"<313>", "[Courier New,25]\r\nJ1 45 x 220 C24 3000 mm\r\n[Arial,25]"},
                        Case{"<314>", "[Courier New,25]\r\nJ1 45 x 220 C24\r\n[Arial,25]"},
                        Case{"<315>", "[Courier New,25]\r\nP1 I-300 GL 3000 mm\r\n[Arial,25]"},
                        Case{"<316>", "[Courier New,25]\r\nP1 I-300 GL\r\n[Arial,25]"}})
    EXPECT_EQ(Resolved(form, c.pszField), c.pszResolved) << c.pszField;
}
