// Ids of the string catalogue (data/ZuzUdezuv_SA.lang) by meaning: messages,
// labels, file filters and the INI names that come from the catalogue. The
// numbers are the catalogue's.
#pragma once

#include "platform/types.h"

// The command engine, roof, walls and annotation.
enum : UINT {
  // Prompts and status texts of the command engine.
  IDS_PROMPT_SELECT = 62232,        // the selection command's prompt
  IDS_SELECT_QUERY_TIP = 64353,     // tip of the selection command's function button
  IDS_INSERT_POINT_FORMAT = 62882,  // status-bar pane 2: the insertion point
  IDS_VARIABLE_TEXT_FIRST = 64254,  // the variable texts of the insert menu, numbered from here

  // DXF layer names of the wall parts and of dimension texts.
  IDS_DXF_WALL_OUTLINE = 62593,
  IDS_DXF_WALL_LAYERS = 62594,
  IDS_DXF_WALL_AXIS = 62595,
  IDS_DXF_DIMENSION_TEXTS = 65144,

  // A wall type's profile text, and the stored-text file's section and key names.
  IDS_WALL_PROFILE_FORMAT = 62278,
  IDS_TEXT_STORE_INDEX_KEY = 64157,      // "Text%d": the index keys
  IDS_TEXT_STORE_INDEX_SECTION = 64160,  // "Index"
  IDS_TEXT_STORE_TEXT_KEY = 64161,       // "Text"
};

enum : UINT {
  // INI sections and numbered keys.
  IDS_INI_REOPEN_SECTION = 63119,    // "Reopen": the projects open at exit
  IDS_INI_REOPEN_KEY = 63120,        // "File%d"
  IDS_INI_AUTOSAVE_SECTION = 63121,  // "Autosave": the temporary saves
  IDS_INI_AUTOSAVE_KEY = 63122,      // "File%d"

  // The save-in version of new saves: its INI section, and the start's question.
  IDS_INI_SAVE_VERSION_SECTION = 62670,  // "SaveVersion"
  IDS_ASK_KEEP_SAVE_VERSION = 65127,     // keep saving projects for an older version?

  // File names and filters.
  IDS_FILTER_PROJECTS = 62420,   // "Project files|*.vgp"
  IDS_FILTER_TEMPLATES = 62425,  // "Template files|*.vgt"
  IDS_BACKUP_EXTENSION = 62430,  // "bak"

  // Messages and questions.
  IDS_ASK_REPLACE_FILE = 62508,    // "The file %s already exists. Do you want to replace it?"
  IDS_SAVING_SAFETY_COPY = 62436,  // status bar while the temporary save is written
  IDS_ZIP_FOLDER_FAILED = 64614,   // "The project folder could not be packed into a zip archive."

  // Labels and names.
  IDS_LABEL_OVERHANG = 59020,  // "Overhang:"
  IDS_LABEL_ADDITION = 59021,  // "Addition:"
  IDS_UNTREATED = 64292,       // the timber-treatment name of untreated timber
  IDS_FIRM_CODE = 65140,       // the firm's two-letter code
};

enum : UINT {
  // The first line of the stored files: kind, file version and the program that wrote it.
  IDS_PROJECT_HEADER = 62433,   // "Tegvald project, file version %d, written by %s"
  IDS_TEMPLATE_HEADER = 62435,  // "Tegvald template, file version %d, written by %s"
  IDS_PACKAGE_HEADER = 62030,   // "Tegvald viewer package, file version %d, written by %s"
  IDS_VERSION_NAME = 64802,     // "Project of version %s"
  IDS_NUMBER_RANGE = 59001,     // "Enter a whole number from %d to %d."

  // Program INI names shared by the settings and the common settings' upgrade.
  IDS_INI_VIEW_SECTION = 62503,         // "View"
  IDS_INI_SHOW_TRUSS_INFO_KEY = 64237,  // "ShowTrussInfo"
  IDS_AUTO_SCALE_DEFAULT = 64701,       // "10,20,50,100,200": the scales offered at first
  IDS_YES = 62213,                      // "Yes"
  IDS_NO = 62212,                       // "No"

  // The warnings a user may switch off, which the common settings switch on again.
  IDS_WARN_PLACEMENT_SWITCHED_OFF = 62116,
  IDS_WARN_CHAMFER_TRUSS = 62115,
  IDS_WARN_CHAMFER_AFTER_DESIGN = 62112,
  IDS_WARN_LOAD_TRANSFER_CYCLE = 62020,
};
