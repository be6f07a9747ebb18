// The export to the design program: which trusses go, the request with their
// design names, and the documents listed to open afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/records/pieces.h"
#include "document/vogdoc.h"
#include "marks/quantities.h"
#include "platform/ini.h"
#include "printing/quote/quote_export.h"
#include "quote_env.h"
#include "support/temp_folder.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"

namespace {

using quotetest::CEmptyProject;

// A design program that writes down what it was sent, and a desktop that
// writes down what it opened; layer 2 is hidden.
class CRecordingShell : public CRQuoteExportShell {
 public:
  bool bHasDesignProgram() override { return m_bRunning; }
  bool bSendToKbw(int nCode, const CString& sText, bool) override {
    m_sent.push_back(CString::Formatted("%d:", nCode) + sText);
    return m_bRunning;
  }
  void vOpenDocument(const CString& sPath) override { m_opened.push_back(sPath.c_str()); }
  bool bLayerVisible(CVogDoc&, int nLayer) override { return nLayer != 2; }
  bool m_bRunning = true;
  std::vector<CString> m_sent;
  std::vector<std::string> m_opened;
};

TEST(QuoteExport, TheFileListSplitsAtItsQuotes) {
  const struct {
    const char* pszText;
    std::vector<std::string> names;
  } cases[] = {
      {"", {}},
      {"c:\\offers\\a b.pdf", {"c:\\offers\\a b.pdf"}},
      {"\"a b.pdf\" \"c.xls\"", {"a b.pdf", "c.xls"}},
      {"\"a.pdf\" \"\" \"b.pdf", {"a.pdf"}},  // an empty pair and an open quote name nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszText);
    CStringArray out;
    vSplitFileList(c.pszText, out);
    std::vector<std::string> names;
    for (const CString& s : out) names.push_back(s.c_str());
    EXPECT_EQ(names, c.names);
  }
}

CRTruss* AddDesigned(CEmptyProject& p, const char* pszMark, double x, int nLayer, bool bDesignFile) {
  CVogDoc& doc = p.Doc();
  auto* t = new CRTruss(&doc, CRTrussKind(0, 0));
  t->iSetMark(pszMark);
  t->vSetEnd(0, CGPoint(x, 0));
  t->vSetEnd(1, CGPoint(x, 6000));
  t->vAdd(&doc);
  t->vSetLayer(nLayer);
  if (bDesignFile) p.Folder().Write(std::string(pszMark) + ".kbi", "[Result]\r\nStatus=1\r\n");
  return t;
}

// T1 on a shown layer, T2 on the hidden one, T3 without a design file: all
// trusses go but T3; with the visible scope T2 stays too.
TEST(QuoteExport, TheTrussesWithDesignFilesGoAndTheRequestNamesThem) {
  CTempFolder home;
  const CScopedEnv homeEnv("TEGVALD_HOME", home.Path().c_str());
  CEmptyProject p;
  CVogDoc& doc = p.Doc();
  doc.m_pData->m_sProjectDir = CString(p.Folder().Path().string().c_str());
  doc.vSetCommonShort(155, 1);
  AddDesigned(p, "T2", 1200, 2, true);
  AddDesigned(p, "T1", 600, 1, true);
  AddDesigned(p, "T3", 1800, 1, false);
  vUpdateLockedQuantities(doc, *doc.pGetAllTrusses());
  CRecordingShell shell;

  CObArray all;
  vCollectExportTrusses(doc, ERQuoteScope::kAll, shell, all);
  ASSERT_EQ(all.GetSize(), 2);
  EXPECT_EQ(static_cast<CRTruss*>(all[0])->m_sMark, CString("T1")) << "sorted by design name";
  CObArray visible;
  vCollectExportTrusses(doc, ERQuoteScope::kVisible, shell, visible);
  ASSERT_EQ(visible.GetSize(), 1);

  CString sError;
  ASSERT_TRUE(bExportQuotation(doc, all, nullptr, true, false, "\"a.pdf\" \"b.pdf\"", shell, sError));
  EXPECT_TRUE(std::filesystem::exists(p.Folder() / "tmp/quote.kbi"));
  ASSERT_EQ(shell.m_sent.size(), 1u);
  EXPECT_EQ(shell.m_sent[0], CString("14:T1|T2|\xC2\xA4")) << "with the separate pieces";
  EXPECT_EQ(shell.m_opened, (std::vector<std::string>{"a.pdf", "b.pdf"}));

  // Without the design program the quote is written and nothing is sent or opened.
  shell.m_bRunning = false;
  shell.m_sent.clear();
  shell.m_opened.clear();
  std::filesystem::remove(p.Folder() / "tmp/quote.kbi");
  ASSERT_TRUE(bExportQuotation(doc, all, nullptr, false, false, "a.pdf", shell, sError));
  EXPECT_TRUE(std::filesystem::exists(p.Folder() / "tmp/quote.kbi"));
  EXPECT_TRUE(shell.m_sent.empty());
  EXPECT_TRUE(shell.m_opened.empty());
}

// With the pieces the project's pieces go to "general.kbi" as they are now;
// without, the file says there are none.
TEST(QuoteExport, ThePiecesGoToTheGeneralFileOnlyWhenAsked) {
  CTempFolder home;
  const CScopedEnv homeEnv("TEGVALD_HOME", home.Path().c_str());
  CEmptyProject p;
  CVogDoc& doc = p.Doc();
  doc.m_pData->m_sProjectDir = CString(p.Folder().Path().string().c_str());
  CObArray all;
  all.Add(AddDesigned(p, "T1", 600, 1, true));
  auto* pPiece = new CRSepPiece;
  pPiece->m_sName = "Ridge board";
  pPiece->m_nKind = 2;
  pPiece->m_nCount = 3;
  doc.pGetPieceAr()->Add(pPiece);
  CRecordingShell shell;
  shell.m_bRunning = false;
  const std::string sKbi = (p.Folder().Path() / "general.kbi").string();
  CString sError;
  ASSERT_TRUE(bExportQuotation(doc, all, nullptr, true, false, "", shell, sError));
  EXPECT_EQ(sGetIniString("SeparatePieces", "Pieces", "?", sKbi.c_str()), CString("1"));
  EXPECT_EQ(sGetIniString("SeparatePiece1", "Name", "?", sKbi.c_str()), CString("Ridge board"));
  EXPECT_EQ(sGetIniString("SeparatePiece1", "Kind", "?", sKbi.c_str()), CString("3"));
  ASSERT_TRUE(bExportQuotation(doc, all, nullptr, false, false, "", shell, sError));
  EXPECT_EQ(sGetIniString("SeparatePieces", "Pieces", "?", sKbi.c_str()), CString("0"));
  doc.pGetPieceAr()->vDeleteAll();
}

}  // namespace
