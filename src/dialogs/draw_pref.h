// CRDrawPref: the drawing-preference sheet, where the values that new drawing
// objects of the project take are set: the polygon style, the hoist and
// roving lines, and the load areas' loads and style. Each page edits the
// project's template object of its kind. Cancel leaves every setting as it
// was; OK marks the project changed as one undo step.
#pragma once

#include <memory>
#include <vector>

#include "widgets/prop_sheet.h"

class CRCommandTable;
class CRPropPage;

enum : UINT {
  // The main frame's command that opens the sheet.
  ID_DRAW_PREFS = 920,
};

class CRDrawPref : public CRPropertySheet {
  Q_OBJECT

 public:
  explicit CRDrawPref(const CString& sCaption, QWidget* pParent = nullptr);
  ~CRDrawPref() override;

  // Runs the sheet on the current project; a start page without bit 0x8000
  // comes first (-1 keeps the page of the last run). Cancel without a project.
  int nDoModal(int nStartPage);

  // The pages of the run, in order; for the tests.
  const std::vector<std::unique_ptr<CRPropPage>>& Pages() const { return m_pages; }

 private:
  std::vector<std::unique_ptr<CRPropPage>> m_pages;
};

// Command 920 in the table of the program's commands: the sheet, then every
// view of the project drawn anew.
void vAddDrawPrefCommand(CRCommandTable& table);
