// The main frame's commands of the project services that came with opening
// archives and signing: the open-archive dialog, signing the project as
// designer (signature slot 0) or reviewer (slot 1), removing the review, and
// the signatures dialog of the project.
#pragma once

#include "platform/types.h"

enum : UINT {
  ID_OPEN_ARCHIVE = 32944,
  ID_SIGN_DESIGNER = 989,
  ID_SIGN_REVIEWER = 941,
  ID_REMOVE_REVIEW = 942,
  ID_SIGNATURES = 986,
  // Saves the project and packs it into an archive.
  ID_ARCHIVE_PROJECT = 3112,
};
