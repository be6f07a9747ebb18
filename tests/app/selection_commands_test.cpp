// The main frame's Delete and save commands on the sample house: a delete is
// one undo step that Undo and Redo of the Edit menu take back and do again,
// and every save through the File menu moves the project file aside as the
// newest of the numbered backups.
#include <gtest/gtest.h>

#include <QAction>
#include <QFileDialog>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/doc_questions.h"
#include "app/mainfrm.h"
#include "app_fixture.h"
#include "commands/engine.h"
#include "dialogs/surface_sheet.h"
#include "document/vogdoc.h"
#include "model/class_codes.h"
#include "model/command_ids.h"
#include "model/obarray.h"
#include "platform/archive.h"
#include "platform/file.h"
#include "platform/paths.h"
#include "platform/qt/dialog.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "truss/truss.h"
#include "widgets/file_dialog.h"
#include "widgets/parsed_edit.h"

namespace {

namespace fs = std::filesystem;

class SelectionCommandsTest : public apptest::SampleProgramTest {
 protected:
  void TearDown() override {
    SetFileDialogDriver(nullptr);
    SampleProgramTest::TearDown();
  }
  int Objects() const {
    CObArray objects;
    m_pDoc->vGetAllObjects(objects);
    return objects.GetSize();
  }
  int Selected() const { return m_pDoc->m_pSelection ? m_pDoc->m_pSelection->GetSize() : 0; }
  bool Enabled(UINT nID) {
    m_pFrame->vOnCommand(ID_REFRESH_VIEW);
    QAction* pAction = m_pFrame->pGetCommandAction(nID);
    return pAction && pAction->isEnabled();
  }
};

TEST_F(SelectionCommandsTest, DeleteIsOneStepThatUndoTakesBackAndRedoDoesAgain) {
  const int nBefore = Objects();
  ASSERT_GT(nBefore, 0) << "the sample has objects";
  EXPECT_FALSE(Enabled(ID_DELETE_KEY)) << "nothing selected, nothing to delete";
  EXPECT_FALSE(Enabled(ID_EDIT_UNDO));

  m_pFrame->vOnCommand(ID_SELECT_ALL_TRUSSES);
  const int nTrusses = Selected();
  ASSERT_GT(nTrusses, 0);
  EXPECT_TRUE(Enabled(ID_DELETE_KEY));
  m_pFrame->vOnCommand(ID_DELETE_KEY);
  EXPECT_EQ(Selected(), 0) << "the selection is emptied";
  const int nAfter = Objects();
  EXPECT_LT(nAfter, nBefore);
  EXPECT_TRUE(m_pDoc->IsModified());
  EXPECT_TRUE(Enabled(ID_EDIT_UNDO)) << "the delete can be undone";

  m_pFrame->vOnCommand(ID_EDIT_UNDO);
  EXPECT_EQ(Objects(), nBefore) << "undo brings every deleted object back";
  EXPECT_TRUE(Enabled(ID_EDIT_REDO));
  m_pFrame->vOnCommand(ID_EDIT_REDO);
  EXPECT_EQ(Objects(), nAfter);
  m_pFrame->vOnCommand(ID_EDIT_UNDO);
  EXPECT_EQ(Objects(), nBefore);
}

TEST_F(SelectionCommandsTest, DeleteLeavesNoUndoPointWhenItDeletesNothing) {
  // A selection of points is for moving points: it deletes nothing.
  m_pFrame->vOnCommand(ID_SELECT_ALL);
  ASSERT_GT(Selected(), 0);
  const int nBefore = Objects();
  CRCommandEngine& engine = GetCommandEngine();
  engine.m_nSelMode = 2;
  EXPECT_FALSE(m_pFrame->bDeleteSelection(*m_pDoc));
  EXPECT_EQ(Objects(), nBefore);
  engine.m_nSelMode = 0;

  // The pick filter takes a class of which nothing is selected.
  m_pFrame->vOnCommand(ID_SELECT_ALL_TRUSSES);
  engine.m_nKindFilter = 2;  // walls
  EXPECT_FALSE(m_pFrame->bDeleteSelection(*m_pDoc));
  engine.m_nKindFilter = 0;
  EXPECT_EQ(Objects(), nBefore);
  EXPECT_FALSE(Enabled(ID_EDIT_UNDO)) << "no undo point is left behind";
}

// Four saves through the File menu: the project each time moves aside as
// ".bak", and the older backups move up one number each.
TEST_F(SelectionCommandsTest, EverySaveRotatesTheNumberedBackups) {
  const fs::path project = m_temp.Path() / "saved" / "house.vgp";
  fs::create_directories(project.parent_path());
  // The unpacked project of a viewer package goes when it closes: the first
  // save asks where the project is to be kept.
  int nDialogs = 0;
  SetFileDialogDriver([&](CFileDialogEx& dlg) {
    ++nDialogs;
    CStringArray paths;
    paths.Add(sStoredPath(CString(project.c_str())));
    dlg.vSetResult(paths, sStoredPath(CString(project.parent_path().c_str())));
    return IDOK;
  });
  std::vector<std::set<std::string>> after;
  for (int nSave = 1; nSave <= 4; ++nSave) {
    m_pDoc->vSetProjectText(2, CString::Formatted("save %d", nSave));
    m_pDoc->SetModifiedFlag(true);
    m_pFrame->vOnCommand(ID_FILE_SAVE);
    EXPECT_FALSE(m_pDoc->IsModified()) << nSave;
    std::set<std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(project.parent_path())) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with("house.")) files.insert(name);
    }
    after.push_back(files);
  }
  EXPECT_EQ(nDialogs, 1) << "only the first save asks for the path";
  // The lock file of the open project lies beside it too.
  const auto without = [](std::set<std::string> files) {
    std::erase_if(files, [](const std::string& s) { return s.ends_with(".__#") || s.ends_with(".$$$"); });
    return files;
  };
  EXPECT_EQ(without(after[0]), (std::set<std::string>{"house.vgp"}));
  EXPECT_EQ(without(after[1]), (std::set<std::string>{"house.vgp", "house.bak"}));
  EXPECT_EQ(without(after[2]), (std::set<std::string>{"house.vgp", "house.bak", "house.1.bak"}));
  EXPECT_EQ(without(after[3]), (std::set<std::string>{"house.vgp", "house.bak", "house.1.bak", "house.2.bak"}));

  // The newest backup is the project as the save before the last wrote it.
  CVogDoc previous;
  CFile file(CString((project.parent_path() / "house.bak").c_str()), CFile::modeRead | CFile::typeBinary);
  CArchive ar(&file, CArchive::load);
  previous.Serialize(ar);
  EXPECT_EQ(previous.sGetProjectText(2), CString("save 3"));
}

// The offset chords of every selected truss go to the other side as one undo
// step; the selection is let go, and Undo brings the old side back.
TEST_F(SelectionCommandsTest, OffsetChordsGoToTheOtherSideOfEverySelectedTruss) {
  m_pFrame->vOnCommand(ID_SELECT_ALL_TRUSSES);
  CObArray trusses;
  m_pDoc->m_pSelection->vGetByCode(kClassTruss, &trusses);
  ASSERT_GT(trusses.GetSize(), 1);
  std::vector<bool> before;
  for (CObject* p : trusses) before.push_back(static_cast<CRTruss*>(p)->m_bOffsetChordSide);
  // One truss already on the other side flips back, the others flip over.
  static_cast<CRTruss*>(trusses[0])->m_bOffsetChordSide = !before[0];
  before[0] = !before[0];
  m_pFrame->vOnCommand(ID_TOGGLE_CHORD_OFFSET);
  EXPECT_EQ(Selected(), 0) << "the selection is let go";
  EXPECT_TRUE(m_pDoc->IsModified());
  for (int i = 0; i < trusses.GetSize(); ++i)
    EXPECT_EQ(static_cast<CRTruss*>(trusses[i])->m_bOffsetChordSide, !before[static_cast<size_t>(i)]) << i;
  m_pFrame->vOnCommand(ID_EDIT_UNDO);
  CObArray restored;
  for (int i = 0; i < m_pDoc->pGetTrussAr()->GetSize(); ++i) restored.Add(m_pDoc->pGetTrussAr()->GetAt(i));
  ASSERT_EQ(restored.GetSize(), trusses.GetSize());
  for (int i = 0; i < restored.GetSize(); ++i)
    EXPECT_EQ(static_cast<CRTruss*>(restored[i])->m_bOffsetChordSide, before[static_cast<size_t>(i)]) << i;
}

// Properties on the sample's roof surfaces: the roof-plane sheet edits them
// all as one undo step; Cancel leaves no undo point.
TEST_F(SelectionCommandsTest, PropertiesEditTheSelectedSurfacesAsOneUndoStep) {
  std::vector<CRRoofSurface*> surfaces;
  CRRoofPlaneAr& planes = *m_pDoc->pGetRoofPlaneAr();
  const auto plane = [&planes](int i) { return static_cast<CRRoofPlane*>(planes.GetAt(i)); };
  for (int i = 0; i < planes.GetSize(); ++i)
    for (int k = 0; k < plane(i)->nGetSurfaceCount(); ++k) surfaces.push_back(plane(i)->pGetSurface(k));
  ASSERT_GT(surfaces.size(), 1u) << "the sample has a hip roof";
  std::vector<double> pitches;
  for (CRRoofSurface* p : surfaces) pitches.push_back(p->m_dPlaneAngle);
  const auto select = [&] {
    for (CRRoofSurface* p : surfaces) m_pDoc->m_pSelection->Add(p);
    GetCommandEngine().m_nKindFilter = kClassRoofSurface;
  };
  CRScriptedDialogs dialogs;
  const auto typePitch = [&dialogs](const char* pszPitch, int nButton) {
    dialogs.vQueue([pszPitch, nButton](CDialog& dlg) {
      auto& sheet = static_cast<CPropertySheet&>(dlg);
      auto* pPitch = qobject_cast<CParsedEdit*>(sheet.GetPage(0)->GetDlgItem(CRRoofPlaneDialog::kIdPitch));
      ASSERT_NE(pPitch, nullptr);
      pPitch->setText(pszPitch);
      dlg.OnCommand(nButton);
    });
  };

  select();
  typePitch("40", IDCANCEL);
  m_pFrame->vOnCommand(ID_PROPERTIES);
  EXPECT_EQ(Selected(), 0);
  EXPECT_FALSE(Enabled(ID_EDIT_UNDO)) << "a cancelled sheet leaves no undo point";

  select();
  typePitch("40", IDOK);
  m_pFrame->vOnCommand(ID_PROPERTIES);
  EXPECT_TRUE(dialogs.bAllStepsUsed());
  EXPECT_TRUE(m_pDoc->IsModified());
  for (CRRoofSurface* p : surfaces) EXPECT_EQ(p->m_dPlaneAngle, 40);
  m_pFrame->vOnCommand(ID_EDIT_UNDO);
  std::vector<double> restored;
  for (int i = 0; i < planes.GetSize(); ++i)
    for (int k = 0; k < plane(i)->nGetSurfaceCount(); ++k) restored.push_back(plane(i)->pGetSurface(k)->m_dPlaneAngle);
  EXPECT_EQ(restored, pitches);
}

// Overhang on the sample's roof surfaces: the common overhang shows, and an
// addition moves every eaves out by that much as one undo step.
TEST_F(SelectionCommandsTest, OverhangMovesTheEavesOfEverySelectedSurface) {
  std::vector<CRRoofSurface*> surfaces;
  CRRoofPlaneAr& planes = *m_pDoc->pGetRoofPlaneAr();
  for (int i = 0; i < planes.GetSize(); ++i) {
    auto* pPlane = static_cast<CRRoofPlane*>(planes.GetAt(i));
    for (int k = 0; k < pPlane->nGetSurfaceCount(); ++k) surfaces.push_back(pPlane->pGetSurface(k));
  }
  ASSERT_FALSE(surfaces.empty());
  const double dBefore = surfaces.front()->dGetOverhang(m_pDoc);
  for (CRRoofSurface* p : surfaces) m_pDoc->m_pSelection->Add(p);
  CRScriptedDialogs dialogs;
  dialogs.vQueue([dBefore](CDialog& dlg) {
    EXPECT_EQ(std::atof(dlg.GetDlgItemText(CROverhangDlg::kIdOverhang).c_str()), std::round(dBefore * 10) / 10)
        << "the sample's surfaces share their overhang";
    dlg.SetDlgItemText(CROverhangDlg::kIdAddition, "100");
    dlg.OnCommand(IDOK);
  });
  m_pFrame->vOnCommand(ID_OVERHANG);
  EXPECT_TRUE(dialogs.bAllStepsUsed());
  EXPECT_EQ(Selected(), 0);
  for (CRRoofSurface* p : surfaces) EXPECT_NEAR(p->dGetOverhang(m_pDoc), dBefore + 100, 0.5);
  m_pFrame->vOnCommand(ID_EDIT_UNDO);
  auto* pPlane = static_cast<CRRoofPlane*>(m_pDoc->pGetRoofPlaneAr()->GetAt(0));
  EXPECT_NEAR(pPlane->pGetSurface(0)->dGetOverhang(m_pDoc), dBefore, 0.5);
}

}  // namespace
