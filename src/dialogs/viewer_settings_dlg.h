// CRViewerSettingsDlg: what goes into a viewer package. The background
// drawing, the layers, and the trusses' PDF drawings from a folder, whose
// count of found and expected drawings the attach switch shows. The three
// switches are remembered in section "Mail" of the program INI; the folder
// comes from [PDF] "ViewerOutputPath" and is not written back.
#pragma once

#include <functional>

#include "platform/string_ids.h"
#include "widgets/dlg_help.h"

class CVogDoc;
class QCheckBox;
class QLineEdit;
class QPushButton;

enum : UINT {
  kIdsViewerCaption = 59885,
  kIdsViewerBackground = 59886,
  kIdsViewerLayers = 59887,
  kIdsViewerFolder = 59888,
  kIdsViewerBrowse = 59889,
  kIdsViewerDisplaySettings = 59890,
  kIdsViewerPdfCount = IDS_ATTACH_PDF_COUNT,  // "%d", "%d": drawings found, drawings expected
};

class CRViewerSettingsDlg : public CRDialog {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 3074;
  static constexpr int kIdBrowse = 1050;
  static constexpr int kIdBackground = 2054;
  static constexpr int kIdLayers = 2055;
  static constexpr int kIdDisplaySettings = 2071;
  static constexpr int kIdAttachPdf = 2103;
  static constexpr int kIdFolder = 3081;

  explicit CRViewerSettingsDlg(CVogDoc& doc, QWidget* pParent = nullptr);
  ~CRViewerSettingsDlg() override;

  // Reads the remembered choices and the folder, runs the dialog, and unless
  // it was cancelled writes the three switches back.
  int DoModal() override;

  int m_bBackground = 0;
  int m_bLayers = 0;
  int m_bAttachPdf = 0;
  CString m_sOutputFolder;
  bool m_bNoBackground = false;
  int m_nBackgroundLayers = 0;
  int m_nNormalLayers = 0;
  int m_nPdfFound = 0;
  int m_nPdfExpected = 0;
  // Edits the display settings the package's project is saved with (button 2071);
  // the button is disabled without it.
  std::function<void()> m_fnEditDisplaySettings;

  // Reads the remembered switches and the expanded folder from the INI.
  void vReadDefaults();
  void vWriteDefaults() const;
  void OnBackground();
  void OnAttachPdf();
  void OnBrowse();
  void vShowPdfCount();

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(int nId) override;

 private:
  void vTakeValues();

  CVogDoc& m_doc;
  QCheckBox* m_pBackground;
  QCheckBox* m_pLayers;
  QCheckBox* m_pAttachPdf;
  QLineEdit* m_pFolder;
  QPushButton* m_pBrowse = nullptr;
  QPushButton* m_pDisplaySettings = nullptr;
};
