// The tables the text dialog inserts: which list each insert command builds,
// from which trusses, and whether it wants the fixed font. The lists
// themselves are built from the trusses' design data, the quotation, the
// separate pieces and the cassettes; each builder is installed by the library
// that holds its data, and a command whose builder is missing inserts nothing.
#pragma once

#include "platform/collections.h"
#include "platform/tstring.h"

class CVogDoc;

struct CRListTextBuilders {
  // 614 (without stock) and 615: the trusses of main type 5 with their stock lengths.
  CString (*pfnMemberStockList)(CVogDoc& doc, const CObArray& trusses, bool bWithoutStock) = nullptr;
  // 616 and 980 (with sizes): one line per mark with its pieces.
  CString (*pfnTrussCountList)(CVogDoc& doc, const CObArray& trusses, bool bWithSizes) = nullptr;
  // 3028 to 3031: the joists (plain or profiled, with or without length).
  CString (*pfnJoistList)(const CObArray& trusses, bool bProfiled, bool bWithLength, bool bForFrame) = nullptr;
  // 33117 and 33300 (flag 1): the metal work of the truss variants.
  CString (*pfnMetalWorkList)(CVogDoc& doc, const CStringArray& variants, int nFlag) = nullptr;
  // 33115: the connector plates of the marks.
  CString (*pfnPlateList)(const CStringArray& marks, bool bFixedFont) = nullptr;
  // 33116: the quotation's roof quantities.
  CString (*pfnQuoRoofList)(bool bFixedFont) = nullptr;
  // 33384: every cassette of the project.
  CString (*pfnAllCassettesList)(CVogDoc& doc, bool bForFrame) = nullptr;
  // 32941: the separate pieces.
  CString (*pfnPieceList)() = nullptr;
  // 33252: the trusses that carry scabs, for the active child window.
  CString (*pfnScabList)(CVogDoc& doc, const CObArray& trusses) = nullptr;

  static CRListTextBuilders& Get();
};

// The table of an insert command for the current document (the text dialog's
// table hook); false when the command names no table or its builder is missing.
bool bBuildTextTable(int nCommand, CString& sText, bool& bFixedFont);

// The insert commands of the table menu, in menu order.
inline constexpr int kTableCommands[] = {3028, 3029, 3030,  3031,  33117, 33300, 614,  615,
                                         616,  980,  33115, 33116, 33384, 32941, 33252};
