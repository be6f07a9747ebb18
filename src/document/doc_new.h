// A new project: what the new-project dialog answers and the checks of the
// names it takes. The steps themselves are CVogDoc::OnNewDocument; the dialog
// is reached through CRDocDialogServices (document/doc_shell.h).
#pragma once

#include "document/doc_state.h"

#include "platform/tstring.h"
#include "platform/types.h"

class CVogDoc;

// What the new-project dialog answers after OK.
struct CRNewProjectChoice {
  CString sProjectName;
  // The new project's folder, which the dialog created.
  CString sProjectFolder;
  // The folder that holds project folders, and whether the user made it the default.
  CString sBaseFolder;
  bool bMakeDefaultFolder = false;
  // The template the project starts from; empty for none.
  CString sTemplatePath;
};

// Why a name typed for a new project cannot be used; ok when it can.
enum class ENameFault {
  ok,
  empty,         // nothing but blanks
  tooLong,       // more than kMaxProjectNameLength characters
  badCharacter,  // a character no file name may hold (" * / : < > ? |, control characters)
  absolute,      // starts at a root or names a drive: it would leave the base folder
  dotPart,       // a part that is "." or "..": it would climb out of the base folder
  separator,     // a project name with a folder separator in it
};
inline constexpr int kMaxProjectNameLength = 260;

// The project name becomes a file name: one plain name.
ENameFault eCheckProjectName(const CString& sName);
// The folder name lies inside the base folder: one or more plain parts joined
// by backslashes ("a\b"), never climbing out of it.
ENameFault eCheckFolderName(const CString& sFolder);

// The digits that end the name ("Job 2041" gives "2041"); empty without any.
CString sGetJobNumber(const CString& sName);
// Every "<job>" becomes the name, then every "<job#>" its job number.
CString sReplaceJobTags(const CString& sText, const CString& sName);
// The project file's extension: the last four characters of text 62420 (".vgp").
CString sGetProjectExtension();
// Two folders are the same without regard to case and trailing backslashes.
bool bSameFolderPath(const CString& a, const CString& b);

// The template that comes with the program, in its shipped templates folder.
inline constexpr const char* kShippedTemplateName = "standard.vgt";
// The folder a new project's template is chosen in (stored form, ending in a
// backslash): numbered setting (0, 4); when that folder does not exist on this
// workstation (a first start), the templates shipped with the program.
CString sGetTemplateFolder();
// The template proposed in that folder (a file name, no folder): the last one
// used, setting (0, 5), when it lies there; else the shipped template when the
// folder holds it; else empty.
CString sGetProposedTemplate(const CString& sFolder);

// A part of the project document (document/vogdoc.h): a new project from the new-project dialog. The bodies are in
// document/doc_new.cpp.
class CDocNew : public virtual CDocState {
 public:
  // ---- New project and exports (document/doc_new.*, document/doc_export.*).
  // The new-project dialog, then the project file in the chosen folder, read
  // from its template, named and locked. False when the dialog was cancelled
  // or the project could not be made (GetLoadResult says why).
  bool OnNewDocument();

 protected:
  CDocNew() = default;
  ~CDocNew() = default;
};
