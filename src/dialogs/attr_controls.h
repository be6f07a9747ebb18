// The attribute controls of the drawing objects' property dialogs beyond the
// widget library's pickers (CRLineType, CRLineThick, CColorBtn): the line-type
// list with its editor button (CRLineTypePicker), the hook of the line-type
// editor, and whether the user chose a colour with a colour button.
#pragma once

#include "platform/types.h"

class CColorBtn;
class CVogDoc;
class CRLineThick;
class CRLineType;
class CSXButton;
class QWidget;

// A thickness list filled with the five codes and showing the code, or no
// selection when the code is none of them (-1: the objects differ).
void vShowThickness(CRLineThick* pList, int nCode);

// Whether the line-type editor (CRLineTypeEditorServices) is installed.
bool bHasLineTypeEditor();
// Opens the editor on the list's project with the list's selection; after OK
// the list is refilled and the chosen entry selected. Raises
// CNotSupportedException while no editor is installed; does nothing for a
// list without a project.
void vEditLineTypes(CRLineType* pList);

// The line-type list and its editor button of one dialog.
class CRLineTypePicker {
 public:
  // Binds the dialog's list and button of those ids, fills the list with the
  // line types of the dialog's project, gives the button its picture and
  // wires it to the editor (disabled while the program has none).
  void vAttach(QWidget* pDialog, CVogDoc* pDoc, int nListId, int nButtonId);
  void vSetCurSel(int nIndex);
  int nGetCurSel() const;
  CRLineType* pGetList() const { return m_pList; }

 private:
  CRLineType* m_pList = nullptr;
  CSXButton* m_pButton = nullptr;
};

// Sets *pbChosen once the user picks a colour with the button that differs
// from the one it showed.
void vWatchColourChoice(CColorBtn* pButton, bool* pbChosen);
