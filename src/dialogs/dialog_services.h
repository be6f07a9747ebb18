// What the dialogs ask of other subsystems, one interface per providing
// subsystem, installed by the composition root. Without one the dialog does
// without it, as each entry says.
#pragma once

#include "platform/collections.h"
#include "platform/service.h"
#include "platform/tstring.h"

class CObArray;
class CVogDoc;

// The line-type editor (the preference dialogs' CREditLineTypesDlg). Without
// it the editor buttons are disabled and opening it raises CNotSupportedException.
class CRLineTypeEditorServices {
 public:
  static constexpr const char* kServiceName = "line-type lists <- line-type editor";
  virtual ~CRLineTypeEditorServices() = default;
  // Runs on the project's table with the selected index, gives the chosen
  // one back; true on OK.
  virtual bool bEditLineTypes(CVogDoc& doc, int nSelected, int& nChosen) = 0;
};

// The tables the text dialog appends. Without them its table button is disabled.
class CRTextTableServices {
 public:
  static constexpr const char* kServiceName = "text dialog <- text tables";
  virtual ~CRTextTableServices() = default;
  // The text of the list a command names and whether it needs a fixed font;
  // false when the command names no list.
  virtual bool bBuildTable(CVogDoc& doc, int nCommand, CString& sText, bool& bFixedFont) = 0;
};

// The lists built from the trusses' design data. Without them those tables insert nothing.
class CRTextTableListServices {
 public:
  static constexpr const char* kServiceName = "text tables <- truss lists";
  virtual ~CRTextTableListServices() = default;
  // 614 (without stock) and 615: the trusses of main type 5 with their stock lengths.
  virtual CString sMemberStockList(CVogDoc& doc, const CObArray& trusses, bool bWithoutStock) = 0;
  // 616 and 980 (with sizes): one line per mark with its pieces.
  virtual CString sTrussCountList(CVogDoc& doc, const CObArray& trusses, bool bWithSizes) = 0;
  // 3028 to 3031: the joists (plain or profiled, with or without length).
  virtual CString sJoistList(CVogDoc& doc, const CObArray& trusses, bool bProfiled, bool bWithLength,
                             bool bForFrame) = 0;
  // 33117 and 33300 (flag 1): the metal work of the truss variants.
  virtual CString sMetalWorkList(CVogDoc& doc, const CStringArray& variants, int nFlag) = 0;
  // 33115: the connector plates of the marks.
  virtual CString sPlateList(CVogDoc& doc, const CStringArray& marks, bool bFixedFont) = 0;
  // 33252: the trusses that carry scabs, for the active child window.
  virtual CString sScabList(CVogDoc& doc, const CObArray& trusses) = 0;
};

// 33116: the quotation's roof quantities.
class CRTextTableQuotationServices {
 public:
  static constexpr const char* kServiceName = "text tables <- quotation";
  virtual ~CRTextTableQuotationServices() = default;
  virtual CString sQuoRoofList(CVogDoc& doc, bool bFixedFont) = 0;
};

// 33384: every cassette of the project.
class CRTextTableCassetteServices {
 public:
  static constexpr const char* kServiceName = "text tables <- cassettes";
  virtual ~CRTextTableCassetteServices() = default;
  virtual CString sAllCassettesList(CVogDoc& doc, bool bForFrame) = 0;
};

// 32941: the separate pieces.
class CRTextTablePieceServices {
 public:
  static constexpr const char* kServiceName = "text tables <- separate pieces";
  virtual ~CRTextTablePieceServices() = default;
  virtual CString sPieceList(CVogDoc& doc) = 0;
};

// The bracing's references to line types. Without it no brace refers to a line type.
class CRLineTypeBraceServices {
 public:
  static constexpr const char* kServiceName = "line-type editor <- bracing";
  virtual ~CRLineTypeBraceServices() = default;
  // Whether a brace, or one of the 17 brace types, uses line type n.
  virtual bool bUses(CVogDoc& doc, int nLineType) = 0;
  // Every brace and brace-type index above the removed one is lowered by one.
  virtual void vRenumber(CVogDoc& doc, int nRemoved) = 0;
};
