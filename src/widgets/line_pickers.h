// Pickers of how a plan object is stroked: the five line thickness codes
// drawn as strokes of growing width (CRLineThick), and the project's user line
// types drawn as dash samples, in a drop-down list (CRLineType) or a plain
// list (CRLineTypeList, the line-type editor's). vDrawLineTypeSample draws one
// line type as a sample; the bracing list draws its samples with it too.
#pragma once

#include <QComboBox>
#include <QListWidget>
#include <vector>

#include "model/draw_link.h"
#include "platform/string_ids.h"
#include "platform/types.h"

class CDC;
class CDocument;

inline constexpr UINT kIdsThicknessCode3 = IDS_THICKNESS_CODE3;

// Draws one line type as a horizontal sample in the rectangle: the longest
// pattern of the table is 25 pixels long, a non-zero length never shrinks
// below 2 pixels, and whole cycles are drawn while they start before the end
// (the last may reach beyond the right edge).
void vDrawLineTypeSample(CDC& dc, const CRLineTypeValues& type, int nLongestPattern, int left, int top, int right,
                         int bottom, COLORREF color, int nPenWidth);
// The pattern cycle of a line type (lengths, strokes at even positions);
// empty for a continuous line and for unknown kinds.
std::vector<int> LineTypeElements(const CRLineTypeValues& type);
// dash + gap + dot.
int nPatternLength(const CRLineTypeValues& type);

// Owner-draw states of the item drawing.
struct CRItemDrawState {
  bool bDrawEntire = true;  // whole item or selection change (a frame is drawn)
  bool bSelected = false;
  bool bGrayed = false;
};

// The thickness codes in list order: 3, 1, 4, 2, 5.
class CRLineThick : public QComboBox {
  Q_OBJECT
 public:
  explicit CRLineThick(QWidget* pParent = nullptr);
  void vFill();
  // Code of the selection; -1 without one.
  int nGetThickness() const;
  // Selects the first item with the code; no selection when none has it.
  void vSetThickness(int nCode);
  // Draws an item of that code into the rectangle.
  static void DrawItem(CDC& dc, const CRect& rcItem, int nCode, const CRItemDrawState& state);
  // The pen width of a code's stroke; 0 for code 3 (drawn as a text) and unknown codes.
  static int nStrokeWidth(int nCode);

 protected:
  // The closed field shows the selected item as drawn.
  void paintEvent(QPaintEvent* pEvent) override;
};

// What both line-type pickers share.
class CRLineTypeItems {
 public:
  // The project's line types (none without a project).
  static std::vector<CRLineTypeValues> DocumentLineTypes(CDocument* pDoc);
  // The project whose line types nRefill() shows; the dialog that holds the
  // picker gives it (none: an empty list).
  void vSetDocument(CDocument* pDoc) { m_pDoc = pDoc; }
  CDocument* pGetDocument() const { return m_pDoc; }
  int nGetLongestPattern() const { return m_nLongest; }
  const std::vector<CRLineTypeValues>& Types() const { return m_types; }
  // Draws item n (position) into the rectangle.
  void DrawItem(CDC& dc, const CRect& rcItem, int nItem, const CRItemDrawState& state) const;

 protected:
  // Takes the line types; answers the longest pattern.
  int nTake(std::vector<CRLineTypeValues> types);

 private:
  CDocument* m_pDoc = nullptr;
  std::vector<CRLineTypeValues> m_types;
  int m_nLongest = 0;
};

class CRLineType : public QComboBox, public CRLineTypeItems {
  Q_OBJECT
 public:
  explicit CRLineType(QWidget* pParent = nullptr);
  // Refills from its project, keeping the selected position; the longest pattern.
  int nRefill();
  int nRefill(std::vector<CRLineTypeValues> types);
  int nGetCurSel() const { return currentIndex(); }

 protected:
  void paintEvent(QPaintEvent* pEvent) override;
};

class CRLineTypeList : public QListWidget, public CRLineTypeItems {
  Q_OBJECT
 public:
  explicit CRLineTypeList(QWidget* pParent = nullptr);
  int nRefill();
  int nRefill(std::vector<CRLineTypeValues> types);
  int nGetCurSel() const { return currentRow(); }
  void vSetCurSel(int n) { setCurrentRow(n); }
};
