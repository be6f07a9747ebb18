// Commands of the main frame and the application that only the shell routes:
// the jumps through the time cases by a tenth of their number, and the
// project templates.
#pragma once

#include "platform/types.h"

enum : UINT {
  ID_TIME_CASE_TENTH_BACK = 33371,
  ID_TIME_CASE_TENTH_ON = 33372,
  // Saves the open project's settings as a template file.
  ID_SAVE_AS_TEMPLATE = 32852,
  // Opens a template file as a new project.
  ID_OPEN_TEMPLATE = 32853,
  // Every help line, space line and help circle of the project deleted.
  ID_DELETE_HELP_GEOMETRY = 32998,
};

// Texts of the template commands' file dialogs.
inline constexpr UINT kIdsTemplateExtension = 62425;  // its last three characters: the extension
inline constexpr UINT kIdsTemplateFileFilter = 62426;
inline constexpr UINT kIdsChooseTemplateTitle = 62427;
inline constexpr UINT kIdsSaveTemplateTitle = 62429;
// The message shown when a template could not be written, with the reason after it.
inline constexpr UINT kIdsTemplateNotWritten = 62431;
