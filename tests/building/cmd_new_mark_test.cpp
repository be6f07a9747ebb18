// The new-mark command: picking one truss proposes its type and the next free
// mark; Return gives the picked trusses the mark of the field (in the spelling
// of an existing mark) and the chosen type, and the command stays for the
// next pick.
#include "building/cmd_new_mark.h"

#include <fstream>

#include "commands/command_host.h"
#include "commands/harness.h"
#include "document/vogdoc.h"
#include "exchange/formats.h"
#include "model/obarray.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "support/temp_folder.h"
#include "truss/truss.h"
#include "wiring/program/install_building.h"

namespace {

class NewMarkTest : public cmdtest::CommandHarness {
 protected:
  void SetUp() override {
    CommandHarness::SetUp();
    vInstallBuildingCommands();
    for (int i = 0; i < 3; ++i) m_t[i] = AddTruss(CGPoint(2000.0 * i, 0), CGPoint(2000.0 * i, 6000), "T1");
    Redraw();
    Post(ID_CMD_NEW_MARK);
    Run();
  }
  CRCmdUnique* NewMark() const { return dynamic_cast<CRCmdUnique*>(Cmd()); }
  void vClick(const CGPoint& p) {
    Click(p);
    Run();
  }
  CRTruss* m_t[3] = {};
};

TEST_F(NewMarkTest, PickedTrussesBecomeADefinitionOfTheirOwn) {
  ASSERT_NE(NewMark(), nullptr);
  vClick(CGPoint(2000, 3000));
  ASSERT_EQ(Sel().GetSize(), 1);
  // The first pick proposes the truss's own type.
  EXPECT_EQ(NewMark()->nGetChosenType(), Doc().pGetFormats()->nGetTypeIndex(0, 0));
  EXPECT_FALSE(NewMark()->sGetMarkText().IsEmpty());
  vClick(CGPoint(4000, 3000));
  NewMark()->vSetMarkText("N7");
  Post(ID_CMD_RETURN);
  Run();
  EXPECT_EQ(m_t[0]->m_sMark, "T1");
  EXPECT_EQ(m_t[1]->m_sMark, "N7");
  EXPECT_EQ(m_t[2]->m_sMark, "N7");
  EXPECT_EQ(Sel().GetSize(), 0);
  ASSERT_NE(NewMark(), nullptr);
  EXPECT_EQ(NewMark()->nGetStep(), static_cast<short>(CRCmdUnique::EStep::kPick));
}

TEST_F(NewMarkTest, AMarkTypedInAnotherCaseJoinsTheExistingMark) {
  vClick(CGPoint(0, 3000));
  NewMark()->vSetMarkText("t1");
  Post(ID_CMD_RETURN);
  Run();
  EXPECT_EQ(m_t[0]->m_sMark, "T1");
}

TEST_F(NewMarkTest, ReturnRecordsAnUndoStepOnlyWhenTrussesChange) {
  // The commands' undo steps go to the document as in the program.
  const FnAddUndo pOld = pSetAddUndoHook([](CVogDoc* pDoc, UINT nID, int nKind) { pDoc->vAddUndo(nID, nKind); });
  const auto nUndo = [this] { return Doc().m_pData->m_Undo.nGetCount(); };
  const int nBefore = nUndo();
  // Nothing picked: Return changes nothing and leaves no step to undo.
  Post(ID_CMD_RETURN);
  Run();
  EXPECT_EQ(nUndo(), nBefore);
  EXPECT_EQ(m_t[0]->m_sMark, "T1");
  // One truss picked: one step.
  vClick(CGPoint(0, 3000));
  NewMark()->vSetMarkText("N2");
  Post(ID_CMD_RETURN);
  Run();
  EXPECT_EQ(nUndo(), nBefore + 1);
  EXPECT_EQ(m_t[0]->m_sMark, "N2");
  pSetAddUndoHook(pOld);
}

TEST_F(NewMarkTest, EscapeDeselectsThenEnds) {
  vClick(CGPoint(0, 3000));
  Post(ID_CMD_ESCAPE);
  Run();
  EXPECT_EQ(Sel().GetSize(), 0);
  ASSERT_NE(NewMark(), nullptr);
  Post(ID_CMD_ESCAPE);
  Run();
  EXPECT_EQ(NewMark(), nullptr);
}

// The first picked truss hands its design files to the new mark when asked:
// the design program's project file, the result file and the exchange file,
// which loses its ply key and its UK girder flag. Answered No, nothing is
// copied.
TEST_F(NewMarkTest, TheFirstTrussHandsItsDesignFilesToTheNewMarkWhenAsked) {
  CTempFolder tmp;
  Doc().SetPathName(CString((tmp / "house.vgp").c_str()), false);
  {
    std::ofstream(tmp / "T1.kbi") << "[General]\nDepth=200\nPly=2,45\nSpan=6000\n[UK]\nGirder=1\n";
    std::ofstream(tmp / "T1.KBP") << "project";
    std::filesystem::create_directories(tmp / "tmp");
    std::ofstream(tmp / "tmp/T1.dat") << "results";
  }
  CRScriptedMessages messages;
  messages.vQueueAnswer(IDNO);
  vClick(CGPoint(4000, 3000));
  NewMark()->vSetMarkText("N8");
  Post(ID_CMD_RETURN);
  Run();
  EXPECT_EQ(m_t[2]->m_sMark, "N8");
  EXPECT_FALSE(std::filesystem::exists(tmp / "N8.kbi")) << "answered No";

  messages.vQueueAnswer(IDYES);
  vClick(CGPoint(2000, 3000));
  NewMark()->vSetMarkText("N7");
  Post(ID_CMD_RETURN);
  Run();
  ASSERT_EQ(m_t[1]->m_sMark, "N7");
  EXPECT_EQ(messages.Records().size(), 2u) << "one question per Return";
  const CString sKbi((tmp / "N7.kbi").c_str());
  ASSERT_TRUE(std::filesystem::exists(tmp / "N7.kbi"));
  EXPECT_TRUE(std::filesystem::exists(tmp / "N7.KBP"));
  EXPECT_TRUE(std::filesystem::exists(tmp / "tmp/N7.dat"));
  EXPECT_EQ(sGetIniString("General", "Depth", "", sKbi), "200");
  EXPECT_EQ(sGetIniString("General", "Span", "", sKbi), "6000");
  EXPECT_EQ(sGetIniString("General", "Ply", "-", sKbi), "-");
  EXPECT_EQ(sGetIniString("UK", "Girder", "-", sKbi), "-");
  EXPECT_EQ(sGetIniString("General", "Ply", "", CString((tmp / "T1.kbi").c_str())), "2,45") << "the source stays";
}

}  // namespace
