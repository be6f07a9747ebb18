// Commands of the main frame and the application that only the shell routes:
// the jumps through the time cases by a tenth of their number, and the
// project templates.
#pragma once

#include "platform/string_ids.h"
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
inline constexpr UINT kIdsTemplateExtension = IDS_FILTER_TEMPLATES;  // its last three characters: the extension
inline constexpr UINT kIdsTemplateFileFilter = IDS_FILTER_TEMPLATE_FILES;
inline constexpr UINT kIdsChooseTemplateTitle = IDS_CHOOSE_TEMPLATE_TITLE;
inline constexpr UINT kIdsSaveTemplateTitle = 62429;
// The message shown when a template could not be written, with the reason after it.
inline constexpr UINT kIdsTemplateNotWritten = 62431;
