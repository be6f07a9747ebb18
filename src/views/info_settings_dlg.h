// CRInfoSettingsDlg: which lines the info pane shows, one check row per line
// under a node per kind of object, and a slider whose value the main frame
// keeps. OK writes the checks into the settings; they apply to the next text.
#pragma once

#include "platform/string_ids.h"
#include "widgets/dlg_help.h"

class CRInfoSettings;
class QSlider;
class QTreeWidget;
class QTreeWidgetItem;

class CRInfoSettingsDlg : public CRDialog {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 515;
  static constexpr int kIdTree = 4097;
  static constexpr int kIdSlider = 1512;
  // The tree's column title and its root.
  static constexpr UINT kIdsColumn = IDS_OBJECT_INFO;
  static constexpr UINT kIdsRoot = IDS_LINES_SHOWN;

  CRInfoSettingsDlg(CRInfoSettings& settings, QWidget* pParent = nullptr);

  // The check row of a group's line; null when the dialog shows none.
  QTreeWidgetItem* pGetRow(int nGroup, int nLine) const;
  QTreeWidget* pGetTree() const { return m_pTree; }

  int m_nSlider = 0;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  void vAddRow(QTreeWidgetItem* pParent, int nGroup, int nLine);
  CRInfoSettings& m_settings;
  QTreeWidget* m_pTree = nullptr;
  QSlider* m_pSlider = nullptr;
};

// The catalogue text of a line's row.
UINT nInfoLineTextId(int nGroup, int nLine);
