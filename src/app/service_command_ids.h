// Command ids of the main frame's project services: the project search,
// archiving and restoring project folders, the login of a user, mailing the
// project. The numbers are those the menu file uses.
#pragma once

#include "platform/types.h"

enum : UINT {
  ID_SEARCH_PROJECT = 3085,
  ID_ARCHIVE_PROJECTS = 33237,
  ID_RESTORE_PROJECTS = 33238,
  ID_USER_LOGIN = 33239,
  ID_MAIL_PROJECT = 994,
};
