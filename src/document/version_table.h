// The save-as-version table: the file version a project is written in for each
// older program release, by the release's key (0: the current release).
//
// The file versions of the project file and what each brought to the records
// of the document (every model class gates its own fields the same way). The
// reader takes 116 .. 466; writers use the saveable versions of the table below.
//
//   v     where     what (why, where not obvious)
//   116   file      the oldest version read
//   118   settings  bracing records and dimension parameters
//   119   objects   roof planes ahead of the trusses (before: trusses first)
//   120   file      print offset (as two 16-bit values)
//   120   objects   texts; 120..238 plain lines in a list of their own ("old lines")
//   125   file      design code moved into the settings section (a template of 125 holds it after the wall type)
//   126   settings  design code after the dimension parameters (until 183)
//   130   objects   space lines;  142: help circles;  144: separate pieces
//   137   settings  display factor (older files: 1000)
//   138   settings  quotation truss and roof records
//   140   file      written with the layout of 139: read as 139
//   147   objects   print settings 0;  148: page details;  149: basic trusses
//   147   template  project texts
//   152   settings  unit settings
//   154   objects   bookmarks;  161..238: circles in an array of their own ("old circles")
//   156   settings  wind-load calculator settings of UK projects
//   158   settings  layer table
//   161   objects   first production order list;  162: production-list settings, print settings 1 and 2
//   172   objects   group marks;  177: second production order list
//   183   settings  design code as the first record
//   186   objects   truss link tables;  194: infill sections;  196: braces
//   199   settings  bracing settings
//   206   objects   only this version stores the openings after the braces
//   207   objects   openings
//   222   file      first preview picture
//   239   objects   old lines and circles became drawing objects (their lists in the older place until 329)
//   245   objects   truss printout configuration
//   253   file      print offset as two 32-bit values
//   254   settings  pricing defaults
//   263   settings  whole-document page detail
//   264   settings  layout grid (older files: both spacings from common real 9)
//   266   objects   template name
//   277   objects   next truss number
//   292   settings  DN projects before it get "ZB%" as truss-mark format text (2, 2)
//   302   objects   302..314: project notes (from 315 in the settings section)
//   306   objects   module lines in the drawing-object lists;  322: hoist load lines in them
//   306   settings  module-line settings
//   314   objects   the second pair of grid-printout order lists
//   322   settings  hoist-line settings;  324: current layer of the first window;  328: roof-section settings
//   323   file      second preview picture
//   329   objects   drawing-object lists at the front of the section
//   337   objects   signatures;  363: background objects;  386: cassettes
//   380   settings  on/off table of the common settings
//   383   settings  roving-line settings;  388, 394: texture colours
//   398   settings  drawing-page text table and its mode
//   400   objects   400..449: printing types here while common on/off 16 is off (from 450 in the settings)
//   418   settings  steel-beam-plate settings (older UK projects: the plate is on)
//   420   file      viewer-package flag
//   421   objects   layer switch;  424: background dimension lines
//   430   settings  batten records (older files: their defaults by index)
//   431   file      project texts moved ahead of the settings section
//   447   objects   447..450: load areas after the printing types (449: both arrays)
//   451   objects   load areas at the front (452 and older: among the drawing objects)
//   452   objects   print settings 3 and 4
//   455   settings  settings of new 3-D drawing objects;  460: rim-joist;  461: new polygons
//   464   file      stored points scrambled
//   466   objects   lock-printing flag; the current version
#pragma once

#include "model/version_gates.h"
#include "platform/collections.h"
#include "platform/tstring.h"
#include "platform/types.h"

// The current file version, and the oldest one the reader takes.
inline constexpr int kCurrentFileVersion = 466;
inline constexpr int kOldestFileVersion = 116;
// The program's version text in the header of every file written.
inline constexpr const char* kProgramVersionText = "2011.2.1";

struct CRVersionTable {
  char m_szName[30];  // the release's name; empty for the current release
  WORD m_nFileVersion;
  int m_nKey;
};

// The thirteen rows, newest first.
const CRVersionTable* pGetVersionTable();
inline constexpr int kVersionTableRows = 13;

// The file version of the key; 466 for a key of no row.
int nGetFileVersion(int nKey);
// The release name of the key among rows 1 to 12; empty for key 0 and unknown keys.
CString sGetVersionName(int nKey);
// The 1-based row of the key; 1 for a key of no row.
int nGetVersionIndex(int nKey);
// The key of row number-1 for a number 1..13; 0 otherwise.
int nGetVersionKeyAt(int nNumber);
// The key of the first row whose name equals the text ignoring case; 0 when none.
int nGetVersionKeyByName(const CString& sName);
// Appends the names of rows 1..12: bare, or formatted into text 64802.
void vGetVersionNames(CStringArray& names, bool bPlain);
// Appends the keys of all thirteen rows.
void vFillVersionKeys(CDWordArray& keys);
// The key new documents save with: [text 62670] "SaveInVersion" of the program INI, default 0.
int nGetDefaultSaveKey();
