// The page-frame fields that print lists and design data of the project: the
// floor of a floor printout after the project name, the texts of the
// trusses' named dimensions, the project's first bracing value and the joist
// lists in the frame's fixed-pitch face, and the metal work of the design names.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/vogdoc.h"
#include "exchange/bracing_records.h"
#include "exchange/dimensions.h"
#include "printing/frame/frame_form.h"
#include "support/list_joists.h"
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
  // The array holds plain pointers, so each truss is deleted here and the array emptied while the
  // document still exists; the members are destroyed only after this body.
  ~FrameListFields() override {
    for (CObject* p : *m_doc.pGetTrussAr()) delete p;
    m_doc.pGetTrussAr()->RemoveAll();
  }
  // Resolves in place, one call per round, until no '<' with a later '>' is left. The limit of 20
  // rounds ends the loop even when a value brings in a new reference or a call leaves the text
  // unchanged.
  CString Resolved(CRFrameForm& form, const char* psz) {
    CString s(psz);
    for (int i = 0; i < 20 && s.Find('<') >= 0 && s.Find('>', s.Find('<')) >= 0; ++i) form.bResolveField(s);
    return s;
  }
  CRTruss& Joist(const char* pszMark, int nValue, const char* pszQuality, const char* pszProfile, bool bOwnList) {
    m_folder.Write(std::string(pszMark) + ".kbi", "[GEO_KBW]\nLength=3000\n");
    return AddListJoist(m_doc, pszMark, nValue, pszQuality, pszProfile, bOwnList);
  }

  // Members are built in the order declared: the document takes its unit and load records from the
  // installed model, so this flag must stay above m_doc.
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
  // The 2 is m_nPrintFloor and the 3 is common short 255; only the form made with the fourth
  // argument true adds them.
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
  // J1 and J2 share C24, which is listed once although their values 220 and 200 differ.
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
  // 1.23456 is rounded to three decimals, 600 prints without any, and the same 600 under kind 1
  // prints nothing.
  for (const Case& c : {Case{2, 1.23456, "1.235"}, Case{2, 600, "600"}, Case{1, 600, ""}}) {
    pBracing->vRemoveAll();
    pBracing->vAddRecord(c.nKind, 7, 8, 9, c.dReal, 0);
    CRFrameForm form(nullptr, nullptr, &m_doc);
    // The square brackets stay in the text, so an empty value shows as "[]".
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
  // J1, without a profile, appears in 313 and 314, and P1, with one, in 315 and 316. The first
  // field of each pair adds the length. The last line switches back to the face set in the
  // fixture's constructor.
  for (const Case& c : {Case{"<313>", "[Courier New,25]\r\nJ1 45 x 220 C24 3000 mm\r\n[Arial,25]"},
                        Case{"<314>", "[Courier New,25]\r\nJ1 45 x 220 C24\r\n[Arial,25]"},
                        Case{"<315>", "[Courier New,25]\r\nP1 I-300 GL 3000 mm\r\n[Arial,25]"},
                        Case{"<316>", "[Courier New,25]\r\nP1 I-300 GL\r\n[Arial,25]"}})
    EXPECT_EQ(Resolved(form, c.pszField), c.pszResolved) << c.pszField;
}

// Fields 290 and 291: the metal work of every design name of the project,
// counted (290) or with the catalogue's names and loads (291).
TEST_F(FrameListFields, TheMetalWorkOfTheDesignNamesCountedOrWithLoads) {
  m_folder.Write("general.kbi", "[MetalWork]\n1001=H,0,Hanger<;>HN 1,3500\n3001=B,0,Bracket BR\n");
  m_folder.Write("T1.kbi",
                 "[Load_Trans]\nMtlw_No=1\nMtlw_1=1001,2,HN1,1000,0\nSup_No=1\nSupMR_1=3001,1,BR5\n"
                 "Sup_1=2,1500,0,90,6\n");
  m_doc.SetPathName(CString((m_folder.Path().string() + "/house.vgp").c_str()), false);
  m_doc.vSetCommonShort(155, 1);
  for (const char* pszName : {"T1", "T1", "T2"}) {
    auto* t = new CRTruss(&m_doc, CRTrussKind(0, 0));
    t->m_sMark = pszName;
    t->m_sDesignName = pszName;
    t->vSetEnd(1, CGPoint(8000, 0, 0));
    t->m_nPlies = 1;
    m_doc.pGetTrussAr()->Add(t);
  }
  m_doc.vReloadAllKbiData();
  CRFrameForm form(nullptr, nullptr, &m_doc);
  // T1.kbi names 1001 twice and 3001 once, and two trusses carry T1, giving 4 and 2. T2 has no
  // design file and adds nothing.
  EXPECT_EQ(Resolved(form, "<290>").str(), "4 x HN1 (Hanger,HN 1)\r\n2 x BR5 (Bracket BR)\r\n");
  // The catalogue's 3500 prints as 3.5 kN; 3001 has no load there, so its line ends in two blanks.
  // Unlike 290, the last line has no line end.
  EXPECT_EQ(Resolved(form, "<291>").str(), "HN1 (Hanger,HN 1) [3.5 kN]\r\nBR5 (Bracket BR)  ");
}
