// The questions of a project's life cycle: closing a changed project asks to
// save it; Yes saves (a failed save keeps the project open), No discards and
// Cancel keeps it open. A project that cannot be saved where it lies asks for
// a new path, and the save-as dialog's filter picks the file format.

#include "app/doc_questions.h"

#include <gtest/gtest.h>

#include <QFileDialog>
#include <filesystem>
#include <string>

#include "app_fixture.h"
#include "document/doc_services.h"
#include "document/vogdoc.h"
#include "platform/archive.h"
#include "platform/file.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "support/doc_service_doubles.h"

namespace {

namespace fs = std::filesystem;

class DocQuestionsTest : public apptest::ShellTest {
 protected:
  void TearDown() override {
    SetFileDialogDriver(nullptr);
    ShellTest::TearDown();
  }
  // A changed project at a path of the test's folder.
  void vChangedProject(CVogDoc& doc, const std::string& name) {
    doc.SetPathName(CString((m_temp.Path() / name).c_str()), false);
    doc.vSetProjectText(4, "House");
    doc.SetModifiedFlag(true);
  }
  // The file version a saved project was written in; 0 when it cannot be read.
  static int SavedVersion(const fs::path& path) {
    if (!fs::exists(path)) return 0;
    CVogDoc doc;
    CFile file(CString(path.c_str()), CFile::modeRead | CFile::typeBinary);
    CArchive ar(&file, CArchive::load);
    doc.Serialize(ar);
    return doc.m_nVerLoaded;
  }
  // Save-as dialogs answer with this path and filter entry; counts the runs.
  void vAnswerSaveAs(const fs::path& path, int nFilterIndex) {
    SetFileDialogDriver([this, path, nFilterIndex](CFileDialogEx& dlg) {
      ++m_nDialogs;
      auto* pSaveAs = dynamic_cast<CRProjectSaveAsDlg*>(&dlg);
      if (!pSaveAs || path.empty()) return IDCANCEL;
      m_sOfferedName = dlg.m_sFileName;
      pSaveAs->m_nFilterIndex = nFilterIndex;
      CStringArray paths;
      paths.Add(sStoredPath(CString(path.c_str())));
      dlg.vSetResult(paths, sStoredPath(CString(path.parent_path().c_str())));
      return IDOK;
    });
  }

  CRScriptedMessages m_messages;
  CTempFolder m_temp;
  int m_nDialogs = 0;
  CString m_sOfferedName;
};

TEST_F(DocQuestionsTest, ClosingAChangedProjectAsksAndEachAnswerDoesItsPart) {
  struct Case {
    const char* pszName;
    bool bChanged;
    int nAnswer;
    bool bMayClose;
    bool bSaved;
  };
  const Case cases[] = {
      {"unchanged", false, 0, true, false},
      {"yes", true, IDYES, true, true},
      {"no", true, IDNO, true, false},
      {"cancel", true, IDCANCEL, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    m_messages.vClear();
    CVogDoc doc;
    const std::string name = std::string(c.pszName) + ".vgp";
    vChangedProject(doc, name);
    doc.SetModifiedFlag(c.bChanged);
    if (c.nAnswer) m_messages.vQueueAnswer(c.nAnswer);
    EXPECT_EQ(bDocSaveModified(doc), c.bMayClose);
    EXPECT_EQ(fs::exists(m_temp.Path() / name), c.bSaved);
    if (!c.bChanged) {
      EXPECT_TRUE(m_messages.Records().empty()) << "an unchanged project asks nothing";
      continue;
    }
    ASSERT_GE(m_messages.Records().size(), 1u);
    EXPECT_EQ(m_messages.Records()[0].sText, CString("Save changes to ") + name.c_str() + "?");
    EXPECT_EQ(m_messages.Records()[0].nType & 0x0F, static_cast<UINT>(MB_YESNOCANCEL));
    if (c.bSaved) EXPECT_FALSE(doc.IsModified());
  }
}

TEST_F(DocQuestionsTest, AFailedSaveIsReportedAndKeepsTheProjectOpen) {
  CVogDoc doc;
  vChangedProject(doc, "missing-folder/house.vgp");
  m_messages.vQueueAnswer(IDYES);
  EXPECT_FALSE(bDocSaveModified(doc));
  ASSERT_EQ(m_messages.Records().size(), 2u);
  EXPECT_EQ(m_messages.Records()[1].nStringId, 64714u);
  EXPECT_TRUE(doc.IsModified());
}

TEST_F(DocQuestionsTest, AProjectOfAViewerPackageIsSavedElsewhereInTheChosenFormat) {
  // The unpack folder goes when the project closes: saving there would lose it.
  const fs::path unpack = m_temp.Path() / "TegvaldViewer" / "house";
  fs::create_directories(unpack);
  CVogDoc doc;
  doc.m_pData->m_sProjectDir = sStoredPath(CString((unpack.string() + "/").c_str()));
  doc.SetPathName(CString((unpack / "house.vgp").c_str()), false);
  doc.SetTitle("House*");
  doc.SetModifiedFlag(true);
  EXPECT_TRUE(doc.bPathInUnpackFolder());

  const fs::path target = m_temp.Path() / "kept.vgp";
  vAnswerSaveAs(target, 3);  // the third entry: the release "2009"
  m_messages.vQueueAnswer(IDYES);
  EXPECT_TRUE(bDocSaveModified(doc));
  EXPECT_EQ(m_nDialogs, 1);
  EXPECT_FALSE(fs::exists(unpack / "house.vgp")) << "nothing written into the unpack folder";
  EXPECT_EQ(SavedVersion(target), 453);
  EXPECT_EQ(m_sOfferedName.Find('*'), -1) << "the offered name has no '*'";
  EXPECT_FALSE(doc.bPathInUnpackFolder()) << "the next save goes to the new path";

  // The next save-as dialog starts at the format chosen last.
  CRProjectSaveAsDlg next(doc);
  EXPECT_EQ(next.m_nFilterIndex, 3);
}

TEST_F(DocQuestionsTest, CancellingTheSaveAsDialogKeepsTheProjectOpen) {
  CVogDoc doc;
  doc.SetModifiedFlag(true);  // no path and no title: the save needs a name
  vAnswerSaveAs(fs::path(), 1);
  m_messages.vQueueAnswer(IDYES);
  EXPECT_FALSE(bDocSaveModified(doc));
  EXPECT_EQ(m_nDialogs, 1);
  EXPECT_TRUE(doc.IsModified());
}

TEST_F(DocQuestionsTest, TheSaveAsFilterOffersEveryOlderFormatAfterTheProjectFiles) {
  const CString filter = CVogDoc::sGetSaveAsFilter();
  EXPECT_EQ(filter.Left(23), CString("Project files|*.vgp|Pro"));
  EXPECT_GE(filter.Find("Project of version 2009|*.vgp"), 0);
  EXPECT_EQ(filter.Right(2), CString("||"));
}

}  // namespace

namespace {

TEST_F(DocQuestionsTest, AReplacedDesignCodeIsToldWithBothNames) {
  struct CCodes : docdoubles::CDesignCodes {
    CString sGetCodeName(int nCode) override { return CString::Formatted("Code%d", nCode); }
  } codes;
  const TRServiceScope<CRDocDesignCodeServices> scope(&codes);
  CVogDoc doc;
  vDocReportAfterOpen(doc);
  EXPECT_TRUE(m_messages.Records().empty()) << "nothing replaced, nothing told";
  doc.m_nDesignCode = 11;
  doc.vAfterOpen();
  vDocReportAfterOpen(doc);
  ASSERT_EQ(m_messages.Records().size(), 1u);
  EXPECT_EQ(m_messages.Records()[0].sText,
            CString("The design code Code11 is no longer supported. The project now uses the design code Code12."));
}

TEST_F(DocQuestionsTest, OpeningWithoutAStatusBarShowsNoProgressAndStillFinishes) {
  struct CLists : docdoubles::CTrussLists {
    void vGetVariants(const CObArray&, CStringArray& v) override { v.Add("A"); }
  } lists;
  const TRServiceScope<CRDocTrussListServices> scope(&lists);
  CVogDoc doc;
  doc.vAfterOpen();  // begin, steps and end on a bar that has nowhere to go
  EXPECT_EQ(doc.nGetCommonShort(191), 1);
}

}  // namespace
