// CREditLineTypesDlg: the modal line-type editor (template 543). The list
// (1188) shows the document's line types as samples; the kind list (1111)
// with its picture (1205) and the three numbers (1584 to 1586, labels 1581 to
// 1583) edit the selected one in place; New (1007) appends, Delete (1013)
// takes out one that nothing uses. OK renumbers the references of deleted line
// types; Cancel puts the table back as it was. The work is CRLineTypeEdit's.
#pragma once

#include <memory>

#include "dialogs/line_type_edit.h"
#include "widgets/dlg_help.h"

class CGPicture;
class CRLineTypeList;
class QComboBox;
class QLabel;
class QLineEdit;

class CREditLineTypesDlg : public CRDialog {
  Q_OBJECT

 public:
  // Edits the line types of that project, whichever project is active.
  explicit CREditLineTypesDlg(CVogDoc& doc, QWidget* pParent = nullptr);
  ~CREditLineTypesDlg() override;

  static constexpr UINT kTemplate = 543;
  static constexpr int kIdList = 1188;
  static constexpr int kIdPicture = 1205;
  static constexpr int kIdKind = 1111;
  static constexpr int kIdA = 1584;
  static constexpr int kIdB = 1585;
  static constexpr int kIdC = 1586;
  static constexpr int kIdLabelA = 1581;
  static constexpr int kIdLabelB = 1582;
  static constexpr int kIdLabelC = 1583;
  static constexpr int kIdNew = 1007;
  static constexpr int kIdDelete = 1013;
  // The kind pictures of entries 0 to 2.
  static constexpr UINT kFirstKindPicture = 544;

  // In: the row to select on opening (-1: row 0); out: the row selected at OK.
  int m_nSelection = -1;

  BOOL OnCommand(int nId) override;
  bool bCanDelete(int nRow) const { return m_pEdit->bCanDelete(nRow); }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

 private:
  void vRefill();
  void vShowSelected();
  void vApplyKind(int nEntry);
  void vApplyNumbers();
  void vNew();
  void vDelete();

  std::unique_ptr<CRLineTypeEdit> m_pEdit;
  CRLineTypeList* m_pList;
  CGPicture* m_pPicture;
  QComboBox* m_pKind;
  QLineEdit* m_pNumbers[3];
  QLabel* m_pLabels[3];
  bool m_bFilling = false;
};

// Runs the editor on the project with a selection; the chosen row back; true
// on OK (the line-type pickers' editor hook).
bool bEditLineTypes(CVogDoc& doc, int nSelected, int& nChosen);
