// CRDrawPref: the drawing-preference sheet, where the values that new drawing
// objects of the project take are set: the text height and font, the line
// type and thickness, the polygon style, the module, hoist and roving lines,
// the load areas' loads and style and the section lines. The text and line
// pages edit the project's common settings, the others the project's template
// object of their kind. Cancel leaves every setting as it was; OK marks the
// project changed as one undo step.
#pragma once

#include <memory>
#include <vector>

#include "dialogs/attr_controls.h"
#include "model/common_settings.h"
#include "widgets/prop_sheet.h"

class CFontComboBox;
class CRCommandTable;
class CRLineThick;
class CRPropPage;
class CVogDoc;

// The text page: the height and font that new texts take.
class CRDrawPrefText : public CRPropPage {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 922;
  static constexpr int kIdHeight = 1187;
  static constexpr int kIdFont = 1566;

  explicit CRDrawPrefText(CVogDoc& doc);
  BOOL OnInitDialog() override;
  // An unreadable height, or no font chosen, keeps its setting.
  void OnOK() override;

 private:
  CVogDoc& m_doc;
  CFontComboBox* m_pFont;
};

// The line page: the line type and thickness that new lines take; its button
// opens the editor of the project's line types.
class CRDrawPrefLine : public CRPropPage {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 921;
  static constexpr int kIdLineType = 1188;
  static constexpr int kIdThickness = 1113;
  static constexpr int kIdEditLineTypes = 1579;

  explicit CRDrawPrefLine(CVogDoc& doc);
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CVogDoc& m_doc;
  CRLineTypePicker m_lineType;
  CRLineThick* m_pThickness;
};

enum : UINT {
  // The main frame's command that opens the sheet.
  ID_DRAW_PREFS = 920,
};

class CRDrawPref : public CRPropertySheet {
  Q_OBJECT

 public:
  // The sheet works on the project it is given, whichever project is active.
  CRDrawPref(CVogDoc& doc, const CString& sCaption, QWidget* pParent = nullptr);
  ~CRDrawPref() override;

  // Runs the sheet on its project; a start page without bit 0x8000 comes
  // first (-1 keeps the page of the last run).
  int nDoModal(int nStartPage);

  // The pages of the run, in order; for the tests.
  const std::vector<std::unique_ptr<CRPropPage>>& Pages() const { return m_pages; }

 private:
  CVogDoc& m_doc;
  std::vector<std::unique_ptr<CRPropPage>> m_pages;
};

// Command 920 in the table of the program's commands: the sheet, then every
// view of the project drawn anew.
void vAddDrawPrefCommand(CRCommandTable& table);
