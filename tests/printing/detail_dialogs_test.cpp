// The dialogs of a page detail's context menu as the program shows them: the
// scale refused outside 1 to 10000 with the dialog kept open, and the layer
// sheet on the detail's own table.
#include "printing/detail_dialogs.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include "dialogs/detail_dlgs.h"
#include "dialogs/dialogs_support.h"
#include "dialogs/layer_dlg.h"
#include "model/layers.h"
#include "wiring/install_model.h"

namespace {

class DetailDialogs : public dlgtest::DialogTest {
 protected:
  DetailDialogs() { vInstallModel(); }
  CRDetailDialogs m_detailDialogs;
};

TEST_F(DetailDialogs, TheScaleIsRefusedOutsideItsRangeAndTheDialogStaysOpen) {
  const struct {
    const char* pszTyped;
    bool bTaken;
    double dAfter;
  } cases[] = {{"62.5", true, 62.5}, {"1", true, 1}, {"10000", true, 10000}, {"0.5", false, 40}, {"10001", false, 40}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszTyped);
    m_messages.vClear();
    bool bStillOpen = false;
    m_dialogs.vQueue([&](CDialog& dlg) {
      EXPECT_EQ(Item<QLineEdit>(dlg, CRScaleDlg::kIdScale)->text(), QString("40"));
      Item<QLineEdit>(dlg, CRScaleDlg::kIdScale)->setText(c.pszTyped);
      dlg.OnCommand(IDOK);
      bStillOpen = dlg.bIsOpen();
      if (bStillOpen) dlg.OnCommand(IDCANCEL);
    });
    double dScale = 40;
    EXPECT_EQ(m_detailDialogs.bAskScale(dScale), c.bTaken);
    EXPECT_DOUBLE_EQ(dScale, c.dAfter);
    EXPECT_EQ(bStillOpen, !c.bTaken);
    EXPECT_EQ(m_messages.Records().size(), c.bTaken ? 0U : 1U);
  }
}

// The sheet edits the detail's own copy of the layers, starts on its current
// layer and hands back the current layer and the switch.
TEST_F(DetailDialogs, TheLayerSheetEditsTheDetailsOwnTable) {
  CRLayers layers(*m_doc.pGetLayers());
  const CString sProjectName = m_doc.pGetLayers()->sGetName(0);
  bool bSawCurrent = false;
  m_dialogs.vQueue([&](CDialog& d) {
    auto& sheet = static_cast<CRLayerDlg&>(d);
    bSawCurrent = sheet.m_nCurrentLayer == 0;
    sheet.pGetLayerPage()->vSetShowAll(true);
    sheet.pGetLayerPage()->vRenameRow(0, "Detail only");
    d.OnCommand(IDOK);
  });
  int nCurrent = 0;
  bool bAllLayers = false;
  EXPECT_TRUE(m_detailDialogs.bEditLayers(m_doc, layers, nCurrent, bAllLayers));
  EXPECT_TRUE(bSawCurrent);
  EXPECT_TRUE(bAllLayers);
  EXPECT_EQ(layers.sGetName(0), CString("Detail only"));
  EXPECT_EQ(m_doc.pGetLayers()->sGetName(0), sProjectName) << "the project's table is not the one edited";
  m_dialogs.vQueueCommand(IDCANCEL);
  bAllLayers = false;
  EXPECT_FALSE(m_detailDialogs.bEditLayers(m_doc, layers, nCurrent, bAllLayers));
  EXPECT_FALSE(bAllLayers);
}

}  // namespace
