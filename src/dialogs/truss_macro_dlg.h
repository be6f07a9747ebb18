// The truss-macro dialog: the user picks one truss macro from a list, sees
// its picture, fills its values in a grid (label, state, value) and sets the
// truss-macro options the project keeps in its settings. It is either a plain
// dialog (OK, Cancel) or one step of a guide (Next, Finish, Back, Cancel). On
// OK the chosen macro passes to the caller (pGetChosen); every other macro of
// the list is deleted. Cancel deletes them all.
//
// Modes: 0 the standalone list (truss-plane command), 1 a roof part of a
// plane macro (guide steps), 2 a list handed over by the caller, 3 the floor
// list, 4 floor guide steps, 5 the beam list, 6 area guide steps.
//
// The grid's clicks and keys, the scroll bar and the option controls reach
// the handlers below; tests call them directly.
#pragma once

#include <vector>

#include "dialogs/tm_corner_dlg.h"
#include "model/command_ids.h"
#include "model/obarray.h"
#include "platform/string_ids.h"
#include "platform/tstring.h"
#include "platform/types.h"
#include "widgets/guide_dlg.h"

class CArchive;
class CGSpread;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollBar;
class CRPlaneMacroBas;
class CRTrussMacroBas;
class CVogDoc;

// Catalogue ids of the dialog's texts.
enum : UINT {
  IDS_TRUSS_MACRO_PART_STEP = IDS_ONE_VALUE_PER_SIDE,        // mode 1's caption: step and step count
  IDS_TRUSS_MACRO_FLOOR_STEP = 65420,                        // mode 4's caption: step and step count
  IDS_TRUSS_MACRO_AREA_STEP = 61806,                         // mode 6's caption: step and step count
  IDS_TRUSS_MACRO_REFUSED = IDS_PLANE_MACRO_INVALID_VALUES,  // the values make no trusses
  IDS_TRUSS_MACRO_CAPTION = IDS_PROJECT_NAME,                // caption of the refusal
  IDS_TRUSS_MACRO_TAKE_HEIGHT = 64721,                       // the values' height differs: take it as the project's?
  IDS_TRUSS_MACRO_NO_FIT = 64722,                            // the values do not fit the project's heights
  IDS_TRUSS_MACRO_HANDED_FINISH = IDS_USE_ANOTHER_NAME,
  IDS_TRUSS_MACRO_NONE = 65156,  // no truss macro is offered here
};

// Menu commands whose texts are the captions of modes 0 and 2, 3 and 5.
enum : UINT {
  ID_TRUSS_MACRO_DLG_PLANE = ID_CMD_TRUSS_PLANE,
  ID_TRUSS_MACRO_DLG_FLOOR = ID_BUILD_FLOOR_MACRO,
  ID_TRUSS_MACRO_DLG_BEAM = ID_BUILD_BEAM_MACRO,
};

class CRTrussMacroDlg : public CGGuideDlg, public CRtmCornerOwner {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 257;
  // Controls.
  static constexpr int kIdGrid = 1037;
  static constexpr int kIdPicture = 1063;
  static constexpr int kIdPartPicture = 1065;
  static constexpr int kIdScroll = 1071;
  static constexpr int kIdValueMode = 1103;
  static constexpr int kIdFlag = 1192;
  static constexpr int kIdMacros = 1325;
  static constexpr int kIdPictureVariant = 1328;
  static constexpr int kIdKeep = 1324;
  static constexpr int kIdKeep67 = 1390;
  static constexpr int kIdKeep68 = 1391;
  static constexpr int kIdAreaPreview = 1633;
  static constexpr int kIdClose = 1634;
  static constexpr int kIdDialogOption = 1696;
  static constexpr int kIdRealField = 1839;
  static constexpr int kIdCornerOptions = 1588;
  static constexpr int kIdCorner = 1501;
  // Grid columns.
  static constexpr int kColLabel = 0;
  static constexpr int kColState = 1;
  static constexpr int kColValue = 2;
  // Row labels hold at most this many characters.
  static constexpr int kLabelChars = 9;

  explicit CRTrussMacroDlg(CVogDoc* pDoc, QWidget* pParent = nullptr);
  ~CRTrussMacroDlg() override;

  // Before running.
  void vSetStep(short nStep, short nStepCount) {
    m_nStep = nStep;
    m_nStepCount = nStepCount;
  }
  void vSetFinishAtOnce() { m_bFinishAtOnce = true; }
  // Appends the array's macros to the list (mode 2) and empties the array.
  void vTakeMacros(CObArray& macros);
  // Shows the array's macros (mode 2) without owning them: the dialog deletes
  // none of them and the chosen one stays the caller's.
  void vLendMacros(const CObArray& macros);
  // Mode 1: the plane macro whose roof part this step is for.
  void vSetPartProvider(CRPlaneMacroBas* pProvider, int nPart) {
    m_pPartProvider = pProvider;
    m_nPart = nPart;
  }
  void vSetContext(CObject* pContext) { m_pContext = pContext; }

  // After OK: the chosen macro (the caller takes it over); null when the list
  // was empty or after Cancel.
  CRTrussMacroBas* pGetChosen();

  // The project record of the truss-macro list (a count, then each macro's
  // record) for the document of the archive; nothing in a viewer package's
  // project copy.
  static void vSerializeMacros(CArchive& ar);
  // Every macro that a project's cleared contents reset takes the project's defaults.
  static void vClearMacros(CVogDoc* pDoc);

  // The index chosen on the last OK, of any dialog of the class.
  static int m_nLastChosen;

  // What the controls and the grid run.
  // Shows macro nIndex (store the current one first); nothing for the same index or none.
  void vSwitchMacro(int nIndex);
  // The scroll bar: the next or the previous macro, wrapping round.
  void vScrollMacro(bool bNext);
  // A click in the grid's state column of a row.
  void vOnStateClick(int nRow);
  // Any empty value cell disables OK, Next and Finish.
  void vCheckValues();
  // The value-mode box and the flag box were changed.
  void vOnValueMode();
  void vOnFlag();
  BOOL OnCommand(int nId) override;

  // The corner options' view of the dialog's three-state boxes.
  int nGetCheck(int nId) const override;
  void vSetCheck(int nId, int nState) override;
  void vEnable(int nId, bool bEnable) override;

  // What the tests look at.
  CGSpread& Grid() { return *m_pGrid; }
  const CObArray& Macros() const { return m_aMacros; }
  int nGetChosenIndex() const { return m_nChosen; }
  int nGetRows() const;
  bool bButtonsEnabled() const;
  // The macro shown, none with an empty list.
  CRTrussMacroBas* pCurrent() const;

  // Members, in order.
  int m_nMacroCount = 0;
  int m_nChosen = 0;
  int m_nValueMode = 0;
  int m_nFlag = 0;
  int m_nRows0 = 0;
  int m_nRows1 = 0;
  CRPlaneMacroBas* m_pPartProvider = nullptr;
  CObject* m_pContext = nullptr;
  int m_nPart = 0;
  int m_nWallMacroId = -1;  // the guide's wall macro, for the first choice of floor macros
  short m_nStep = 0;
  short m_nStepCount = 0;
  bool m_bFinishAtOnce = false;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

 private:
  void vFillList();
  int nInitialChoice();
  void vLoadMacro();
  int nStoreMacro();
  void vShowRows(const std::vector<double>& values);
  void vShowRowState(int nRow, int nState);
  void vArrangeControls();
  void vUpdateRowEnabling();
  void vEnableButtons(bool bOn);
  void vSetOptionsFromSettings();
  void vWriteSettings();
  void vDeleteMacros();
  std::vector<double> ReadCells() const;

  CVogDoc* m_pDoc;
  CGSpread* m_pGrid;
  QLabel* m_pPicture;
  QLabel* m_pPartPicture;
  QComboBox* m_pMacros;
  QScrollBar* m_pScroll;
  QCheckBox* m_pValueMode;
  QLineEdit* m_pRealField;
  QCheckBox* m_pPictureVariant;
  QCheckBox* m_pDialogOption;
  std::vector<QWidget*> m_aOptionControls;
  CRtmCornerDlg m_corner;
  CObArray m_aMacros;
  CRTrussMacroBas* m_pChosen = nullptr;
  bool m_bLoading = false;
  bool m_bLent = false;
};
