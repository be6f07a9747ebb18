// Ids of the string catalogue (data/ZuzUdezuv_SA.lang) that the truss marks,
// the truss list and the design files of marks use.
#pragma once

#include "platform/types.h"

enum : UINT {
  IDS_LIST_CASSETTES = 62119,             // the truss list's cassette section
  IDS_LIST_TRUSSES = 64169,               // the truss list's truss section
  IDS_LIST_BRACES = 65462,                // the truss list's brace section
  IDS_LIST_TYPE5_GROUP = 64480,           // the node of every main-type-5 kind
  IDS_MARK_KBP_EXISTS = 64492,            // "%s": the mark's design files exist; delete them?
  IDS_MARK_KBP_CANCEL = 64493,            // the cancel button of that question
  IDS_MARK_RENAME_DESIGNED = 64537,       // "%s" has design files: rename anyway?
  IDS_MARK_RENAME_CONFLICT = 64538,       // "%s": design files of marks no truss carries
  IDS_MATCH_NONE = 64623,                 // no identical trusses found
  IDS_OFFER_DELETE_DESIGN_FILES = 65133,  // the project has no trusses left: delete design files?
  IDS_LIST_NAME_SHOWN = 65233,            // the list already shows that design name
  IDS_LIST_RENAME_INFO = 65234,           // the design files follow the new mark
  IDS_LIST_RENAME_INFO_KEY = 65235,       // the information dialog's entry name
  IDS_DELETE_DESIGN_DATA = 65251,         // delete the design program's data files?
  IDS_FREED_MARK_FILES = 64624,           // marks fell free: delete their design files?
  IDS_MARK_NOT_FILE_NAME = 61993,         // "%s" cannot name a file in the project folder
};
