// A push button that shows a colour swatch and lets the user choose another
// colour (CColorBtn), and a report list whose second column shows each row's
// colour (CRRGBListCtrl, the colour page of the display settings).
#pragma once

#include <QPushButton>
#include <QTreeWidget>
#include <functional>

#include "platform/types.h"

class CDC;

// What asks the user for a colour: the initial colour in, true and the chosen
// colour out on OK. Tests install their own; the default is Qt's colour dialog
// (cancelled where nobody can be asked).
using ColourChooser = std::function<bool(COLORREF initial, COLORREF& chosen)>;
ColourChooser SetColourChooser(ColourChooser chooser);

class CColorBtn : public QPushButton {
  Q_OBJECT
 public:
  explicit CColorBtn(QWidget* pParent = nullptr);

  // "No colour" (a diagonal stroke) with FALSE, the swatch with TRUE; repaints.
  void vShowColor(BOOL bShow);
  BOOL bColorShown() const { return m_bColorShown; }
  // Opens the colour choice on the current colour; on OK takes the new one
  // and shows it.
  void OnClicked();

  // The rectangle whose outline frames the swatch, inside the button's.
  static CRect rcInner(const CRect& rcItem);
  // The focus rectangle: inset by a quarter of the smaller side, at most 3.
  static CRect rcFocus(const CRect& rcItem);
  // Draws the swatch part (outline and fill, or the stroke) for a button state.
  static void vDrawSwatch(CDC& dc, const CRect& rcItem, COLORREF color, bool bColorShown, bool bDisabled);

  COLORREF m_color = RGB(0, 0, 0);

 protected:
  void paintEvent(QPaintEvent* pEvent) override;

 private:
  BOOL m_bColorShown = TRUE;
};

// Column 1 of every row shows the row's colour (its item data, Qt::UserRole).
// A click in any column selects the whole row.
class CRRGBListCtrl : public QTreeWidget {
  Q_OBJECT
 public:
  explicit CRRGBListCtrl(QWidget* pParent = nullptr);
  // Appends a row with its text and colour.
  QTreeWidgetItem* pAddRow(const QString& text, COLORREF color);
  static COLORREF nGetRowColor(const QTreeWidgetItem* pItem);
  static void vSetRowColor(QTreeWidgetItem* pItem, COLORREF color);
  // The swatch of a cell rectangle: the outline and the filled inside.
  static CRect rcSwatchOutline(const CRect& rcCell);
  static CRect rcSwatchFill(const CRect& rcCell);
};
