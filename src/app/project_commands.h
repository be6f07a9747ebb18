// The main frame's commands of the project services that came with opening
// archives and signing: the open-archive dialog, signing the project as
// designer (signature slot 0) or reviewer (slot 1), removing the review, and
// the signatures dialog of the project.
#pragma once

#include "model/command_ids.h"
#include "platform/types.h"

enum : UINT {
  ID_SIGN_DESIGNER = 989,
  ID_SIGN_REVIEWER = 941,
  ID_REMOVE_REVIEW = 942,
  ID_SIGNATURES = 986,
  // Saves the project and packs it into an archive.
  ID_ARCHIVE_PROJECT = 3112,
  // Saves the project under a new name and folder, with its other files.
  ID_SAVE_AS_NEW_PROJECT = 33304,
  // Deletes the design program's scratch folders of projects.
  ID_DELETE_TMP_FOLDERS = 32876,
  // Takes project files of the design program into the open project.
  ID_IMPORT_KBP_FILES = 33377,
  // Hands chosen DXF drawings to the DXF converter.
  ID_CONVERT_DXF = 33091,
  // Imports files of other formats through their converters.
  ID_IMPORT_FORMATS = 32894,
};
