// The tables the text dialog inserts: which list each insert command builds,
// from which trusses, and whether it wants the fixed font. The lists
// themselves are built from the trusses' design data, the quotation, the
// separate pieces and the cassettes (the text-table interfaces of
// dialogs/dialog_services.h, each served by the subsystem that holds its
// data); a command whose builder is missing inserts nothing.
#pragma once

#include "dialogs/dialog_services.h"
#include "model/command_ids.h"
#include "platform/tstring.h"

// The table of an insert command for the project; false when the command
// names no table or its builder is missing.
bool bBuildTextTable(CVogDoc& doc, int nCommand, CString& sText, bool& bFixedFont);

// The text dialog's tables, built as above.
class CRTextTables final : public CRTextTableServices {
 public:
  bool bBuildTable(CVogDoc& doc, int nCommand, CString& sText, bool& bFixedFont) override {
    return bBuildTextTable(doc, nCommand, sText, bFixedFont);
  }
};

// The insert commands of the table menu, in menu order.
inline constexpr int kTableCommands[] = {ID_TABLE_JOISTS_LENGTH,
                                         ID_TABLE_JOISTS,
                                         ID_TABLE_PROFILED_JOISTS_LENGTH,
                                         ID_TABLE_PROFILED_JOISTS,
                                         ID_TABLE_METAL_WORK,
                                         ID_TABLE_METAL_WORK_SHORT,
                                         ID_TABLE_MEMBER_STOCK,
                                         ID_TABLE_MEMBER_STOCK_LENGTHS,
                                         ID_TABLE_TRUSS_SCHEDULE,
                                         ID_TABLE_TRUSS_SCHEDULE_SIZES,
                                         ID_TABLE_PLATES,
                                         ID_TABLE_QUOTATION_ROOFS,
                                         ID_TABLE_CASSETTES,
                                         ID_TABLE_PIECES,
                                         ID_TABLE_SCABS};
