// The snapshot command driven through the view: a dragged rectangle opens
// the snapshot dialog on the normalised area; the file output asks for a DXF
// path beside the project and writes it (or says that it could not), the
// printer output says that the printing is not there yet, Cancel does
// nothing; Esc ends the command.
#include <filesystem>

#include "commands/cmd_camera.h"
#include "commands/cmd_sel.h"
#include "harness.h"
#include "model/command_ids.h"
#include "platform/messages.h"
#include "platform/qt/ddx.h"
#include "platform/qt/dialog.h"
#include "support/temp_folder.h"
#include "widgets/file_dialog.h"
#include "widgets/small_dlgs.h"

namespace cmdtest {
namespace {

class CameraCommandTest : public CommandHarness {
 protected:
  void SetUp() override {
    CommandHarness::SetUp();
    Doc().SetPathName(CString((m_tmp / "house.vgp").c_str()), false);
    m_pMessages = std::make_unique<TRServiceScope<CRMessageService>>(&m_messages);
    m_oldDriver = SetFileDialogDriver([this](CFileDialogEx& file) {
      ++m_nFileDialogs;
      m_sDefExt = file.sGetDefExt();
      if (m_sPath.IsEmpty()) return IDCANCEL;
      CStringArray paths;
      paths.Add(m_sPath);
      file.vSetResult(paths, CString((m_tmp.Path()).c_str()));
      return IDOK;
    });
  }
  void TearDown() override {
    SetFileDialogDriver(m_oldDriver);
    m_pMessages.reset();
    CommandHarness::TearDown();
  }
  CRCmdCamera* Start() {
    Post(ID_CAMERA);
    Run();
    return dynamic_cast<CRCmdCamera*>(Cmd());
  }
  // The dialog's answer: the output chosen and the button.
  void vAnswer(int nOutputId, int nButton) {
    m_dialogs.vQueue([this, nOutputId, nButton](CDialog& d) {
      auto& dlg = static_cast<CRCameraDlg&>(d);
      m_area = dlg.m_area;
      m_nOrientation = dlg.m_nOrientation;
      for (int nId : {CRCameraDlg::kIdOutputPrinter, CRCameraDlg::kIdOutputFile})
        vSetCheck(dlg.GetDlgItem(nId), nId == nOutputId ? 1 : 0);
      dlg.OnCommand(nButton);
    });
  }
  bool bToldUnwritten() const {
    for (const CRMessageRecord& r : m_messages.Records())
      if (r.sText.Find("could not be written") >= 0) return true;
    return false;
  }

  CTempFolder m_tmp;
  CRScriptedDialogs m_dialogs;
  CRScriptedMessages m_messages;
  std::unique_ptr<TRServiceScope<CRMessageService>> m_pMessages;
  FileDialogDriver m_oldDriver;
  CString m_sPath;
  CString m_sDefExt;
  int m_nFileDialogs = 0;
  CGRect m_area;
  int m_nOrientation = -1;
};

// A rectangle dragged from its upper right to its lower left, wider than
// high: the dialog gets it normalised and proposes landscape; the file goes
// where the user chose, or the user hears that it was not written.
TEST_F(CameraCommandTest, TheFileOutputWritesTheDraggedAreaAsDxf) {
  ASSERT_NE(Start(), nullptr);
  m_sPath = CString((m_tmp / "snap.dxf").c_str());
  vAnswer(CRCameraDlg::kIdOutputFile, IDOK);
  Drag(CGPoint(5000, 3000), CGPoint(1000, 1000));
  ASSERT_TRUE(m_dialogs.bAllStepsUsed()) << "the dialog opened on the release";
  EXPECT_NEAR(m_area.left, 1000, 30);
  EXPECT_NEAR(m_area.right, 5000, 30);
  EXPECT_NEAR(m_area.bottom, 1000, 30);
  EXPECT_NEAR(m_area.top, 3000, 30);
  EXPECT_EQ(m_nOrientation, 1) << "wider than high: landscape";
  EXPECT_EQ(m_nFileDialogs, 1);
  EXPECT_EQ(m_sDefExt, "dxf");
  EXPECT_TRUE(std::filesystem::exists(m_tmp / "snap.dxf") || bToldUnwritten())
      << "a file that was not written is reported";
  EXPECT_NE(dynamic_cast<CRCmdCamera*>(Cmd()), nullptr) << "the next rectangle can be dragged";
}

// The printer output says why nothing is printed; Cancel in the dialog or in
// the file dialog writes nothing and says nothing.
TEST_F(CameraCommandTest, PrintingAndCancelWriteNothing) {
  ASSERT_NE(Start(), nullptr);
  vAnswer(CRCameraDlg::kIdOutputPrinter, IDOK);
  Drag(CGPoint(1000, 1000), CGPoint(2000, 4000));
  EXPECT_EQ(m_nOrientation, 0) << "higher than wide: portrait";
  EXPECT_EQ(m_nFileDialogs, 0);
  ASSERT_EQ(m_messages.Records().size(), 1u);
  EXPECT_EQ(m_messages.Records()[0].nStringId, static_cast<UINT>(IDS_CAMERA_PRINTING_LATER));

  vAnswer(CRCameraDlg::kIdOutputFile, IDCANCEL);
  Drag(CGPoint(1000, 1000), CGPoint(2000, 4000));
  EXPECT_EQ(m_nFileDialogs, 0);
  vAnswer(CRCameraDlg::kIdOutputFile, IDOK);  // and no path chosen
  Drag(CGPoint(1000, 1000), CGPoint(2000, 4000));
  EXPECT_EQ(m_nFileDialogs, 1);
  EXPECT_EQ(m_messages.Records().size(), 1u);
  EXPECT_TRUE(std::filesystem::is_empty(m_tmp.Path()));
}

// Esc while the button is down keeps the command; Esc afterwards ends it.
TEST_F(CameraCommandTest, EscDuringADragKeepsTheCommand) {
  CRCmdCamera* p = Start();
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->bInUse(ID_CMD_ESCAPE));
  EXPECT_FALSE(p->bInUse(ID_CMD_TOGGLE));
  Press(CGPoint(1000, 1000));
  Run();
  ASSERT_EQ(p->m_bDrag, 1);
  Post(ID_CMD_ESCAPE);
  Run();
  EXPECT_EQ(Cmd(), p);
  // The release opens the dialog, which nobody answers: cancelled.
  Release(CGPoint(1000, 1000));
  Run();
  EXPECT_EQ(p->m_bDrag, 0);
  Post(ID_CMD_ESCAPE);
  Run();
  EXPECT_NE(dynamic_cast<CRCmdSel*>(Cmd()), nullptr);
}

TEST(CameraAreaTest, TheAreaIsNormalised) {
  const CGRect r = rcSnapshotArea(CGPoint(5, 1), CGPoint(2, 7));
  EXPECT_EQ(r.left, 2);
  EXPECT_EQ(r.right, 5);
  EXPECT_EQ(r.bottom, 1);
  EXPECT_EQ(r.top, 7);
}

}  // namespace
}  // namespace cmdtest
