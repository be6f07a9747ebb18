// CRAutoPlanesDlg asks what the automatic roof needs before it is built: the
// pitch of every roof surface and the eaves overhang outside the walls.
#pragma once

#include "platform/qt/dialog.h"
#include "widgets/dlg_help.h"

class CParsedEdit;
class CVogDoc;

// Catalogue ids of the dialog's own texts.
enum : UINT {
  IDS_AUTO_PLANES_PITCH = 59990,
  IDS_AUTO_PLANES_OVERHANG = 59991,
};

class CRAutoPlanesDlg : public CRDialog {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 490;
  static constexpr int kIdPitch = 1090;
  static constexpr int kIdOverhang = 1143;
  // The engine's second value when the dialog opens: the eaves overhang.
  static constexpr double kDefaultOverhang = 500.0;

  // The pitch starts as the document's roof pitch (real setting 7).
  explicit CRAutoPlanesDlg(CVogDoc* pDoc, QWidget* pParent = nullptr);

  double m_dPitch = 0;
  double m_dEngineValue = kDefaultOverhang;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

 private:
  CVogDoc* m_pDoc;
  CParsedEdit* m_pPitch;
  CParsedEdit* m_pOverhang;
};
