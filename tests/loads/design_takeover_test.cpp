// Taking a finished design over onto a truss: the files copied and adapted,
// the spacing question, the keys every take-over from the project's own
// folder drops; and the rewrite list with the autosave's skip. Exchange files
// written by hand into temporary folders.
#include <gtest/gtest.h>

#include <vector>

#include "document/vogdoc.h"
#include "exchange/kbi_names.h"
#include "loads/design_takeover.h"
#include "platform/ini.h"
#include "support/temp_folder.h"
#include "truss/truss.h"
#include "wiring/install_model.h"

namespace {

class DesignTakeoverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vInstallModel();
    m_doc.SetPathName((m_project / "house.vgp").c_str(), false);
    m_truss = new CRTruss;
    m_truss->m_sMark = "T1";
    m_truss->m_sDesignName = "T1";
    m_truss->m_dCC = 600;
    m_doc.pGetTrussAr()->Add(m_truss);
  }
  // A source design in a folder: its spacing, its supports and the keys
  // every take-over from the project drops.
  std::string Source(const CTempFolder& folder, const std::string& sCC) {
    folder.Write("SRC.dat", "result\n");
    return folder.Write("SRC.kbi", "[" + std::string(sKbiName(IDS_KBI_LOADS_SECTION).c_str()) + "]\n" +
                                       std::string(sKbiName(IDS_KBI_CC_KEY).c_str()) + "=" + sCC +
                                       "\n[Load_Trans]\nSup_No=1\nSup_1=1,0,0,100,2\n[General]\nType_no=4\n[" +
                                       std::string(sKbiName(IDS_KBI_BUILDING_SECTION).c_str()) + "]\n" +
                                       std::string(sKbiName(IDS_KBI_GIRDER_KEY).c_str()) + "=1\n");
  }
  static bool bHasKey(const CString& sPath, const CString& sSection, const CString& sKey) {
    return !sGetIniString(sSection.c_str(), sKey.c_str(), "", sPath.c_str()).IsEmpty();
  }

  CTempFolder m_project;
  CVogDoc m_doc;
  const CRCurrentDocScope m_scope{&m_doc};
  CRTruss* m_truss = nullptr;
};

}  // namespace

TEST_F(DesignTakeoverTest, FromTheProjectsOwnFolderTheCopyKeepsItsDataButDropsTheDerivedKeys) {
  const std::string src = Source(m_project, "600.5");
  CRDesignTakeover takeover(m_doc, "SRC", src.c_str(), (m_project / "SRC.dat").c_str());
  EXPECT_FALSE(takeover.bOtherFolder());
  EXPECT_NEAR(takeover.dGetOriginValue(), 600.5, 1e-9);
  int nAsked = 0;
  takeover.vSetAsk([&](const CString&) { return ++nAsked, true; });
  takeover.vTakeOver(true, {m_truss});
  const CString sKbi = m_truss->sGetKbiPath(&m_doc);
  EXPECT_EQ(nAsked, 0) << "600.5 against 600: within 0.9";
  EXPECT_TRUE(bHasKey(sKbi, sKbiName(IDS_KBI_LOADS_SECTION), sKbiName(IDS_KBI_CC_KEY)));
  EXPECT_FALSE(bHasKey(sKbi, "General", "Type_no"));
  EXPECT_FALSE(bHasKey(sKbi, sKbiName(IDS_KBI_BUILDING_SECTION), sKbiName(IDS_KBI_GIRDER_KEY)));
  EXPECT_EQ(bHasKey(sKbi, "Load_Trans", "Sup_No"), m_truss->nGetTypeIndex(&m_doc) == takeover.nGetOriginType())
      << "the supports stay only with the same type";
  EXPECT_EQ(CTempFolder::Read(m_truss->sGetTmpDatPath(&m_doc).c_str()), "result\n");
}

TEST_F(DesignTakeoverTest, ASpacingFartherThanNineTenthsIsAskedAndNoDropsIt) {
  const std::string src = Source(m_project, "601");
  CRDesignTakeover takeover(m_doc, "SRC", src.c_str(), (m_project / "SRC.dat").c_str());
  CString sAsked;
  takeover.vSetAsk([&](const CString& s) { return sAsked = s, false; });
  takeover.vTakeOver(true, {m_truss});
  EXPECT_FALSE(sAsked.IsEmpty());
  EXPECT_NE(sAsked.Find("T1"), -1) << sAsked.c_str();
  EXPECT_FALSE(bHasKey(m_truss->sGetKbiPath(&m_doc), sKbiName(IDS_KBI_LOADS_SECTION), sKbiName(IDS_KBI_CC_KEY)));
}

TEST_F(DesignTakeoverTest, FromAnotherFolderNothingIsAskedAndAMissingSourceCopiesNothing) {
  CTempFolder other;
  const std::string src = Source(other, "300");
  CRDesignTakeover takeover(m_doc, "SRC", src.c_str(), (other / "SRC.dat").c_str());
  EXPECT_TRUE(takeover.bOtherFolder());
  int nAsked = 0;
  takeover.vSetAsk([&](const CString&) { return ++nAsked, true; });
  takeover.vTakeOver(true, {m_truss});
  EXPECT_EQ(nAsked, 0);

  CRDesignTakeover missing(m_doc, "NONE", (m_project / "NONE.kbi").c_str(), (m_project / "NONE.dat").c_str());
  CRTruss other2;
  other2.m_sDesignName = "T2";
  EXPECT_FALSE(missing.bCopyFiles(other2.sGetKbiPath(&m_doc), other2));
}

TEST(RewriteList, MarksOnceRenamedAndTheAutosavesSkip) {
  vInstallModel();
  CVogDoc doc;
  const CRCurrentDocScope scope(&doc);
  CRTruss a;
  a.m_sMark = "A";
  CRTruss b;
  b.m_sMark = "B";
  CRRewriteList list;
  list.vAddTruss(a);
  list.vAddTruss(a);
  list.vAddTruss(b);
  ASSERT_EQ(list.GetMarks().GetSize(), 2);
  list.vRename(a, "A2");
  list.vRename(a, "A2");
  ASSERT_EQ(list.GetMarks().GetSize(), 3);
  CRTruss c;
  c.m_sMark = "C";
  list.vRename(c, "C2");
  EXPECT_EQ(list.GetMarks().GetSize(), 3) << "an unlisted mark adds nothing";
  list.vRemoveTruss(b);
  EXPECT_EQ(list.GetMarks().GetSize(), 2);

  doc.vSetCommonShort(148, 0);
  list.vSkipNext();
  list.vRewrite(doc);
  EXPECT_EQ(list.GetMarks().GetSize(), 2) << "after an autosave the list waits";
  list.vRewrite(doc);
  EXPECT_EQ(list.GetMarks().GetSize(), 0);
  EXPECT_EQ(doc.nGetCommonShort(148), 0) << "the setting is given back";
}
