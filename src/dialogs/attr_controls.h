// The attribute controls of the drawing objects' property dialogs: the line
// type list with its editor button (CRLineTypePicker), the thickness list, and
// the colour button.
//
// The owner-drawn pickers (CRLineType with dash samples, CRLineThick with
// stroke samples, CColorBtn with its swatch) come with the widget library;
// until the dialogs take them, the lists here are plain combo boxes that show
// the same entries as text and carry the same values (list position = line
// type index; thickness codes 3, 1, 4, 2, 5 as item data), and the colour
// button paints its colour as its background.
#pragma once

#include <QComboBox>
#include <QPushButton>

#include "platform/types.h"

class QWidget;

// Thickness list: items "1" to "5" carrying the codes 3, 1, 4, 2, 5 (code 3 shown
// as the catalogue's text for no visible line).
void vFillThicknessList(QComboBox* pList);
// The code of the selected item; -1 without a selection.
int nGetThicknessCode(const QComboBox* pList);
// Selects the item of the code; no selection when no item has it.
void vSetThicknessCode(QComboBox* pList, int nCode);

// Line-type list: one entry per line type of the current document, keeping the
// selected position; answers the number of entries.
int nRefillLineTypes(QComboBox* pList);

// The line-type editor (the preference dialogs' CREditLineTypesDlg): runs on
// the current document's table with the selected index, gives the chosen one
// back; true on OK.
using PFN_EDIT_LINE_TYPES = bool (*)(int nSelected, int& nChosen);
PFN_EDIT_LINE_TYPES pfnSetLineTypeEditor(PFN_EDIT_LINE_TYPES pfn);
bool bHasLineTypeEditor();
// Opens the editor with the list's selection; after OK the list is refilled
// and the chosen entry selected. Raises CNotSupportedException while no
// editor is installed.
void vEditLineTypes(QComboBox* pList);

// The line-type list and its editor button of one dialog.
class CRLineTypePicker {
 public:
  // Binds the dialog's list and button of those ids, fills the list and wires
  // the button to the editor (disabled while the program has none).
  void vAttach(QWidget* pDialog, int nListId, int nButtonId);
  void vSetCurSel(int nIndex);
  int nGetCurSel() const;
  QComboBox* pGetList() const { return m_pList; }

 private:
  QComboBox* m_pList = nullptr;
  QPushButton* m_pButton = nullptr;
};

// What asks the user for a colour: true and the colour on OK. The default is
// Qt's colour dialog; where nobody can be asked it answers false.
using PFN_CHOOSE_COLOUR = bool (*)(COLORREF initial, COLORREF& chosen);
PFN_CHOOSE_COLOUR pfnSetColourChooser(PFN_CHOOSE_COLOUR pfn);

// A button showing a colour; a click asks for another one and remembers that
// the user chose one.
class CRColourButton : public QPushButton {
  Q_OBJECT
 public:
  explicit CRColourButton(QWidget* pParent = nullptr);
  void vSetColour(COLORREF color);
  COLORREF nGetColour() const { return m_color; }
  bool bChosen() const { return m_bChosen; }
  // What a click does.
  void vChoose();

 private:
  void vPaintColour();
  COLORREF m_color = RGB(255, 255, 255);
  bool m_bChosen = false;
};
