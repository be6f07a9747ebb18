// The question asked before an automatic design job on several trusses:
// Yes and No let the job go on (with or without its two options), Cancel
// stops it. Each job kind's question can be switched off by an option flag;
// it then answers No without asking. After a No, the next question of that
// kind offers No as the default button.
//
// Stored: section "Confirm" of the program INI, the kind's three keys (box A,
// box B, last answer No); on Yes the options also go to the project's design
// settings "general.kbi", section "General", key "Confirm" = "<B>,<A>".
#pragma once

#include <vector>

#include "platform/string_ids.h"
#include "widgets/dlg_help.h"

class CDocument;

class QCheckBox;
class QLabel;
class QPushButton;

// The kind of a truss as the dialog needs it (CRTrussKind of the truss library).
struct CRConfirmTruss {
  int nMainType = 0;
  int nSubType = 0;
};

inline constexpr UINT kIdsConfirmQuestion = 63018;
inline constexpr UINT kIdsAppTitle = IDS_APP_TITLE;
inline constexpr UINT kIdsConfirmKeyNo = 61980;       // + kind: last answer No
inline constexpr UINT kIdsConfirmKeyOptionB = 61985;  // + kind
inline constexpr UINT kIdsConfirmKeyOptionA = 61990;  // + kind
// The labels of the two option boxes. Box A is offered for the infill
// members (main type 5) among the job's trusses, box B for its valley
// trusses (main type 0, sub-type 4).
inline constexpr UINT kIdsConfirmLabelA = 59471;
inline constexpr UINT kIdsConfirmLabelB = 59472;

class CRConfirmDlg : public CRDialog {
  Q_OBJECT
 public:
  static constexpr UINT kTemplate = 456;
  static constexpr int kIdQuestion = 1300;
  static constexpr int kIdOptionA = 1452;
  static constexpr int kIdOptionB = 1453;
  // Message that repaints the whole dialog.
  static constexpr UINT kMsgRepaint = 0x8000 + 5;

  // The project of the job (its design settings keep the options; null:
  // none), the trusses the job concerns, its kind (0, 1 or 2).
  CRConfirmDlg(CDocument* pProject, const std::vector<CRConfirmTruss>& trusses, int nKind, QWidget* pParent = nullptr);
  // IDOK (Yes), IDNO or IDCANCEL; IDNO at once when the kind's question is switched off.
  int DoModal() override;
  BOOL OnCommand(int nId) override;

  // The option flag that switches the kind's question on.
  static int nOptionFlag(int nKind);
  bool bOptionAAvailable() const { return m_bOptionA; }
  bool bOptionBAvailable() const { return m_bOptionB; }
  int nGetDefaultNo() const { return m_nDefaultNo; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  LRESULT OnUserMessage(UINT nMessage, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnNo();

  CDocument* m_pProject;
  int m_nKind;
  int m_nDefaultNo = 0;
  bool m_bOptionA = false;
  bool m_bOptionB = false;
  CString m_sKeyA;
  CString m_sKeyB;
  CString m_sKeyC;
  QLabel* m_pQuestion = nullptr;
  QCheckBox* m_pOptionA = nullptr;
  QCheckBox* m_pOptionB = nullptr;
  QPushButton* m_pYes = nullptr;
  QPushButton* m_pNo = nullptr;
};
