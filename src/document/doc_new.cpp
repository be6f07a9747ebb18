// A new project: the dialog's answer turned into a project file, read from its
// template, named and locked.

#include "document/doc_new.h"

#include <filesystem>

#include "document/common.h"
#include "document/doc_services.h"
#include "document/doc_shell.h"
#include "document/numbered_settings.h"
#include "document/project_folders.h"
#include "document/version_table.h"
#include "document/vogdoc.h"
#include "model/common_settings.h"
#include "platform/exceptions.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "util/pathutil.h"

// ---------------------------------------------------------------- names

namespace {

// The cast matters where char is signed: byte 0xC4 would be -60 there and count as a control
// character. The backslash is not listed, because both name checks deal with it themselves.
bool bBadNameCharacter(char ch) {
  return static_cast<unsigned char>(ch) < 32 || ch == '"' || ch == '*' || ch == '/' || ch == ':' || ch == '<' ||
         ch == '>' || ch == '?' || ch == '|';
}

// A part made of nothing but points ("." and ".." among them) names no folder of its own.
bool bOnlyPoints(const CString& part) {
  // The loop below would pass an empty part as "only points"; this test keeps the empty part in
  // "a\\b" from being refused.
  if (part.IsEmpty()) return false;
  for (int i = 0; i < part.GetLength(); ++i)
    if (part.GetAt(i) != '.') return false;
  return true;
}

ENameFault eCheckCharacters(const CString& s) {
  for (int i = 0; i < s.GetLength(); ++i)
    if (bBadNameCharacter(s.GetAt(i))) return ENameFault::badCharacter;
  return ENameFault::ok;
}

}  // namespace

// The checks run on a trimmed copy and the caller's string keeps its blanks, so a caller has to
// trim the name itself before using it.
ENameFault eCheckProjectName(const CString& sName) {
  CString name = sName;
  name.Trim();
  if (name.IsEmpty()) return ENameFault::empty;
  if (name.GetLength() > kMaxProjectNameLength) return ENameFault::tooLong;
  // This comes before the character check, which also knows '/': "a/b" is reported as separator,
  // not as badCharacter.
  if (name.Find('\\') >= 0 || name.Find('/') >= 0) return ENameFault::separator;
  if (const ENameFault e = eCheckCharacters(name); e != ENameFault::ok) return e;
  if (bOnlyPoints(name)) return ENameFault::dotPart;
  return ENameFault::ok;
}

ENameFault eCheckFolderName(const CString& sFolder) {
  CString folder = sFolder;
  folder.Trim();
  if (folder.IsEmpty()) return ENameFault::empty;
  if (folder.GetLength() > kMaxProjectNameLength) return ENameFault::tooLong;
  // A root ("\x", "/x") or a drive ("c:x") would put the project anywhere on the disk.
  const char first = folder.GetAt(0);
  if (first == '\\' || first == '/') return ENameFault::absolute;
  // This has to precede the character check, which would call the colon a bad character: "c:x"
  // gives absolute, "ab:c" gives badCharacter.
  if (folder.GetLength() >= 2 && folder.GetAt(1) == ':') return ENameFault::absolute;
  if (const ENameFault e = eCheckCharacters(folder); e != ENameFault::ok) return e;
  bool bAnyPart = false;
  int nStart = 0;
  // Walks the parts between backslashes. For "a\b" the first round takes "a" and sets nStart to 2,
  // the second finds no further backslash, takes "b" up to the end and sets nStart to 4, past the
  // length of 3, which ends the loop.
  while (nStart <= folder.GetLength()) {
    int nEnd = folder.Find('\\', nStart);
    if (nEnd < 0) nEnd = folder.GetLength();
    CString part = folder.Mid(nStart, nEnd - nStart);
    part.Trim();
    if (bOnlyPoints(part)) return ENameFault::dotPart;
    bAnyPart = bAnyPart || !part.IsEmpty();
    nStart = nEnd + 1;
  }
  return bAnyPart ? ENameFault::ok : ENameFault::empty;
}

// Scans back from the end and stops at the first character that is not a digit. The result stays
// text, so "A12-07" gives "07" with its zero, and "House 12b" gives an empty string.
CString sGetJobNumber(const CString& sName) {
  int nStart = sName.GetLength();
  while (nStart > 0 && sName.GetAt(nStart - 1) >= '0' && sName.GetAt(nStart - 1) <= '9') --nStart;
  return sName.Mid(nStart);
}

// The first replacement leaves "<job#>" alone, since '#' stands where "<job>" has its '>'. With
// the name "Hall 12", "<job>: <job#>" becomes "Hall 12: 12".
CString sReplaceJobTags(const CString& sText, const CString& sName) {
  CString text = sText;
  text.Replace("<job>", sName.c_str());
  text.Replace("<job#>", sGetJobNumber(sName).c_str());
  return text;
}

// The result includes the point, so callers append it directly. A filter text shorter than four
// characters falls back to the fixed extension.
CString sGetProjectExtension() {
  CString filter;
  filter.LoadString(kIdsProjectFilter);
  return filter.GetLength() >= 4 ? filter.Right(4) : CString(".vgp");
}

// Compares text only: "C:\Jobs\" equals "c:\jobs", but a relative path is not resolved and slashes
// inside the path are not unified.
bool bSameFolderPath(const CString& a, const CString& b) {
  CString x = a;
  CString y = b;
  x.TrimRight("\\/");
  y.TrimRight("\\/");
  return x.CompareNoCase(y.c_str()) == 0;
}

CString sGetTemplateFolder() {
  CString sFolder;
  vGetSettingString(SETTING_FOLDERS, 4, sFolder);
  if (!sFolder.IsEmpty() && bDirExists(sFolder)) return sFolder;
  const CString sShipped = sGetShippedDataFolder("templates");
  // Without shipped templates the setting is returned as it is, even when it is empty or its
  // folder does not exist.
  return sShipped.IsEmpty() ? sFolder : sStoredPath(sShipped);
}

CString sGetProposedTemplate(const CString& sFolder) {
  CString sLast;
  vGetSettingString(SETTING_FOLDERS, 5, sLast);
  // The search starts at position 1, so a bare file name or one with just a leading backslash does
  // not count as having a folder.
  if (sLast.Find('\\', 1) > 0 && bSameFolderPath(sGetPathDir(sLast), sFolder)) return sGetFileName(sLast);
  CString sShipped = sFolder;
  if (!sShipped.IsEmpty() && sShipped.Right(1) != "\\" && sShipped.Right(1) != "/") sShipped += "\\";
  sShipped += kShippedTemplateName;
  std::error_code ec;
  // The overload with an error code answers false for a path that cannot be examined, where the
  // other one would throw.
  return std::filesystem::is_regular_file(sNativePath(sShipped).str(), ec) ? CString(kShippedTemplateName) : CString();
}

// ---------------------------------------------------------------- the steps

bool CDocNew::OnNewDocument() {
  // Set first, so that leaving without a dialog service or after a cancelled dialog reads as
  // cancelled and not as a failure.
  m_LoadResult = CRLoadResult::Cancelled();
  auto* pDialogs = pDocService<CRDocDialogServices>();
  if (!pDialogs) return false;
  CRNewProjectChoice choice;
  vGetSettingString(SETTING_FOLDERS, 2, choice.sProjectFolder);
  if (!pDialogs->bNewProjectDialog(choice)) return false;
  // The dialog checked the names already; a name that could put the file
  // outside its folder is refused here as well.
  CString sFolder = choice.sProjectFolder;
  sFolder.TrimRight("\\/");
  if (eCheckProjectName(choice.sProjectName) != ENameFault::ok || sFolder.IsEmpty()) {
    m_LoadResult = CRLoadResult::Damaged("the new project's name or folder cannot be used");
    return false;
  }
  CString sName = choice.sProjectName;
  sName.Trim();
  const CString path = sNativePath(sFolder + "\\" + sName + sGetProjectExtension());

  if (choice.bMakeDefaultFolder) {
    // When the chosen base folder is the one in the setup file, the program's own entry is deleted
    // rather than written with the same value.
    const CString sSetupProject = sGetIniString("Directories", "Project", "", sGetSetupIniName());
    if (bSameFolderPath(choice.sBaseFolder, sSetupProject))
      vDeleteIniKey(sGetProgramIni(), "Directories", "Project");
    else
      vSetSettingString(SETTING_FOLDERS, 2, choice.sBaseFolder);
  }

  // The old contents are gone from here on, so every refusal that depends on the dialog's answer
  // comes before this line.
  Doc().DeleteContents();
  Doc().SetModifiedFlag(false);
  // Replaces the Cancelled from the start; otherwise a finished project could still be reported as
  // cancelled.
  m_LoadResult = CRLoadResult::Ok();
  m_pData->m_sTemplateName =
      CString(std::filesystem::path(sNativePath(choice.sTemplatePath).str()).stem().string().c_str());
  // The template is read before the project file is touched: a template that
  // cannot be read leaves an existing file as it was.
  if (!choice.sTemplatePath.IsEmpty()) {
    Doc().vTemplateFile(choice.sTemplatePath, false);
    // A failed read may have filled part of the document, so it is emptied again.
    if (!m_LoadResult.bOk()) {
      Doc().DeleteContents();
      return false;
    }
    // Remembered only after a successful read, so an unreadable template does not become the next
    // proposal of sGetProposedTemplate.
    vSetSettingString(SETTING_FOLDERS, 5, choice.sTemplatePath);
    Doc().m_nVerLoaded = kCurrentFileVersion;
  } else {
    // Emptying the document took what a new one starts with; without a
    // template to bring it, it comes from the defaults again.
    Doc().vSetNewDocumentDefaults();
  }
  try {
    vCreateEmptyFile(path);
  } catch (const CException& e) {
    CString reason;
    e.GetErrorMessage(reason);
    // An exception without a text of its own is reported by the path, so the user at least sees
    // which file failed.
    m_LoadResult = CRLoadResult::Damaged(reason.IsEmpty() ? path : reason);
    Doc().DeleteContents();
    return false;
  }
  Doc().SetPathName(path, true);

  Doc().vSetProjectText(4, sName);
  // Runs after the template is read, because text 6 may come from it with the tags still in place.
  Doc().vSetProjectText(6, sReplaceJobTags(Doc().sGetProjectText(6), sName));
  Doc().vTakeLinkedTexts();
  if (auto* pPrint = pDocService<CRDocPrintRecordServices>()) pPrint->vFixOldPrintRecord(Doc());
  Doc().vSetCommonShort(kCommonShortDesignStatusCurrent, 1);
  if (auto* pBracing = pDocService<CRDocBracingRecordServices>()) pBracing->vValidateBraceSettings(Doc());
  if (auto* pFollowUp = pDocService<CRDocNewProjectServices>()) pFollowUp->vNewProjectFollowUp(Doc());
  // The lock comes last, after every return that reports failure, so an abandoned attempt leaves
  // none behind.
  Doc().vTakeLock(path);
  return true;
}
