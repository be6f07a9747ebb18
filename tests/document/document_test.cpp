/*
 * Exercises whole project documents: which one is current, what a new one holds, how folders,
 * titles and texts are derived, and what clearing or closing removes. The tests create CVogDoc
 * objects directly and change their surroundings through service scopes, temporary folders and
 * small ini files. Tests of missing record classes change the creators in CRRecordFactory, which
 * documents share, so they withdraw their registrations before they end. Saved projects travel as
 * bytes from SaveProject to LoadProject, and a failed load is read from the document's own result.
 */
#include <gtest/gtest.h>

#include <memory>

#include "dialogs/records/pieces.h"
#include "doc_fixture.h"
#include "document/doc_services.h"
#include "document/doc_shell.h"
#include "document/project_texts.h"
#include "document/record_slot.h"
#include "document/vogdoc.h"
#include "model/circle.h"
#include "model/document_link.h"
#include "model/layers.h"
#include "model/units.h"
#include "platform/ini.h"
#include "shell/current_doc.h"
#include "support/doc_service_doubles.h"

namespace {

using documenttest::Bytes;
using documenttest::LoadProject;
using documenttest::MessageIds;
using documenttest::SaveProject;

class DocumentTest : public documenttest::DocTest {};

// The outermost scope decides, despite what the name suggests: a nested scope changes nothing, and
// ending it leaves the outer document current. Only without a scope is the shell asked for its
// active document.
TEST_F(DocumentTest, CurrentDocumentFollowsTheInnermostScope) {
  EXPECT_EQ(pGetCurrentDoc(), nullptr) << "no main window and no scope";
  CVogDoc first;
  CVogDoc second;
  {
    CRCurrentDocScope outer(&first);
    EXPECT_EQ(pGetCurrentDoc(), &first);
    {
      CRCurrentDocScope inner(&second);
      EXPECT_EQ(pGetCurrentDoc(), &first) << "a scope inside another keeps the current document";
    }
    EXPECT_EQ(pGetCurrentDoc(), &first);
  }
  EXPECT_EQ(pGetCurrentDoc(), nullptr);

  // Static because a member function of a local class cannot use the automatic variables of the
  // function around it.
  static CVogDoc* s_pActive = nullptr;
  s_pActive = &second;
  struct CShell : CRNoDocShell {
    CVogDoc* pGetActiveDocument() override { return s_pActive; }
  } shell;
  // Held by pointer so that the shell can be withdrawn in the middle of the test, before the last
  // check.
  auto pShell = std::make_unique<TRServiceScope<CRDocShellServices>>(&shell);
  EXPECT_EQ(pGetCurrentDoc(), &second) << "without a scope: the active window's document";
  {
    // The scope looks up the current document once, when it is built. It took second, so changing
    // the active document afterwards has no effect while the scope lasts.
    CRCurrentDocScope defaulted(nullptr);
    s_pActive = &first;
    EXPECT_EQ(pGetCurrentDoc(), &second) << "a scope without a document holds the one current when it began";
  }
  pShell.reset();
  EXPECT_EQ(pGetCurrentDoc(), nullptr);
}

TEST_F(DocumentTest, ArchiveOnCloseKeepsTheLastPathAndAcceptsAnEmptyOne) {
  CVogDoc doc;
  doc.vSetArchiveOnClose(CString());
  // An empty path still switches archiving on; the flag and the name are separate.
  EXPECT_EQ(doc.m_bArchiveOnClose[0], 1);
  doc.vSetArchiveOnClose("a.vgz");
  doc.vSetArchiveOnClose("b.vgz");
  EXPECT_EQ(doc.m_sArchiveName, CString("b.vgz"));
}

TEST_F(DocumentTest, NewDocumentHoldsTheValuesOfANewProject) {
  CVogDoc doc;
  ASSERT_EQ(doc.m_asString.GetSize(), 14);
  for (int i = 0; i < 14; ++i) EXPECT_TRUE(doc.sGetProjectText(i).IsEmpty());
  EXPECT_EQ(doc.m_nDesignCode, 7);
  EXPECT_EQ(doc.m_nCoordMode, 1);
  EXPECT_EQ(doc.m_bUndoAllowed, 1);
  // The undo limits come from the numbered settings, so this check depends on the settings the
  // fixture provides as well as on the document.
  EXPECT_EQ(doc.pGetUndo()->nGetMaximum(), 10) << "numbered setting (5, 53)";
  EXPECT_EQ(doc.pGetUndo()->bIsEnabled(), 1) << "numbered setting (5, 54)";
  // The vertical axis points up, so top is the larger value and bottom the negative one.
  EXPECT_DOUBLE_EQ(doc.m_Extents.left, -20000);
  EXPECT_DOUBLE_EQ(doc.m_Extents.top, 20000);
  EXPECT_DOUBLE_EQ(doc.m_Extents.bottom, -20000);
  EXPECT_EQ(doc.m_clrTexture1, RGB(0, 0, 255));
  EXPECT_EQ(doc.m_clrTexture2, RGB(128, 0, 64));
  EXPECT_EQ(doc.m_nDrawPageMode, 2);
  EXPECT_EQ(doc.m_bFullSave, 1);
  EXPECT_NE(doc.m_pSelection, nullptr);
  EXPECT_EQ(doc.m_pData->m_pDoc, &doc);
  EXPECT_EQ(doc.nGetLineSetting(), 0);
  EXPECT_EQ(doc.nGetLineSetting2(), 1);
  // Each call hands out a number and moves on, so the order of these two checks matters.
  EXPECT_EQ(doc.nNextTrussNo(), 1);
  EXPECT_EQ(doc.nNextTrussNo(), 2);
  EXPECT_EQ(doc.nGetDeleteAnswer(), 1);
  EXPECT_TRUE(doc.bUseLayers());
  EXPECT_EQ(doc.m_pData->m_nSaveVersionKey, 0);
  ASSERT_NE(doc.pGetLayers(), nullptr) << "the model's layer table is part of the program";
  ASSERT_NE(doc.pGetUnit(), nullptr);
  EXPECT_NE(doc.pGetPieceAr(), nullptr) << "a plugged-in array is reached typed";
  EXPECT_FALSE(doc.m_pData->m_Walls.bIsPending()) << "the walls come with their own library";
}

TEST_F(DocumentTest, ProjectFolderComesFromTheOwnFolderOrTheProjectPath) {
  CVogDoc doc;
  struct Case {
    const char* pszPath;
    const char* pszDir;
  };
  // A path yields its folder only for the project extensions vgp, vgv and $$$, in either case and
  // with either kind of slash. A bare file name has no folder, and vgt or txt gives an empty one.
  for (const Case& c : {Case{"C:\\jobs\\house.vgp", "C:\\jobs"}, Case{"C:\\jobs\\house.VGV", "C:\\jobs"},
                        Case{"C:\\jobs\\house.$$$", "C:\\jobs"}, Case{"/home/u/jobs/house.vgp", "/home/u/jobs"},
                        Case{"house.vgp", ""}, Case{"C:\\jobs\\house.vgt", ""}, Case{"C:\\jobs\\notes.txt", ""}}) {
    SCOPED_TRACE(c.pszPath);
    doc.SetPathName(c.pszPath, false);
    EXPECT_EQ(doc.sGetProjectDir(), c.pszDir);
  }
  // The path is still notes.txt from the last case, which yields nothing, so this answer can only
  // come from the document's own folder.
  doc.m_pData->m_sProjectDir = "/tmp/unpacked";
  EXPECT_EQ(doc.sGetProjectDir(), "/tmp/unpacked");
  // Emptied before the document is destroyed, because closing removes an unpack folder that lies
  // under the temporary folder.
  doc.m_pData->m_sProjectDir.Empty();
}

TEST_F(DocumentTest, ClosingRemovesTheUnpackFolderOnlyUnderTheTemporaryFolder) {
  documenttest::TempFolder folder;
  const std::string temp = folder / "tmp";
  const std::string outside = folder / "projects";
  for (const std::string& dir : {temp, outside}) documenttest::fs::create_directories(dir);
  // Plays a user's project file, which must still be there after both documents below have closed.
  documenttest::TempFolder::Write(outside + "/house.vgp", {1, 2, 3});
  {
    // Declared before the documents so that it is undone after them: their destructors must still
    // see this temporary folder to recognise the unpack folder as lying under it.
    const CScopedEnv tmp("TMPDIR", temp.c_str());
    CVogDoc source;
    ASSERT_TRUE(source.vCreateViewerPackage((outside + "/house.vgv").c_str(), true, true, "").bWritten);
    CVogDoc unpacked;
    ASSERT_TRUE(unpacked.OnOpenDocument((outside + "/house.vgv").c_str()));
    EXPECT_EQ(unpacked.m_pData->m_sProjectDir.str(), temp + "/TegvaldViewer/house/");
    // Claims a folder that holds real work as its unpack folder; its destructor at the end of the
    // block has to leave it alone.
    CVogDoc own;
    own.m_pData->m_sProjectDir = outside.c_str();
  }
  EXPECT_FALSE(documenttest::fs::exists(temp + "/TegvaldViewer/house"));
  EXPECT_TRUE(documenttest::fs::exists(outside + "/house.vgp"))
      << "a folder outside the temporary folder is never emptied";
}

TEST_F(DocumentTest, ClearingForAPartialReadKeepsTheBackground) {
  CVogDoc doc;
  doc.m_DrawObjs.AddTail(new CGCircle(CGPoint(), 1));
  doc.m_BackgroundObjs.AddTail(new CGCircle(CGPoint(), 2));
  doc.pGetPieceAr()->Add(new CGCircle(CGPoint(), 3));
  // Zero marks a partial read: DeleteContents then empties the drawn objects and the record arrays
  // but spares the background. With 1, as set further down, the background goes too.
  doc.m_bFullSave = 0;
  doc.DeleteContents();
  EXPECT_EQ(doc.m_DrawObjs.GetCount(), 0);
  EXPECT_EQ(doc.pGetPieceAr()->GetSize(), 0) << "owned objects are deleted";
  EXPECT_EQ(doc.m_BackgroundObjs.GetCount(), 1);
  doc.m_bFullSave = 1;
  doc.DeleteContents();
  EXPECT_EQ(doc.m_BackgroundObjs.GetCount(), 0);
}

// Every record class the sections store is part of the program: a slot whose
// class is unknown (a record of a later program) refuses both ways, by name,
// instead of reading past what it cannot know.
TEST_F(DocumentTest, ARecordOfAnUnknownClassIsRefusedByName) {
  CVogDoc doc;
  doc.m_nVerToLoad = 466;
  EXPECT_TRUE(CRRecordFactory::EmptyFormNames().empty());
  const char* pszClass = "CRFromALaterProgram";
  for (const bool bStore : {true, false}) {
    SCOPED_TRACE(bStore ? "store" : "load");
    CMemFile file;
    // Loading gets three integers to read, so it does not start on an empty file. The store pass
    // needs no input and starts with an empty one.
    if (!bStore) {
      CArchive ar(&file, CArchive::store);
      ar << 1 << 0 << 0;
      ar.Close();
    }
    CMemFile in(file.Detach());
    CArchive ar(&in, bStore ? CArchive::store : CArchive::load);
    ar.m_pDocument = &doc;
    CRPendingRecord record(pszClass);
    try {
      record.Serialize(ar);
      ADD_FAILURE() << "no exception";
    } catch (const CArchiveException& e) {
      // The class name has to be in the message, since it is what tells the user which record the
      // program does not know.
      EXPECT_NE(std::string(e.what()).find(pszClass), std::string::npos) << e.what();
    }
  }
}

// A record answers as its own class, as any class it derives from and as a
// class mixed into it; as nothing else, and a placeholder as nothing but
// itself.
class CSlotBase : public CObject {};
class CSlotDerived : public CSlotBase {};
class CSlotMixin {
 public:
  // Makes the class polymorphic, which the dynamic_cast from CSlotMixin back to CObject below
  // requires.
  virtual ~CSlotMixin() = default;
};
class CSlotMixed : public CSlotBase, public CSlotMixin {};
TEST_F(DocumentTest, ARecordAnswersAsEachClassItIs) {
  // A slot creates its record by class name when it is built, so the creators must be registered
  // before the slots below.
  CRRecordFactory::vRegister("CSlotBase", []() -> CObject* { return new CSlotBase; });
  CRRecordFactory::vRegister("CSlotDerived", []() -> CObject* { return new CSlotDerived; });
  CRRecordFactory::vRegister("CSlotMixed", []() -> CObject* { return new CSlotMixed; });
  {
    // CSlotNowhere has no creator, so its slot holds a CRPendingRecord as a placeholder.
    const CRRecordSlot base("CSlotBase"), derived("CSlotDerived"), mixed("CSlotMixed"), pending("CSlotNowhere");
    // Compares bare addresses, which works for the base and derived classes here because they
    // share the address of their CObject.
    const auto same = [](const void* pAnswer, const CRRecordSlot& slot) { return pAnswer == slot.pGet(); };
    EXPECT_TRUE(same(base.pAs<CSlotBase>(), base));
    EXPECT_EQ(base.pAs<CSlotDerived>(), nullptr);
    EXPECT_EQ(base.pAs<CSlotMixin>(), nullptr);
    EXPECT_EQ(base.pAs<CObArray>(), nullptr);
    EXPECT_TRUE(same(derived.pAs<CSlotDerived>(), derived));
    EXPECT_TRUE(same(derived.pAs<CSlotBase>(), derived));
    EXPECT_TRUE(same(mixed.pAs<CSlotBase>(), mixed));
    ASSERT_NE(mixed.pAs<CSlotMixin>(), nullptr);
    // The mixin is a second base at its own address inside the object, so the pointer is cast back
    // to CObject before it is compared.
    EXPECT_EQ(dynamic_cast<CObject*>(mixed.pAs<CSlotMixin>()), mixed.pGet());
    EXPECT_EQ(mixed.pAs<CSlotDerived>(), nullptr);
    EXPECT_TRUE(pending.bIsPending());
    EXPECT_EQ(pending.pAs<CSlotBase>(), nullptr);
    EXPECT_TRUE(same(pending.pAs<CRPendingRecord>(), pending));
  }
  // Withdrawn only after the block has ended and the slots with their records are gone.
  for (const char* pszName : {"CSlotBase", "CSlotDerived", "CSlotMixed"}) CRRecordFactory::vRegister(pszName, nullptr);
}

TEST_F(DocumentTest, ProjectWithObjectsOfAMissingClassIsRefusedByName) {
  CVogDoc doc;
  doc.pGetPieceAr()->Add(new CRSepPiece);
  const Bytes bytes = SaveProject(doc, 0);

  CVogDoc loaded;
  LoadProject(loaded, bytes);
  // The control: with the class present the same bytes load without a message, so the later
  // failure is due to the missing class alone.
  EXPECT_TRUE(MessageIds(m_messages).empty());
  ASSERT_EQ(loaded.pGetPieceAr()->GetSize(), 1);

  // The same file read while the pieces' library is not part of the program.
  CRRecordFactory::vRegister("CRPieceAr", []() -> CObject* { return nullptr; });
  CVogDoc without;
  EXPECT_TRUE(without.m_pData->m_Pieces.bIsPending());
  LoadProject(without, bytes);
  // The override ends right after the load it was meant for; the checks below read only what the
  // document has kept.
  CRRecordFactory::vRegister("CRPieceAr", nullptr);
  EXPECT_EQ(documenttest::ResultIds(without), std::vector<UINT>{64715});
  EXPECT_TRUE(without.bLastSerializeFailed());
}

// There are 14 texts, 0 to 13. Reading outside that range gives an empty text, while writing
// outside it throws.
TEST_F(DocumentTest, ProjectTextsOutsideTheRange) {
  CVogDoc doc;
  doc.vSetProjectText(13, "last");
  EXPECT_EQ(doc.sGetProjectText(13), "last");
  EXPECT_EQ(doc.sGetProjectText(14), "");
  EXPECT_EQ(doc.sGetProjectText(-1), "");
  EXPECT_THROW(doc.vSetProjectText(14, "x"), CInvalidArgException);
}

TEST_F(DocumentTest, LinkedTextsAreTakenOverInPairs) {
  documenttest::TempFolder folder;
  const std::string kbi = folder / "general.kbi";
  CVogDoc doc;
  // general.kbi is looked for in the project's folder, so the document needs a path before it can
  // take the texts.
  doc.SetPathName((folder / "house.vgp").c_str(), false);
  // Numbers in the file count from 1, and text n goes to n - 1 and n + 6: text 3 fills 2 and 9,
  // text 5 fills 4 and 11.
  bWriteIniString("Text_Link", "Active", "3, 5", kbi.c_str());
  bWriteIniString("Text_Link", "Text3", "A", kbi.c_str());
  bWriteIniString("Text_Link", "Text5", "B", kbi.c_str());
  doc.vTakeLinkedTexts();
  EXPECT_EQ(doc.sGetProjectText(2), "A");
  EXPECT_EQ(doc.sGetProjectText(9), "A");
  EXPECT_EQ(doc.sGetProjectText(4), "B");
  EXPECT_EQ(doc.sGetProjectText(11), "B");
  EXPECT_EQ(doc.sGetProjectText(3), "");
  // The list is set to 0 once the texts are taken, so they are not taken again by the next call.
  EXPECT_EQ(sGetIniString("Text_Link", "Active", "", kbi.c_str()), "0");

  // Just outside 1 to 7 on both sides: 8 would go to 7 and 14, and 14 is past the last text. Such
  // numbers are passed over, yet the list is still reset.
  bWriteIniString("Text_Link", "Active", "0,8", kbi.c_str());
  bWriteIniString("Text_Link", "Text8", "C", kbi.c_str());
  doc.vTakeLinkedTexts();
  for (int i = 0; i < 14; ++i) EXPECT_NE(doc.sGetProjectText(i), "C");
  EXPECT_EQ(sGetIniString("Text_Link", "Active", "", kbi.c_str()), "0");

  // A missing file is created with Active = 0.
  documenttest::fs::remove(kbi);
  doc.vTakeLinkedTexts();
  EXPECT_EQ(sGetIniString("Text_Link", "Active", "", kbi.c_str()), "0");
}

TEST_F(DocumentTest, TitlesCarryTheCodeTagOnlyWhenAsked) {
  static bool s_bAppend = false;
  struct CCodes : docdoubles::CDesignCodes {
    // Only code 2, which the document below is given, answers NS; BK therefore serves as the tag
    // of some other code.
    CString sGetCodeName(int nCode) override { return CString(nCode == 2 ? "NS" : "BK"); }
  } codes;
  struct CShell : CRNoDocShell {
    bool bAppendCodeOption() override { return s_bAppend; }
  } shell;
  const TRServiceScope<CRDocDesignCodeServices> codeScope(&codes);
  const TRServiceScope<CRDocShellServices> shellScope(&shell);

  CVogDoc doc;
  doc.m_nDesignCode = 2;
  doc.SetTitle("House");
  EXPECT_EQ(doc.GetTitle(), "House");
  s_bAppend = true;
  doc.SetTitle("House");
  EXPECT_EQ(doc.GetTitle(), "House [NS]");
  EXPECT_EQ(doc.sGetTitleWithoutCode(), "House");
  doc.vSetTitleEx("House [ns]", true);
  EXPECT_EQ(doc.sGetTitleWithoutCode(), "House") << "the tag compares without regard to case";
  doc.vSetTitleEx("House [BK]", true);
  EXPECT_EQ(doc.sGetTitleWithoutCode(), "House [BK]") << "only the tag of the document's own code";
  // Only the last extension is dropped, so a dot within the project's name survives.
  doc.SetPathName("C:\\jobs\\House.2.vgp", false);
  EXPECT_EQ(doc.sGetProjectName(), "House.2");
}

TEST_F(DocumentTest, FileFilterJoinsDescriptionsWithThePattern) {
  CStringArray descriptions;
  // Without descriptions the result is wholly empty, without even the closing bars.
  EXPECT_EQ(sBuildFileFilter(descriptions, "*.x"), "");
  descriptions.Add("D1");
  descriptions.Add("D2");
  // Each description is followed by the same pattern, every item ends in a bar, and one more bar
  // closes the list.
  EXPECT_EQ(sBuildFileFilter(descriptions, "*.x"), "D1|*.x|D2|*.x||");
}

}  // namespace
