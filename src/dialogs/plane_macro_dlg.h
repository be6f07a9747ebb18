// The plane-macro dialog: the user picks one of the predefined roof shapes,
// sees its sketch and edits its values in a grid (short layout: one value per
// parameter letter; long layout: one per side). On OK the chosen macro keeps
// the edited values, writes them into the document and is handed to the
// caller, who then owns it. In guide mode (Next, Finish, Back, Cancel) it
// offers only the macros that fit the guide's wall macro.
//
// The grid's notifications (click, data changed, key) reach the handlers
// below; tests call them directly.
#pragma once

#include <QWidget>

#include "model/obarray.h"
#include "platform/string_ids.h"
#include "platform/types.h"
#include "widgets/guide_dlg.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QScrollBar;
class CGSpread;
class CRPlaneMacroBas;
class CRWallMacroBas;
class CVogDoc;

// Catalogue ids of the dialog's texts.
enum : UINT {
  IDS_PLANE_MACRO_CAPTION = IDS_PROJECT_NAME,            // caption of the refusal
  IDS_PLANE_MACRO_COLUMNS = IDS_VALUE_COLUMNS,           // "Value|Use|Value": corner text and column headers
  IDS_PLANE_MACRO_GUIDE_TITLE = 62530,                   // guide mode's title, one integer (the macro's steps)
  IDS_PLANE_MACRO_VARIANTS = 64897,                      // the variant choices, one per line
  IDS_PLANE_MACRO_LONG_LAYOUT = IDS_ONE_VALUE_PER_SIDE,  // the long layout's check box
  IDS_PLANE_MACRO_OPTION = 62533,                        // the option's check box
};

// A sketch of a macro's roof in plan: its outline and the ridge, hip and
// valley lines of its family and variant, drawn with QPainter into any size.
class CRPlaneMacroPicture : public QWidget {
  Q_OBJECT

 public:
  explicit CRPlaneMacroPicture(QWidget* pParent = nullptr);
  void vSetMacro(const CRPlaneMacroBas* pMacro);
  // The sketch of a macro's family and variant ("1A" ... "6C") in a picture of that size.
  static QImage Render(const CString& sKind, QSize size);
  // "1A" ... "6C" from the macro's class; empty for a macro of no variant.
  static CString sKindOf(const CRPlaneMacroBas* pMacro);
  CString sGetKind() const { return m_sKind; }

 protected:
  void paintEvent(QPaintEvent* pEvent) override;

 private:
  CString m_sKind;
};

class CRPlaneMacroDlg : public CGGuideDlg {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 223;
  static constexpr int kIdSpread = 1037;
  static constexpr int kIdButton = 1071;
  static constexpr int kIdPicture = 1063;
  static constexpr int kIdLongLayout = 1103;
  static constexpr int kIdOption = 1208;
  static constexpr int kIdVariantLabel = 1272;
  static constexpr int kIdVariant = 1411;
  static constexpr int kIdScroll = 1412;

  explicit CRPlaneMacroDlg(CVogDoc* pDoc, QWidget* pParent = nullptr);
  ~CRPlaneMacroDlg() override;

  // Guide mode: the mode 1 and the wall macro the macros must fit.
  void vSetGuide(CRWallMacroBas* pWallMacro) {
    m_nMode = 1;
    m_pWallMacro = pWallMacro;
  }
  // The macro chosen with OK (or a guide step); the caller owns it. Null after Cancel.
  CRPlaneMacroBas* pGetChosenMacro();

  // What the grid's notifications and the controls run.
  // A value cell changed (nCol, nRow), or none (0, 0): angle cells are
  // re-formatted, the buttons follow whether every value cell is filled.
  long lDataChange(int nCol, int nRow);
  // A click in the switch column; answers whether it was handled.
  bool bOnSwitchClick(int nCol, int nRow);
  // An arrow key in the grid: at the row's edge it browses the macros.
  void vOnGridKey(UINT nKey);
  // The next (or previous) macro, wrapping round the list.
  void vSelectMacro(bool bNext);
  // The long-layout check box was switched.
  void vOnLayoutChanged();
  BOOL OnCommand(int nId) override;

  // What the tests look at.
  CGSpread& Spread() { return *m_pSpread; }
  const CObArray& Macros() const { return m_aMacros; }
  CRPlaneMacroBas* pCurrentMacro() const;
  int nGetCurrent() const { return m_nCurrent; }
  int nRowsShown() const { return m_bLongLayout ? m_nLongCount : m_nShortCount; }
  bool bButtonsEnabled() const;
  static void vResetRemembered() {
    s_nCurrent = 0;
    s_bLongLayout = 0;
  }

  // Members, in order.
  int m_bLongLayout = 0;
  short m_nMacroCount = 0;
  short m_nMaxRows = 15;
  short m_nCurrent = 0;
  short m_nLongCount = 0;
  short m_nShortCount = 0;
  CRWallMacroBas* m_pWallMacro = nullptr;
  double m_dSwitchColumnWidth = 0;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void vOnGuideBack() override;
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

 private:
  void vSetupGrid();
  void vFillGrid(CRPlaneMacroBas* pMacro, int nRows);
  void vReadGrid(CRPlaneMacroBas* pMacro, int nRows);
  void vEnableButtons(bool bOn);
  // Column 1 cleared for rows 1..n and column 2 unlocked.
  void vClearSwitchColumn(int nRows);
  void vShowSwitchColumn(const CRPlaneMacroBas* pMacro);
  bool bAllValuesFilled() const;
  void vShowPicture();
  void vDeleteMacros();

  CVogDoc* m_pDoc;
  CGSpread* m_pSpread;
  QWidget* m_pButton;
  CRPlaneMacroPicture* m_pPicture;
  QCheckBox* m_pLongLayout;
  QCheckBox* m_pOption;
  QComboBox* m_pVariant;
  QLabel* m_pVariantLabel;
  QScrollBar* m_pScroll;
  CObArray m_aMacros;
  // The macro confirmed with OK or a guide step, until the caller takes it.
  CRPlaneMacroBas* m_pChosen = nullptr;
  bool m_bInGrid = false;

  // What the last confirmed dialog left: the macro shown and the layout.
  static short s_nCurrent;
  static int s_bLongLayout;
};
