// The truss lists of the text tables and the page frames, each checked
// against the text written out by hand for a small project: the member
// stock list with its stock lengths from the exchange files, the truss count
// list (pieces and plies per mark, with sizes), the joist list (columns
// sized to the widest entry, the page-frame font lines) and the scab list.
#include "printing/frame/truss_list_texts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/vogdoc.h"
#include "exchange/dimensions.h"
#include "exchange/formats.h"
#include "support/temp_folder.h"
#include "truss/basic_truss.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "wiring/install_model.h"

namespace {

class TrussLists : public ::testing::Test {
 protected:
  TrussLists() {
    vInstallModel();
    m_doc.m_pData->m_sProjectDir = CString((m_folder.Path().string() + "/").c_str());
    m_doc.m_nDesignCode = 7;
  }
  ~TrussLists() override {
    m_doc.pGetTrussAr()->RemoveAll();
    for (CObject* p : m_trusses) delete p;
  }

  // A truss of the kind with its mark as design name, plies, thickness and
  // quantity, ends at (0, 0) and (length, 0); in the list given to the lists.
  CRTruss& Truss(const char* pszMark, short nMain, short nSub, short nPlies = 1, double dThickness = 45,
                 int nQuantity = 1, double dLength = 0, bool bBasic = false) {
    CRTruss* t =
        bBasic ? new CRBasicTruss(&m_doc, CRTrussKind(nMain, nSub)) : new CRTruss(&m_doc, CRTrussKind(nMain, nSub));
    t->m_sMark = pszMark;
    t->m_sDesignName = pszMark;
    t->m_nPlies = nPlies;
    t->m_dPlyThickness = dThickness;
    t->m_nQuantity = nQuantity;
    t->m_pntEnd[0] = CGPoint(0, 0);
    t->m_pntEnd[1] = CGPoint(dLength, 0);
    m_trusses.Add(t);
    if (!bBasic) m_doc.pGetTrussAr()->Add(t);
    return *t;
  }
  // The truss's own list of named dimensions: one record of the kind.
  static void Dimension(CRTruss& t, int nKind, int nValue, const char* pszQuality, const char* pszProfile = "") {
    auto* pDims = t.m_Dimensions.pAs<CRDimensions>();
    ASSERT_NE(pDims, nullptr);
    pDims->vRemoveAll();
    pDims->vSetDefaultForm(false);
    pDims->vAddRecord(nKind, 0, nValue, pszQuality, -1, 0, pszProfile);
  }
  void Kbi(const char* pszDesignName, const std::string& text) {
    m_folder.Write(std::string(pszDesignName) + ".kbi", text);
  }

  CTempFolder m_folder;
  CVogDoc m_doc;
  CObArray m_trusses;
};

}  // namespace

TEST_F(TrussLists, StockTextsJoinTheirPiecesAndSortByTotal) {
  CRTruss& t = Truss("M1", 5, 0);
  struct Case {
    const char* pszStock;
    int nKind;
    const char* pszAll;
    const char* pszOfKind;
  };
  const Case cases[] = {
      {"2400:1,3600:2,2400:1", 1, "(2400:1+3600:2+2400:1)", "(2400+2400)"},
      {"2400:1,3600:2,2400:1", 2, "(2400:1+3600:2+2400:1)", "3600"},
      {"2400:1,3600:2,2400:1", 3, "(2400:1+3600:2+2400:1)", ""},
      // A piece without a colon never belongs to a kind.
      {"4800,3600", 1, "(4800+3600)", ""},
      {"4800", 1, "4800", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszStock);
    Kbi("M1", std::string("[GEO_KBW]\nStock=") + c.pszStock + "\n");
    EXPECT_EQ(sGetStockText(m_doc, t).str(), c.pszAll);
    EXPECT_EQ(sGetStockTextOfKind(m_doc, t, c.nKind).str(), c.pszOfKind);
  }
  // Without the key the member is cut from nothing known.
  Kbi("M1", "[GEO_KBW]\nLength=2710\n");
  EXPECT_EQ(sGetStockText(m_doc, t).str(), "0");
  // Members of sub-type 18 are cut to their length.
  CRTruss& cut = Truss("M18", 5, 18);
  Kbi("M18", "[GEO_KBW]\nLength=2710\nStock=4800\n");
  EXPECT_EQ(sGetStockText(m_doc, cut).str(), "2710");

  CStringArray texts;
  for (const char* psz : {"(2400+2400)", "6000", "4800", ""}) texts.Add(psz);
  vSortStockTexts(texts);
  ASSERT_EQ(texts.GetSize(), 4);
  EXPECT_EQ(texts[0].str(), "");
  EXPECT_EQ(texts[1].str(), "4800");
  EXPECT_EQ(texts[2].str(), "(2400+2400)");
  EXPECT_EQ(texts[3].str(), "6000");
}

TEST_F(TrussLists, MemberStockListGroupsEqualSectionsAndCountsTheirStock) {
  m_doc.pGetFormats()->vSetName(5, 0, "Stud");
  // Two plies of 4800, one of 6000, one more of 4800: one section line.
  Dimension(Truss("M1", 5, 0, 2), 5, 95, "C24");
  Kbi("M1", "[GEO_KBW]\nStock=4800\n");
  Dimension(Truss("M2", 5, 0), 5, 95, "C24");
  Kbi("M2", "[GEO_KBW]\nStock=6000\n");
  Dimension(Truss("M3", 5, 0), 5, 95, "c24");
  Kbi("M3", "[GEO_KBW]\nStock=4800\n");
  Dimension(Truss("M4", 5, 0), 5, 120, "C16");
  Kbi("M4", "[GEO_KBW]\nStock=3600,2400\n");
  // Not of main type 5: not listed.
  Dimension(Truss("T1", 0, 0), 5, 95, "C24");
  Kbi("T1", "[GEO_KBW]\nStock=9000\n");

  EXPECT_EQ(sGetMemberStockList(m_doc, m_trusses, false).str(),
            "Stud        45x120 C16  (3600+2400)\r\n"
            "            45x95  C24  3x4800,6000\r\n");
  EXPECT_EQ(sGetMemberStockList(m_doc, m_trusses, true).str(),
            "Stud        45x120 C16  \r\n"
            "            45x95  C24  \r\n");
  EXPECT_TRUE(bAnyOfMainType5(m_trusses));
}

TEST_F(TrussLists, TrussCountListCountsPiecesAndPliesPerMark) {
  Truss("B2", 0, 0, 2, 45, 1, 800);
  Truss("A1", 0, 0, 1, 45, 1, 6000);
  Truss("A1", 0, 0, 1, 45, 1, 6000);
  // A basic truss of 7 pieces of 2 plies: 3 double pieces and a single one.
  Truss("C3", 0, 0, 2, 45, 7, 0, true);
  // A rafter without its designed height in the exchange file.
  Truss("R1", 1, 0, 1, 45, 1, 2500);
  Kbi("R1", "[GEO_KBW]\nLength=2500\n");
  // A floor joist shows its section and height.
  Dimension(Truss("F1", 8, 0, 1, 45, 1, 4000), 41, 300, "C24");

  EXPECT_EQ(sGetTrussCountList(m_doc, m_trusses, false).str(),
            "A1 - 2 pcs (1 ply)\r\n"
            "B2 - 1 x 2-ply\r\n"
            "C3 - 1 x 1-ply, 3 x 2-ply\r\n"
            "F1 - 1 pcs (1 ply)\r\n"
            "R1 - 1 pcs (1 ply)\r\n");
  EXPECT_EQ(sGetTrussCountList(m_doc, m_trusses, true).str(),
            "A1 - 6000 mm - 2 pcs (1 ply)\r\n"
            "B2 - 800  mm - 1 x 2-ply\r\n"
            "C3 - 0    mm - 1 x 1-ply, 3 x 2-ply\r\n"
            "F1   45 x 300 x 4000   1 pcs (1 ply)\r\n"
            "R1 -         - 1 pcs (1 ply)\r\n");
}

TEST_F(TrussLists, UnderTheUkCodesOnlyMembersOfSubType15AreCounted) {
  m_doc.m_nDesignCode = 3;
  Truss("M3", 5, 3);
  Truss("M15", 5, 15);
  EXPECT_EQ(sGetTrussCountList(m_doc, m_trusses, false).str(), "M15 - 1 pcs (1 ply)\r\n");
  CObArray none;
  EXPECT_EQ(sGetTrussCountList(m_doc, none, false).str(), "");
}

TEST_F(TrussLists, JoistListColumnsFitTheWidestEntry) {
  m_doc.vSetCommonString(17, "Arial");
  m_doc.vSetCommonShort(215, 25);
  // A designed plain joist with its section, one without design, a profiled
  // joist (not in the plain list) and a designed rafter without joist data.
  CRTruss& j1 = Truss("J1", 2, 0, 1, 45, 3);
  Dimension(j1, 41, 220, "C24");
  j1.m_nDesignStatus = 1;
  Kbi("J1", "[GEO_KBW]\nLength=4200\n");
  Dimension(Truss("J2", 2, 0), 41, 200, "C24");
  CRTruss& p1 = Truss("P1", 2, 0);
  Dimension(p1, 41, 300, "GL", "I-300");
  p1.m_nDesignStatus = 1;
  Kbi("P1", "[GEO_KBW]\nLength=5000\n");
  CRTruss& r1 = Truss("R1", 1, 0, 1, 38);
  r1.m_Dimensions.pAs<CRDimensions>()->vRemoveAll();
  r1.m_nDesignStatus = 1;
  Kbi("R1", "[GEO_KBW]\nHeight=3600\n");

  EXPECT_EQ(sGetJoistList(m_doc, m_trusses, false, true, false).str(),
            "J1 3 pcs 45 x 220 C24 4200 mm\r\n"
            "J2 1 pcs\r\n"
            "R1 1 pcs              3600 mm\r\n");
  EXPECT_EQ(sGetJoistList(m_doc, m_trusses, false, false, false).str(),
            "J1 3 pcs 45 x 220 C24\r\n"
            "J2 1 pcs\r\n"
            "R1 1 pcs             \r\n");
  // The profiled list: the one profiled joist, no quantity above 1, so no quantity column.
  EXPECT_EQ(sGetJoistList(m_doc, m_trusses, true, true, false).str(), "P1 I-300 GL 5000 mm\r\n");
  // The page frame's variant switches to the fixed-pitch face and back.
  EXPECT_EQ(sGetJoistList(m_doc, m_trusses, true, false, true).str(), "[Courier New,25]\r\nP1 I-300 GL\r\n[Arial,25]");
  EXPECT_TRUE(bHasJoistListEntries(m_doc, m_trusses, false));
  EXPECT_TRUE(bHasJoistListEntries(m_doc, m_trusses, true));
}

// The command of a joist list is offered exactly when the list has lines:
// a plain joist without any dimension kind is listed, so it enables the
// plain list (and not the profiled one).
TEST_F(TrussLists, AJoistListIsOfferedWheneverItHasLines) {
  struct Case {
    const char* pszName;
    short nMain, nSub;
    bool bKinds;             // the joist keeps a dimension record
    const char* pszProfile;  // the profile of its first kind
    bool bPlain, bProfiled;  // which list has a line
  };
  const Case cases[] = {
      {"a joist without any dimension kind", 2, 0, false, "", true, false},
      {"a joist with a plain section", 2, 0, true, "", true, false},
      {"a joist with a profile", 2, 0, true, "I-300", false, true},
      {"a profiled joist kind", 2, 1, false, "", false, true},
      {"a rafter", 1, 0, false, "", true, false},
      {"a common truss", 0, 0, false, "", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    // The last case's truss goes from the project and the list.
    m_doc.pGetTrussAr()->RemoveAll();
    for (CObject* p : m_trusses) delete p;
    m_trusses.RemoveAll();
    CRTruss& t = Truss("J9", c.nMain, c.nSub);
    if (c.bKinds)
      Dimension(t, 41, 220, "C24", c.pszProfile);
    else
      t.m_Dimensions.pAs<CRDimensions>()->vRemoveAll();
    for (const bool bProfiled : {false, true}) {
      const bool bLines = !sGetJoistList(m_doc, m_trusses, bProfiled, true, false).IsEmpty();
      EXPECT_EQ(bLines, bProfiled ? c.bProfiled : c.bPlain) << (bProfiled ? "profiled" : "plain");
      EXPECT_EQ(bHasJoistListEntries(m_doc, m_trusses, bProfiled), bLines) << (bProfiled ? "profiled" : "plain");
    }
  }
}

TEST_F(TrussLists, AJoistListWithoutJoistsIsEmptyAlsoForAFrame) {
  Truss("A1", 0, 0, 1, 45, 5);
  EXPECT_EQ(sGetJoistList(m_doc, m_trusses, false, true, true).str(), "");
  EXPECT_EQ(sGetJoistList(m_doc, m_trusses, false, true, false).str(), "");
  EXPECT_FALSE(bHasJoistListEntries(m_doc, m_trusses, false));
  EXPECT_FALSE(bHasJoistListEntries(m_doc, m_trusses, true));
  EXPECT_FALSE(bAnyOfMainType5(m_trusses));
}

TEST_F(TrussLists, ScabListNamesEachTrussWithAMemberOffItsPlaneOnce) {
  // Members: thickness, points, offset across the plane, type, section.
  const std::string scab =
      "[Geo_Kbw]\nMember_no=2\nMember_1=45,4,0,0,1000,0,1000,97,0,97,0,1,0\n"
      "Member_2=45,4,0,0,500,0,500,97,0,97,45,1,0\n";
  const std::string flat = "[Geo_Kbw]\nMember_no=1\nMember_1=45,4,0,0,1000,0,1000,97,0,97,0,1,0\n";
  // A member off the plane that is of section 7 is no scab.
  const std::string section7 = "[Geo_Kbw]\nMember_no=1\nMember_1=45,4,0,0,1000,0,1000,97,0,97,45,1,7\n";
  Truss("S1", 0, 0);
  Kbi("S1", scab);
  Truss("S2", 0, 0);
  Kbi("S2", flat);
  Truss("S3", 0, 0);
  Kbi("S3", section7);
  Truss("S4", 0, 0);
  Kbi("S4", scab);
  Truss("S1", 0, 0);
  EXPECT_EQ(sGetScabList(m_doc, m_trusses, nullptr, false).str(), "\r\nS1, S4\r\n");
  CStringArray order;
  for (const char* psz : {"S4", "S2", "S1"}) order.Add(psz);
  EXPECT_EQ(sGetScabList(m_doc, m_trusses, &order, false).str(), "\r\nS4, S1\r\n");
  CObArray none;
  EXPECT_EQ(sGetScabList(m_doc, none, nullptr, false).str(), "\r\n");
}
