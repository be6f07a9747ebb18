// CRAdjustTrussDlg: how trusses crossed by a placed or moved truss are dealt
// with: cut back or lengthened to it with new marks, only cut back or
// lengthened, or hung on it. The caller sets the choice before DoModal and
// reads it after OK; a program-wide preset answers without showing anything.
#pragma once

#include "widgets/dlg_help.h"

class QRadioButton;

class CRAdjustTrussDlg : public CRDialog {
  Q_OBJECT

 public:
  // bUkOrSa: the project's design code is a UK or the SA code (hanging is offered).
  explicit CRAdjustTrussDlg(bool bUkOrSa, QWidget* pParent = nullptr);

  static constexpr UINT kTemplate = 528;
  static constexpr int kIdFirst = 1026;
  static constexpr int kIdLast = 1028;

  int DoModal() override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  bool bHangOffered() const;

  // The chosen index: 0 new marks, 1 cut or lengthen only, 2 hang.
  int m_nChoice = 0;

 private:
  void vShowChoice();

  bool m_bUkOrSa;
  QRadioButton* m_pChoices[3];
};
