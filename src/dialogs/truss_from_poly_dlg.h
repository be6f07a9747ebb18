// CRTrussFromPolyDlg: the settings of the trusses made from a polygon (type,
// spacing, where the row starts, direction, offsets and the trusses on the
// start and end lines) with a live preview of the truss lines in the polygon
// (CRFillerResultButton). The settings are changed as the user edits them;
// Cancel puts back what they were when the dialog opened.
#pragma once

#include <QPushButton>

#include "dialogs/poly_filler.h"
#include "geometry/point_array.h"
#include "platform/string_ids.h"
#include "widgets/dlg_help.h"

class CParsedEdit;
class CRFormats;
class CRTrussAr;
class CVogDoc;
class QCheckBox;
class QComboBox;

enum : UINT {
  kIdsPolyStartChoices = 61965,  // the count, then "At the start line", "In the middle", "At the end line"
  kIdsPolyDirectionChoices = IDS_EDGE_DIRECTIONS,  // the count, then "Along the first edge", "Across the first edge"
  kIdsPolyType = 61969,                            // "&Truss type:"
  kIdsPolySpacing = 59640,                         // "&Spacing:"
  kIdsPolyStart = 59641,                           // "&Row starts:"
  kIdsPolyMidOffset = 59642,                       // "&Middle offset:"
  kIdsPolyDirection = 59643,                       // "&Direction:"
  kIdsPolyAtStart = 61974,                         // "A truss on the start &line"
  kIdsPolyStartOffset = 61975,                     // "Start o&ffset:"
  kIdsPolyEndOffset = 61976,                       // "&End offset:"
  kIdsPolyAtEnd = 61977,                           // "A truss on the end li&ne"
};

// Adds to the combo the offered entries of one type group in entry order:
// the entry's name, its flat type index as item data. Without a truss array
// only the entries whose floor-ness is the wanted one (group 10: all), and
// for group 2 in floor mode entry 1 of the group at the end.
void vFillTypeCombo(const CRFormats& formats, QComboBox* pCombo, short nGroup, const CRTrussAr* pTrusses, bool bFloor);

// The preview: the polygon and its truss lines with the current settings,
// fitted into the button with a fifth of the polygon's size around it.
class CRFillerResultButton : public QPushButton {
 public:
  CRFillerResultButton(const CGPointArray& pnts, CVogDoc* pDoc, QWidget* pParent);

 protected:
  void paintEvent(QPaintEvent* pEvent) override;

 private:
  const CGPointArray& m_pnts;
  CVogDoc* m_pDoc;
};

class CRTrussFromPolyDlg : public CRDialog {
 public:
  static constexpr UINT kTemplate = 3093;
  static constexpr int kIdSpacing = 1000;
  static constexpr int kIdMidOffset = 1002;
  static constexpr int kIdStartOffset = 1003;
  static constexpr int kIdAtStart = 1036;
  static constexpr int kIdAtEnd = 1039;
  static constexpr int kIdPreview = 1047;
  static constexpr int kIdDirection = 1090;
  static constexpr int kIdType = 1111;
  static constexpr int kIdEndOffset = 1321;
  static constexpr int kIdStart = 2086;

  CRTrussFromPolyDlg(const CString& sCaption, const CGPointArray& pnts, CVogDoc* pDoc, QWidget* pParent = nullptr);

  QComboBox* pType() const { return m_pType; }
  QComboBox* pStart() const { return m_pStart; }
  QComboBox* pDirection() const { return m_pDirection; }
  QCheckBox* pAtStart() const { return m_pAtStart; }
  QCheckBox* pAtEnd() const { return m_pAtEnd; }
  CParsedEdit* pSpacing() const { return m_pSpacing; }
  CParsedEdit* pMidOffset() const { return m_pMidOffset; }
  CParsedEdit* pStartOffset() const { return m_pStartOffset; }
  CParsedEdit* pEndOffset() const { return m_pEndOffset; }
  CRFillerResultButton* pPreview() const { return m_pPreview; }
  // How often the preview was asked to repaint.
  int nGetPreviewUpdates() const { return m_nPreviewUpdates; }

  // The handlers of the controls.
  void OnStartChange();
  void OnControlChange();
  void OnNumberChange();

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

 private:
  // The settings as the dialog found them.
  struct Kept {
    int nTypeIndex, nStart, nDirection, bAtStart, bAtEnd;
    double dSpacing, dMidOffset, dStartOffset, dEndOffset;
  };
  void vTakeControls();
  void vUpdatePreview();

  CString m_sCaption;
  CVogDoc* m_pDoc;
  Kept m_kept;
  QComboBox* m_pType;
  QComboBox* m_pStart;
  QComboBox* m_pDirection;
  QCheckBox* m_pAtStart;
  QCheckBox* m_pAtEnd;
  CParsedEdit* m_pSpacing;
  CParsedEdit* m_pMidOffset;
  CParsedEdit* m_pStartOffset;
  CParsedEdit* m_pEndOffset;
  CRFillerResultButton* m_pPreview;
  int m_nPreviewUpdates = 0;
};

// Runs the dialog over the polygon; true on OK (the settings then hold the choice).
bool bAskTrussFromPoly(const CString& sCaption, const CGPointArray& pnts, CVogDoc* pDoc);
