// The small dialogs that serve the drawing and the definition of walls:
//
//   CRWallCmdDlg          the wall command's drawing options: straight walls at
//                         an angle, walls along an arc, or part of a regular
//                         polygon; kept in the project's settings
//   CRWallDefDlg          a wall type's definition (name, widths, plate layout
//                         of one or two leaves, kind, texture, print colour)
//                         with its live cross-section, CRDynamicWallPicture
//   CRSaveDlg             the name under which the wall types are saved
//   CRArchiveDlg          the list of saved wall-type sets of an INI file, from
//                         which one is chosen or deleted
#pragma once

#include <QWidget>
#include <vector>

#include "dialogs/print_color_dlg.h"
#include "document/doc_shell.h"
#include "platform/collections.h"
#include "platform/tstring.h"
#include "widgets/dlg_help.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class CParsedEdit;
class CRWallType;
class CVogDoc;

// ---------------------------------------------------------------- drawing options

class CRWallCmdDlg : public CRDialog {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 416;
  static constexpr int kIdMode0 = 1026;  // 1026 straight, 1027 arc, 1030 polygon part
  static constexpr int kIdMode1 = 1027;
  static constexpr int kIdMode2 = 1030;
  static constexpr int kIdRule0 = 1028;  // 1028 by the longest segment, 1029 by a count
  static constexpr int kIdRule1 = 1029;
  static constexpr int kIdAngle = 1090;
  static constexpr int kIdLongest = 1143;
  static constexpr int kIdSegments = 1405;
  static constexpr int kIdRadius = 1406;
  static constexpr int kIdOtherSide = 1489;
  static constexpr int kIdSidesDrawn = 1759;
  static constexpr int kIdCorners = 2041;

  explicit CRWallCmdDlg(QWidget* pParent = nullptr);

  // The project whose settings the dialog shows and keeps; the wall command
  // gives it its own before each run.
  CVogDoc* m_pDoc = nullptr;

  // OK is offered only for a polygon part of at least one side of at least
  // three corners, fewer sides than corners.
  static bool bPolygonValid(int nSides, int nCorners) { return nSides > 0 && nCorners >= 3 && nSides < nCorners; }

  // The controls follow the mode and the segment rule.
  void vEnableControls();
  // The polygon fields changed: OK follows bPolygonValid.
  void vCheckPolygon();
  BOOL OnCommand(int nId) override;

  // Members, loaded from the command's project (m_pDoc) at each opening (the side box
  // excepted, which lives as long as the dialog).
  short m_nMode = 0;
  double m_dAngle = 0.0;
  double m_dRadius = 1000.0;
  short m_nArcDivision = 0;
  int m_bOtherSide = 0;
  double m_dMaxSegment = 1000.0;
  short m_nSegments = 5;
  short m_nPolySides = 3;
  short m_nPolyCount = 8;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  void vReadControls();
  short nCheckedMode() const;

  QRadioButton* m_pMode[3];
  QRadioButton* m_pRule[2];
  CParsedEdit* m_pAngle;
  QLineEdit* m_pRadius;
  QLineEdit* m_pLongest;
  QLineEdit* m_pSegments;
  QLineEdit* m_pSidesDrawn;
  QLineEdit* m_pCorners;
  QCheckBox* m_pOtherSide;
};

// ---------------------------------------------------------------- wall-type definition

// The live cross-section of the definition dialog, in a logical window of
// 1000 x 1000 mapped onto the picture less 2 pixels on each side.
class CRDynamicWallPicture : public QWidget {
  Q_OBJECT

 public:
  // Picture kinds: 0 outer wall, 1 inner wall (one leaf), 2 fire wall, 3 and
  // 4 the outer and inner wall with two leaves.
  enum EBrush { kPlate, kLeaf, kFire };
  struct Shape {
    CRect rc;  // left, top, right, bottom in logical units (right = left + width)
    EBrush eBrush;
  };
  explicit CRDynamicWallPicture(QWidget* pParent = nullptr);
  // Creates the picture inside the frame control, 1 pixel in from its edges.
  bool bCreateIn(QWidget* pFrame);
  // The lengths already scaled to the picture's 500 units of width.
  void vSet(int nKind, bool bSecondPlate, const int anValues[4]);
  int nGetKind() const { return m_nKind; }
  // The rectangles of a picture kind, in drawing order.
  static std::vector<Shape> Shapes(int nKind, bool bSecondPlate, const int anValues[4]);

 protected:
  void paintEvent(QPaintEvent* pEvent) override;

 private:
  int m_nKind = 0;
  bool m_bSecondPlate = false;
  int m_anValues[4] = {0, 0, 0, 0};
};

class CRWallDefDlg : public CRPrintColorDlg {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 231;
  static constexpr int kIdName = 1000;
  static constexpr int kIdWidth = 1001;
  static constexpr int kIdPlateWidth = 1002;
  static constexpr int kIdPlateOffset = 1003;
  static constexpr int kIdPictureButton = 1057;
  static constexpr int kIdKind = 1111;
  static constexpr int kIdTextureFactor = 1145;
  static constexpr int kIdOneLeafNote = 1272;
  static constexpr int kIdTwoLeavesNote = 1273;
  static constexpr int kIdCavity = 1321;
  static constexpr int kIdSecondPlateWidth = 1322;
  static constexpr int kIdTwoLeaves = 1323;
  static constexpr int kIdSecondPlate = 1327;
  static constexpr int kIdTexture = 1384;
  static constexpr int kIdFrame = 1587;
  // The bitmaps of the picture button.
  enum : int { kBitmapOneLeaf = 152, kBitmapTwoLeavesSecondPlate = 349, kBitmapTwoLeaves = 552 };

  explicit CRWallDefDlg(QWidget* pParent = nullptr);

  // The type to edit; none for a new one.
  void vSetType(CRWallType* pType) { m_pType = pType; }
  // The names of the other wall types.
  void vSetNames(const CStringArray& names);
  // After OK: the edited type, or the new one (the caller then owns it).
  CRWallType* pGetType() const { return m_pType; }

  // The handlers of the controls (tests call them directly).
  void vOnLeavesChanged();
  void vOnKindChanged();
  void vOnTextureChanged();
  void vOnLengthChanged();
  BOOL OnCommand(int nId) override;

  // What the tests look at.
  int nGetButtonBitmap() const { return m_nButtonBitmap; }
  const CRDynamicWallPicture& Picture() const { return *m_pPicture; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CRWallType* m_pType = nullptr;
  bool m_bNew = true;
  CString m_sNameAtOpening;
  CStringArray m_aNames;
  int m_nButtonBitmap = kBitmapOneLeaf;

  QLineEdit* m_pName;
  CParsedEdit* m_pWidth;
  CParsedEdit* m_pPlateWidth;
  CParsedEdit* m_pPlateOffset;
  QLineEdit* m_pCavity;
  QLineEdit* m_pSecondPlateWidth;
  QComboBox* m_pKind;
  QCheckBox* m_pTwoLeaves;
  QCheckBox* m_pSecondPlate;
  QComboBox* m_pTexture;
  QLineEdit* m_pTextureFactor;
  QLabel* m_pButton;
  QLabel* m_pOneLeafNote;
  QLabel* m_pTwoLeavesNote;
  QLabel* m_pCavityLabel = nullptr;
  QLabel* m_pSecondLabel = nullptr;
  QWidget* m_pFrame;
  CRDynamicWallPicture* m_pPicture;
};

// ---------------------------------------------------------------- named sets

class CRSaveDlg : public CRDialog {
  Q_OBJECT

 public:
  static constexpr int kIdName = 1000;
  explicit CRSaveDlg(QWidget* pParent = nullptr);
  CString m_sName;

 protected:
  void OnOK() override;

 private:
  QLineEdit* m_pName;
};

class CRArchiveDlg : public CRDialog {
  Q_OBJECT

 public:
  static constexpr int kIdList = 1012;
  static constexpr int kIdDelete = 1013;
  // The saved sets of the INI file (a path).
  explicit CRArchiveDlg(const CString& sIniFile, QWidget* pParent = nullptr);
  BOOL OnCommand(int nId) override;
  // The list's entries, in order.
  std::vector<CString> Entries() const;
  void vSelect(int n);
  CString m_sName;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  void vDelete();
  void vEnableButtons();

  CString m_sIniFile;
  QListWidget* m_pList;
};

// A project's first wall type, defined in the definition dialog (the
// document asks for it when a wall command finds no type).
class CRWallTypeDefinition final : public CRDocWallTypeDialog {
 public:
  CObject* pNewWallType(CVogDoc& doc) override;
};

// The INI texts of the saved wall-type sets: file name, index section, count
// key and the numbered index keys ("Set%d").
CString sWallTypeSetFile();
CString sWallTypeSetIndex();
CString sWallTypeSetCountKey();
CString sWallTypeSetKey(int n);
