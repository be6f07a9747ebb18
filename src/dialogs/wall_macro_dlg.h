// The wall-macro dialog: the user picks one of the four house outlines
// (rectangle, L-shape, rear projection, annex), types its dimensions into a
// one-column grid, chooses the wall type, the reference line and the wall
// height, and confirms. On OK the chosen macro takes the values, stores them
// in the document and is handed to the caller, who then owns it; the other
// macros are deleted. In guide mode the guide's buttons replace OK and Cancel.
//
// The grid's notifications (data changed, arrow keys) and the scroll bar
// reach the handlers below; tests call them directly.
#pragma once

#include <QWidget>

#include "model/obarray.h"
#include "platform/string_ids.h"
#include "platform/tstring.h"
#include "platform/types.h"
#include "widgets/guide_dlg.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class CGSpread;
class CRWallMacroBas;
class CRWallType;
class CVogDoc;

// Catalogue ids of the dialog's texts.
enum : UINT {
  IDS_WALL_MACRO_CAPTION = IDS_PROJECT_NAME,                // caption of the refusal
  IDS_WALL_MACRO_COLUMNS = IDS_VALUE_COLUMNS,               // the corner text, up to its first "|"
  IDS_WALL_MACRO_REFUSED = IDS_PLANE_MACRO_INVALID_VALUES,  // the values make no outline
  IDS_WALL_MACRO_GUIDE_TITLE = 62529,                       // guide mode's title, one integer (the macro's steps)
  IDS_WALL_MACRO_NO_TYPE = 64718,                           // no wall type chosen
};

// The preference sheet's wall-type page, opened on a type (by name) from the
// dialog's wall-types button. Waits for the program preference sheet
// (CRPrefSheet); until it is installed the button is disabled.
class CRWallTypeEditor {
 public:
  static constexpr const char* kServiceName = "wall-macro dialog <- preference sheet's wall-type page";
  virtual ~CRWallTypeEditor() = default;
  virtual void vEditWallTypes(CVogDoc& doc, const CString& sSelected) = 0;
};

// A sketch of one of the four outlines in plan with its dimension letters.
class CRWallMacroPicture : public QWidget {
  Q_OBJECT

 public:
  explicit CRWallMacroPicture(QWidget* pParent = nullptr);
  // The picture of a macro id (132 to 135); anything else draws nothing.
  void vSetPicture(int nMacroId);
  int nGetPicture() const { return m_nPicture; }
  static QImage Render(int nMacroId, QSize size);

 protected:
  void paintEvent(QPaintEvent* pEvent) override;

 private:
  int m_nPicture = 0;
};

// The small cross-section of a wall type: one leaf, two leaves, or two
// leaves with the second plate.
class CRWallTypePicture : public QWidget {
  Q_OBJECT

 public:
  enum : int { kOneLeaf = 155, kTwoLeaves = 550, kTwoLeavesSecondPlate = 551 };
  explicit CRWallTypePicture(QWidget* pParent = nullptr);
  void vSetPicture(int nPicture);
  int nGetPicture() const { return m_nPicture; }
  // The picture of a type (one leaf for none).
  static int nPictureOf(const CRWallType* pType);

 protected:
  void paintEvent(QPaintEvent* pEvent) override;

 private:
  int m_nPicture = kOneLeaf;
};

class CRWallMacroDlg : public CGGuideDlg {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 245;
  static constexpr int kIdHeight = 1000;
  static constexpr int kIdSpread = 1037;
  static constexpr int kIdPicture = 1063;
  static constexpr int kIdWallType = 1064;
  static constexpr int kIdRef0 = 1066;  // to 1070: reference positions 0 to 4
  static constexpr int kIdButton = 1071;
  static constexpr int kIdTypePicture = 1222;
  static constexpr int kIdOption = 1382;
  static constexpr int kIdScroll = 1412;
  static constexpr int kIdWallTypes = 1571;

  explicit CRWallMacroDlg(CVogDoc* pDoc, QWidget* pParent = nullptr);
  ~CRWallMacroDlg() override;

  // The macro chosen with OK (or a guide step); the caller owns it. Null after Cancel.
  CRWallMacroBas* pGetChosenMacro();
  void vSetCanGoBack(bool b) { m_bCanGoBack = b; }

  // What the grid's notifications and the controls run.
  // A cell changed: the buttons follow whether every row holds text.
  void vDecideComplete();
  // The next (or previous) macro, wrapping round the list.
  void vSelectMacro(bool bNext);
  // An arrow key in the grid: at the grid's edge it browses the macros.
  void vOnGridKey(UINT nKey);
  // The wall types were edited elsewhere: the combo is filled again and the
  // type of the same name chosen (the first when it is gone).
  void vRefillWallTypes();
  BOOL OnCommand(int nId) override;

  // What the tests look at.
  CGSpread& Spread() { return *m_pSpread; }
  const CObArray& Macros() const { return m_aMacros; }
  CRWallMacroBas* pCurrentMacro() const;
  int nGetCurrent() const { return m_nMacroNr; }
  int nRows() const;
  bool bButtonsEnabled() const;
  int nGetMacroPicture() const;
  int nGetTypePicture() const;
  static void vResetRemembered() { s_nMacroNr = 0; }

  // Members, in order.
  short m_nMacroNr = 0;
  short m_nMaxHouses = 4;
  int m_nReference = -1;
  int m_nWallType = -1;
  bool m_bCanGoBack = false;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

 private:
  void vFillGrid(const CRWallMacroBas* pMacro);
  // The rows as values: empty cells as -1.
  void vReadGrid(CRWallMacroBas* pMacro);
  void vEnableButtons(bool bOn);
  // The document's types; chosen: the one of that name (the first when it is
  // gone), or the document's current type.
  void vFillWallTypes(bool bByName, const CString& sSelect);
  void vShowTypePicture();
  void vShowOption();
  void vDeleteMacros();
  // Checks and takes the values: answers whether the dialog may close.
  bool bConfirm();

  CVogDoc* m_pDoc;
  CGSpread* m_pSpread;
  CRWallMacroPicture* m_pPicture;
  CRWallTypePicture* m_pTypePicture;
  QComboBox* m_pWallType;
  QPushButton* m_pWallTypes;
  QRadioButton* m_pRef[5];
  QLineEdit* m_pHeight;
  QCheckBox* m_pOption;
  QScrollBar* m_pScroll;
  CObArray m_aMacros;
  CRWallMacroBas* m_pChosen = nullptr;
  bool m_bInGrid = false;

  // The macro confirmed last in this run of the program.
  static short s_nMacroNr;
};
