// The wall drawing options, the wall-type definition with its cross-section,
// and the name and archive dialogs of the saved wall-type sets, run by a script.
#include <QListWidget>
#include <QRadioButton>
#include <memory>

#include "dialogs/wall_dialogs.h"
#include "dialogs_support.h"
#include "platform/ini.h"
#include "platform/string_ids.h"
#include "support/temp_folder.h"
#include "walls/wall_type.h"
#include "widgets/parsed_edit.h"

namespace {

using dlgtest::DialogTest;

// Runs the wall dialogs through queued handlers that type, click and close them while DoModal
// waits, then checks the project settings, the wall type or the sets file they leave behind.
// Refusals are tested by sending OK and asking whether the dialog is still open, after which the
// handler corrects the input or cancels. Some tests call a dialog's change methods themselves,
// because setting a control from code is not the same as a user's action. The rules for valid
// polygons and picture shapes are also tested directly, without opening a dialog.
class WallDialogsTest : public DialogTest {
 protected:
  static void vSetText(CDialog& d, int nId, const char* psz) { Item<QLineEdit>(d, nId)->setText(psz); }
};

// ---------------------------------------------------------------- drawing options

TEST_F(WallDialogsTest, DrawingOptionsOfferOkOnlyForAPolygonTheWallsCanFollow) {
  struct Case {
    int nSides;
    int nCorners;
    bool bValid;
  };
  // The valid cases have at least one side, fewer sides than corners, and three corners or more.
  // So 7 of 8 passes, while 3 of 3 and 1 of 2 do not.
  const Case cases[] = {{3, 3, false}, {0, 8, false}, {1, 2, false}, {7, 8, true}, {1, 3, true}, {-1, 8, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nSides << " of " << c.nCorners);
    EXPECT_EQ(CRWallCmdDlg::bPolygonValid(c.nSides, c.nCorners), c.bValid);
  }
  // The same rule follows the fields while they are typed, and a refused OK keeps the dialog open.
  m_doc.vSetCommonShort(296, 2);
  // Both flags start at the opposite of what is expected, so a handler that did not run would be
  // noticed.
  bool bEnabled = true;
  bool bStillOpen = false;
  m_dialogs.vQueue([&](CDialog& d) {
    vSetText(d, CRWallCmdDlg::kIdSidesDrawn, "3");
    vSetText(d, CRWallCmdDlg::kIdCorners, "3");
    bEnabled = d.GetDlgItem(IDOK)->isEnabled();
    // Sending the command goes past the disabled button, so the dialog's OK handling has to check
    // the polygon itself.
    d.OnCommand(IDOK);
    bStillOpen = d.bIsOpen();
    vSetText(d, CRWallCmdDlg::kIdCorners, "8");
    EXPECT_TRUE(d.GetDlgItem(IDOK)->isEnabled());
    d.OnCommand(IDCANCEL);
  });
  CRWallCmdDlg dlg;
  dlg.m_pDoc = &m_doc;
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_FALSE(bEnabled);
  EXPECT_TRUE(bStillOpen);
  // The 3 typed for the sides would be valid with 8 corners, but Cancel leaves the stored 2.
  EXPECT_EQ(m_doc.nGetCommonShort(296), 2);
}

TEST_F(WallDialogsTest, DrawingOptionsComeFromAndGoToTheProjectsSettings) {
  // As the checks below show, setting 75 carries the mode, real setting 41 the radius, 296 the
  // sides drawn and 297 the corners.
  m_doc.vSetCommonShort(75, 1);
  m_doc.vSetCommonShort(76, 1);
  m_doc.vSetCommonDouble(41, -2500);
  m_doc.vSetCommonShort(77, 7);
  m_doc.vSetCommonShort(296, 3);
  m_doc.vSetCommonShort(297, 8);
  vThen([](CDialog& d) {
    // Mode 1 with a count: radius, rules, side box and count on; the rest off.
    struct Enabled {
      int nId;
      bool bOn;
    };
    const Enabled enabled[] = {{CRWallCmdDlg::kIdAngle, false},      {CRWallCmdDlg::kIdRadius, true},
                               {CRWallCmdDlg::kIdRule0, true},       {CRWallCmdDlg::kIdOtherSide, true},
                               {CRWallCmdDlg::kIdLongest, false},    {CRWallCmdDlg::kIdSegments, true},
                               {CRWallCmdDlg::kIdSidesDrawn, false}, {CRWallCmdDlg::kIdCorners, false}};
    for (const Enabled& e : enabled) EXPECT_EQ(d.GetDlgItem(e.nId)->isEnabled(), e.bOn) << e.nId;
    EXPECT_EQ(Item<QLineEdit>(d, CRWallCmdDlg::kIdRadius)->text(), "-2500");
    // click acts as the user would and so triggers the change of mode, which swaps the radius
    // field for the polygon fields.
    Item<QRadioButton>(d, CRWallCmdDlg::kIdMode2)->click();
    EXPECT_FALSE(d.GetDlgItem(CRWallCmdDlg::kIdRadius)->isEnabled());
    EXPECT_TRUE(d.GetDlgItem(CRWallCmdDlg::kIdCorners)->isEnabled());
    // 5 sides of 8 corners is a valid polygon, so the OK that follows is accepted.
    vSetText(d, CRWallCmdDlg::kIdSidesDrawn, "5");
    Item<QCheckBox>(d, CRWallCmdDlg::kIdOtherSide)->setChecked(true);
  });
  CRWallCmdDlg dlg;
  dlg.m_pDoc = &m_doc;
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_nMode, 2);
  EXPECT_EQ(m_doc.nGetCommonShort(75), 2);
  EXPECT_EQ(m_doc.nGetCommonShort(296), 5);
  EXPECT_EQ(m_doc.nGetCommonShort(297), 8);
  // The radius keeps its value although mode 2 has disabled its field.
  EXPECT_DOUBLE_EQ(m_doc.dGetCommonDouble(41), -2500);
  // The side box is the dialog's own: it keeps its state to the next opening.
  EXPECT_EQ(dlg.m_bOtherSide, 1);
  vThen([](CDialog& d) { EXPECT_TRUE(Item<QCheckBox>(d, CRWallCmdDlg::kIdOtherSide)->isChecked()); }, IDCANCEL);
  // The same dialog object is opened again, since the state of the side box lives in its member
  // and not in the project.
  dlg.DoModal();
}

// ---------------------------------------------------------------- wall-type definition

TEST_F(WallDialogsTest, TheCrossSectionFollowsTheKindAndTheScaledLengths) {
  // With the wall's outer face at x = 250, the first plate starts at 250 + 40 = 290 and ends at
  // 290 + 100 = 390. The 60 is the gap between two leaves and the 80 the width of the second
  // plate, so that leaf starts at 450 and its plate ends at 530.
  const int values[4] = {40, 100, 60, 80};
  using Shapes = std::vector<CRDynamicWallPicture::Shape>;
  // Drops the brushes so that positions alone are compared. The fire wall's brush is checked
  // separately.
  const auto rects = [](const Shapes& shapes) {
    std::vector<CRect> out;
    for (const auto& s : shapes) out.push_back(s.rc);
    return out;
  };
  EXPECT_EQ(rects(CRDynamicWallPicture::Shapes(0, true, values)),
            (std::vector<CRect>{CRect(290, 200, 390, 350), CRect(250, 350, 750, 1000)}));
  // A fire wall has no plate: a single body takes the full height from 200, where other walls
  // start at 350 below their plate.
  const Shapes fire = CRDynamicWallPicture::Shapes(2, true, values);
  ASSERT_EQ(fire.size(), 1U);
  EXPECT_EQ(fire[0].rc, CRect(250, 200, 750, 1000));
  EXPECT_EQ(fire[0].eBrush, CRDynamicWallPicture::kFire);
  // Two leaves: a = 40 + 100 + 60 = 200 from the outer face.
  EXPECT_EQ(rects(CRDynamicWallPicture::Shapes(3, true, values)),
            (std::vector<CRect>{CRect(290, 200, 390, 350), CRect(250, 350, 390, 1000), CRect(450, 350, 750, 1000),
                                CRect(450, 200, 530, 350)}));
  EXPECT_EQ(CRDynamicWallPicture::Shapes(4, false, values).size(), 3U);
}

TEST_F(WallDialogsTest, ANewTypeTakesTheFieldsAndTheShownColour) {
  vThen([](CDialog& d) {
    auto& dlg = static_cast<CRWallDefDlg&>(d);
    vSetText(d, CRWallDefDlg::kIdName, "Cavity 300");
    Item<CParsedEdit>(d, CRWallDefDlg::kIdWidth)->vSetValue(300, 2);
    Item<CParsedEdit>(d, CRWallDefDlg::kIdPlateOffset)->vSetValue(20, 2);
    Item<CParsedEdit>(d, CRWallDefDlg::kIdPlateWidth)->vSetValue(70, 2);
    Item<QCheckBox>(d, CRWallDefDlg::kIdTwoLeaves)->setChecked(true);
    // The box was ticked from code, so the page's reaction is called directly. It brings up the
    // cavity field that is filled next.
    dlg.vOnLeavesChanged();
    EXPECT_EQ(dlg.nGetButtonBitmap(), CRWallDefDlg::kBitmapTwoLeavesSecondPlate);
    // isVisibleTo asks whether the field would show if the dialog did, so the answer does not
    // depend on the window being on screen.
    EXPECT_TRUE(d.GetDlgItem(CRWallDefDlg::kIdCavity)->isVisibleTo(&d));
    vSetText(d, CRWallDefDlg::kIdCavity, "60");
    vSetText(d, CRWallDefDlg::kIdSecondPlateWidth, "70");
    dlg.vOnLengthChanged();
    // Kind 0 with two leaves draws as picture kind 3; lengths scaled by 500 / 300.
    EXPECT_EQ(dlg.Picture().nGetKind(), 3);
    vSetText(d, CRWallDefDlg::kIdTextureFactor, "0");
  });
  CRWallDefDlg dlg;
  ASSERT_EQ(dlg.DoModal(), IDOK);
  // No type was handed in, so the dialog has made a new one, and the caller has to delete it.
  std::unique_ptr<CRWallType> pType(dlg.pGetType());
  ASSERT_NE(pType, nullptr);
  EXPECT_EQ(pType->sGetName(), "Cavity 300");
  EXPECT_DOUBLE_EQ(pType->dGetWidth(), 300);
  // The layout runs plate offset, plate width, cavity, second plate width: here 20, 70, 60, 70.
  ASSERT_EQ(pType->rGetLayout().GetSize(), 4);
  EXPECT_DOUBLE_EQ(pType->rGetLayout()[2], 60);
  EXPECT_TRUE(pType->bHasSecondPlate());
  // A factor of 0 is stored as 400; the no-texture entry leaves no texture.
  EXPECT_EQ(pType->nGetTextureFactor(), 400);
  EXPECT_EQ(pType->sGetTexture(), "");
  EXPECT_FALSE(pType->rGetPrintColor().bGetOwnColor());
}

TEST_F(WallDialogsTest, ANameInUseIsRefusedWithoutRegardToCase) {
  CRWallType type("Outer 365", 365, 90, 20, CRWallType::kOuter);
  CStringArray names;
  names.Add("Inner 115");
  names.Add("Outer 365");
  struct Case {
    const char* pszName;
    bool bRefused;
  };
  // Keeping its own name skips the test; another type's name in other case is refused.
  const Case cases[] = {{"Outer 365", false}, {"inner 115", true}, {"Fire 200", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    m_messages.vClear();
    // Restores the name before each round, as an accepted round may have changed it.
    type.vSetName("Outer 365");
    bool bStillOpen = false;
    m_dialogs.vQueue([&](CDialog& d) {
      vSetText(d, CRWallDefDlg::kIdName, c.pszName);
      d.OnCommand(IDOK);
      bStillOpen = d.bIsOpen();
      // An accepted OK has already closed the dialog, so Cancel is sent after a refusal alone.
      if (d.bIsOpen()) d.OnCommand(IDCANCEL);
    });
    CRWallDefDlg dlg;
    dlg.vSetType(&type);
    // The list contains the edited type's own name too, which is why keeping it must not count as
    // a clash.
    dlg.vSetNames(names);
    dlg.DoModal();
    EXPECT_EQ(bStillOpen, c.bRefused);
    // An edited type is changed in place, and the same object comes back even after Cancel.
    EXPECT_EQ(dlg.pGetType(), &type);
    ASSERT_EQ(m_messages.Records().size(), c.bRefused ? 1U : 0U);
    if (c.bRefused) {
      EXPECT_EQ(m_messages.Records()[0].nStringId, 62272U);
    }
    EXPECT_EQ(type.sGetName(), c.bRefused ? "Outer 365" : c.pszName);
  }
}

TEST_F(WallDialogsTest, AFireWallCannotHaveTwoLeaves) {
  CRWallType type("Cavity", 300, 70, 20, CRWallType::kOuter);
  CRDoubleAr layout;
  // Four lengths describe two leaves: offset 20, plate 70, cavity 60 and second plate 70.
  for (double d : {20.0, 70.0, 60.0, 70.0}) layout.Add(d);
  type.vSetGeometry(300, layout, CRWallType::kOuter);
  type.vSetTexture("brick.bmp");
  vThen([](CDialog& d) {
    auto& dlg = static_cast<CRWallDefDlg&>(d);
    // The type's layout comes back into the fields.
    EXPECT_TRUE(Item<QCheckBox>(d, CRWallDefDlg::kIdTwoLeaves)->isChecked());
    EXPECT_EQ(Item<QLineEdit>(d, CRWallDefDlg::kIdCavity)->text(), "60");
    EXPECT_TRUE(d.GetDlgItem(CRWallDefDlg::kIdTextureFactor)->isEnabled());
    // The list positions match the kind constants, so the constant serves as the index.
    Item<QComboBox>(d, CRWallDefDlg::kIdKind)->setCurrentIndex(CRWallType::kFire);
    dlg.vOnKindChanged();
    // Choosing the fire kind both clears and disables the two-leaf box, so the type ends with one
    // plate instead of two.
    EXPECT_FALSE(Item<QCheckBox>(d, CRWallDefDlg::kIdTwoLeaves)->isChecked());
    EXPECT_FALSE(d.GetDlgItem(CRWallDefDlg::kIdTwoLeaves)->isEnabled());
    EXPECT_EQ(dlg.Picture().nGetKind(), 2);
    // The no-texture entry takes the texture away.
    Item<QComboBox>(d, CRWallDefDlg::kIdTexture)->setCurrentIndex(0);
    dlg.vOnTextureChanged();
    EXPECT_FALSE(d.GetDlgItem(CRWallDefDlg::kIdTextureFactor)->isEnabled());
  });
  CRWallDefDlg dlg;
  dlg.vSetType(&type);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(type.nGetKind(), CRWallType::kFire);
  EXPECT_EQ(type.nGetPlateCount(), 1);
  EXPECT_EQ(type.sGetTexture(), "");
}

// ---------------------------------------------------------------- saved sets

TEST_F(WallDialogsTest, TheNameDialogRefusesAnEmptyName) {
  bool bStillOpen = false;
  m_dialogs.vQueue([&](CDialog& d) {
    // The first OK meets an empty field and must leave the dialog open for the second try.
    d.OnCommand(IDOK);
    bStillOpen = d.bIsOpen();
    vSetText(d, CRSaveDlg::kIdName, "Villa");
    d.OnCommand(IDOK);
  });
  CRSaveDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(bStillOpen);
  EXPECT_EQ(dlg.m_sName, "Villa");
}

// Writes a small file of saved sets and reads its index back after the archive dialog has worked
// on it.
class WallTypeSetsTest : public WallDialogsTest {
 protected:
  // The index section comes first with numbered names and their count, then one section per set.
  // For Villa alone that is key 1 = Villa, a count of 1 and a section [Villa] holding Type1=x. It
  // also sets m_sFile, so it must run before the dialog is built.
  void vWriteSets(std::initializer_list<const char*> names) {
    std::string text = "[" + std::string(sWallTypeSetIndex().c_str()) + "]\n";
    int i = 0;
    for (const char* p : names) text += CString::Formatted("%s=%s\n", sWallTypeSetKey(++i).c_str(), p).c_str();
    text += CString::Formatted("%s=%d\n", sWallTypeSetCountKey().c_str(), i).c_str();
    for (const char* p : names) text += std::string("[") + p + "]\nType1=x\n";
    m_sFile = m_folder.Write("walltypes.ini", text);
  }
  // Set numbers start at 1. An empty result means that the key is gone.
  CString Index(int n) {
    return sGetIniString(sWallTypeSetIndex().c_str(), sWallTypeSetKey(n).c_str(), "", m_sFile.c_str());
  }
  int nCount() { return nGetIniInt(sWallTypeSetIndex().c_str(), sWallTypeSetCountKey().c_str(), -1, m_sFile.c_str()); }

  CTempFolder m_folder;
  std::string m_sFile;
};

TEST_F(WallTypeSetsTest, DeletingOneOfTwoSetsOfTheSameNameInOtherCaseKeepsTheOther) {
  vWriteSets({"Villa", "VILLA", "Barn"});
  m_dialogs.vQueue([](CDialog& d) {
    auto& dlg = static_cast<CRArchiveDlg&>(d);
    EXPECT_EQ(dlg.Entries(), (std::vector<CString>{"Villa", "VILLA", "Barn"}));
    // The first two names differ in case alone, so a deletion that ignored case could take the
    // wrong one or both.
    dlg.vSelect(0);
    d.OnCommand(CRArchiveDlg::kIdDelete);
    EXPECT_EQ(dlg.Entries(), (std::vector<CString>{"VILLA", "Barn"}));
    dlg.vSelect(1);
    d.OnCommand(IDOK);
  });
  // The answer to the confirmation must be queued before DoModal, as the question comes up while
  // the handler runs.
  m_messages.vQueueAnswer(IDYES);
  CRArchiveDlg dlg(m_sFile.c_str());
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_sName, "Barn");
  EXPECT_EQ(nCount(), 2);
  // The remaining sets move up: the old numbers 2 and 3 become 1 and 2, and key 3 is removed so
  // that the index has no gap or leftover.
  EXPECT_EQ(Index(1), "VILLA");
  EXPECT_EQ(Index(2), "Barn");
  EXPECT_EQ(Index(3), "");
}

TEST_F(WallTypeSetsTest, DeletingTheOnlySetLeavesNothingToChoose) {
  vWriteSets({"Villa"});
  m_dialogs.vQueue([](CDialog& d) {
    // No: nothing happens.
    d.OnCommand(CRArchiveDlg::kIdDelete);
    EXPECT_EQ(static_cast<CRArchiveDlg&>(d).Entries().size(), 1U);
    d.OnCommand(CRArchiveDlg::kIdDelete);
    EXPECT_TRUE(static_cast<CRArchiveDlg&>(d).Entries().empty());
    EXPECT_FALSE(d.GetDlgItem(IDOK)->isEnabled());
    EXPECT_FALSE(d.GetDlgItem(CRArchiveDlg::kIdDelete)->isEnabled());
    // The button is disabled, but the command sent directly must be turned down as well, as there
    // is no set to return.
    d.OnCommand(IDOK);
    EXPECT_TRUE(d.bIsOpen());
    d.OnCommand(IDCANCEL);
  });
  // The answers are used in order: No for the first delete and Yes for the second.
  m_messages.vQueueAnswer(IDNO);
  m_messages.vQueueAnswer(IDYES);
  CRArchiveDlg dlg(m_sFile.c_str());
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(nCount(), 0);
  // Getting the default back shows that the set's own section was removed along with its index
  // entry.
  EXPECT_EQ(sGetIniString("Villa", "Type1", "gone", m_sFile.c_str()), "gone");
}

}  // namespace
