/*
 * Cuts and joins backslash paths as plain text, fills placeholders with project data, and finds
 * folders, INI files and file times. Project folder, project name and numbered folder settings
 * come from DocServices(), asked again on each call and not kept here. The archive folders fall
 * back step by step, from the dump folder to the archive folder to the projects folder. Paths
 * become native only just before stat(), so the other functions can hand stored forms to each
 * other.
 */
#include "util/pathutil.h"

#include <sys/stat.h>

#include <algorithm>
#include <string>

#include "platform/findfile.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/string_ids.h"
#include "util/format.h"
#include "util/host.h"
#include "util/stringlist.h"

namespace {

// Wants one character, a colon and a backslash: "C:\" passes, while "C:" and "C:a" do not and
// count as relative in sCombinePath.
bool HasDrive(const CString& path) { return path.GetLength() > 2 && path.Mid(1, 2) == ":\\"; }

CString sProjectDir(CDocument* pDoc) { return DocServices().sGetProjectDir(pDoc); }

CString sProjectName(CDocument* pDoc) { return DocServices().sGetProjectName(pDoc); }

CString sFolderSetting(int nNumber) {
  CString s;
  DocServices().vGetSettingString(0, nNumber, s);
  return s;
}

// A stored INI value read as the platform's private-profile reader with a
// buffer of nBuffer characters gives it.
CString sPathutilIniValue(const char* section, const char* key, const char* def, const CString& file, int nBuffer) {
  // A buffer of nBuffer characters holds nBuffer - 1 and the closing zero, so 256 keeps 255.
  return sGetIniString(section, key, def, file).Left(nBuffer - 1);
}

bool bStatNative(const std::string& native, struct stat& st) { return stat(native.c_str(), &st) == 0; }

}  // namespace

CString sGetExtension(const CString& path) {
  const int pos = path.ReverseFind('.');
  if (pos < 0) return CString();
  CString ext = path.Mid(pos + 1);
  ext.TrimRight('"');
  return ext;
}

CString sStripExtension(const CString& path) {
  const int pos = path.ReverseFind('.');
  return pos < 0 ? path : path.Left(pos);
}

CString sGetPathDir(const CString& path) {
  const int pos = path.ReverseFind('\\');
  return pos < 0 ? CString() : path.Left(pos);
}

CString sGetPathDirSlash(const CString& path) {
  const int pos = path.ReverseFind('\\');
  return pos < 0 ? CString() : path.Left(pos + 1);
}

CString sGetFileName(const CString& path, BOOL bWithoutExtension) {
  const int pos = path.ReverseFind('\\');
  CString name = pos < 0 ? path : path.Mid(pos + 1);
  if (bWithoutExtension) {
    const int point = name.ReverseFind('.');
    if (point >= 0) name = name.Left(point);
  }
  return name;
}

CString sGetLastPathPart(const CString& path) {
  CString s = path;
  if (!s.IsEmpty() && s.GetAt(s.GetLength() - 1) == '\\') s.Truncate(s.GetLength() - 1);
  return s.Mid(s.ReverseFind('\\') + 1);
}

BOOL bEndsWithNoCase(const CString& text, const CString& end) {
  if (text.GetLength() < end.GetLength()) return FALSE;
  return text.Right(end.GetLength()).CompareNoCase(end) == 0 ? TRUE : FALSE;
}

void vSplitPath(const CString& path, CString& folder, CString& name, CString& extension) {
  const int point = path.ReverseFind('.');
  const int slash = path.ReverseFind('\\');
  CString source = path;
  extension.Empty();
  // A point left of the last backslash belongs to a folder: "C:\a.b\c" has its point at 4 and its
  // slash at 6, so the extension stays empty and the name is "c".
  if (point >= 0 && point > slash) {
    extension = path.Mid(point + 1);
    source = path.Left(point);
  }
  if (slash < 0) {
    folder.Empty();
    name = source;
  } else {
    folder = source.Left(slash + 1);
    name = source.Mid(slash + 1);
  }
}

CString sCombinePath(const CString& base, const CString& path) {
  if (HasDrive(path)) return path;
  CString result = base;
  // A missing backslash is added and a doubled one avoided: "C:\a" and "\b" give "C:\a\b". An
  // empty base gets one too, so the result then starts with a backslash.
  if (result.IsEmpty() || result.GetAt(result.GetLength() - 1) != '\\') result += '\\';
  result += (!path.IsEmpty() && path.GetAt(0) == '\\') ? path.Mid(1) : path;
  return result;
}

CString sCompleteProjectPath(int nKind, const CString& fileName) {
  CString folder, name, extension;
  vSplitPath(fileName, folder, name, extension);
  if (name.IsEmpty()) return fileName;
  // A bare name takes the default folder, and for kind 0 a subfolder as well: with setting 2 as
  // "C:\p\", "House.vgp" becomes "C:\p\House\House.vgp". The setting must end in a backslash,
  // since none is added.
  if (folder.IsEmpty()) {
    if (nKind == 0) folder = sFolderSetting(2);
    if (nKind == 1) folder = sFolderSetting(4);
    if (!extension.IsEmpty() && nKind != 1) folder += name + "\\";
  }
  // Without an extension the subfolder is added here instead, even below a given folder, so it is
  // never added twice. For kind 0, "C:\x\House" becomes "C:\x\House\House" plus the last three
  // characters of the filter text.
  if (extension.IsEmpty()) {
    if (nKind == 0) extension = sLoadString(IDS_FILTER_PROJECTS).Right(3);
    if (nKind == 1) extension = sLoadString(IDS_FILTER_TEMPLATES).Right(3);
    if (nKind != 1) folder += name + "\\";
  }
  return folder + name + "." + extension;
}

BOOL bSameFolder(const CString& folder1, const CString& folder2) {
  CString a = folder1;
  CString b = folder2;
  a.TrimRight('\\');
  b.TrimRight('\\');
  return a.CompareNoCase(b) == 0 ? TRUE : FALSE;
}

CString sExpandPathMacros(const CString& text, CDocument* pDoc) {
  CString s = text;
  const CString dir = sProjectDir(pDoc);
  s = sReplaceText(sReplaceText(s, "%p", dir), "%P", dir);
  const CString name = sProjectName(pDoc);
  s = sReplaceText(sReplaceText(s, "%f", name), "%F", name);
  const CString projects = sGetProjectsFolder();
  return sReplaceText(sReplaceText(s, "%j", projects), "%J", projects);
}

BOOL bIsPlainName(const CString& name) {
  if (name.IsEmpty() || name == "." || name == "..") return FALSE;
  for (const char c : name.str()) {
    // The cast matters where char is signed: bytes from 0x80 up would be negative, fall under 0x20
    // and get names with non-ASCII letters refused.
    if (c == '\\' || c == '/' || c == ':' || static_cast<unsigned char>(c) < 0x20) return FALSE;
  }
  return TRUE;
}

CString sGetProjectsFolder() { return sFolderSetting(2); }

CString sGetDirectorySetting(const CString& key) {
  const CRAppIniNames names = GetAppIniNames();
  CString value = sGetIniString("Directories", key, "", names.m_sSetupIni);
  // An empty value in the setup INI counts as not set, so the program INI gets its turn.
  if (value.IsEmpty()) value = sGetIniString("Directories", key, "", names.m_sIniPath);
  return value;
}

CString sGetArchiveDir() {
  return sGetIniString("Directories", "Archive", sGetProjectsFolder(), GetAppIniNames().m_sIniPath);
}

CString sGetArchiveDumpDir() {
  return sGetIniString("Directories", "ArchiveDump", sGetArchiveDir(), GetAppIniNames().m_sIniPath);
}

void vSetArchiveDumpDir(const CString& folder) {
  bWriteIniString("Directories", "ArchiveDump", folder, GetAppIniNames().m_sIniPath);
}

CString sGetViewerOutputPath(CDocument* pDoc) { return sGetViewerOutputPath(pDoc, GetAppIniNames().m_sIniPath); }

CString sGetViewerOutputPath(CDocument* pDoc, const CString& ini) {
  CString path = sPathutilIniValue("Viewer", "OutputPath", "%p", ini, 256);
  // The GetAt below needs at least one character, so an empty value is replaced first.
  if (path.IsEmpty()) path = "%p";
  if (path.GetAt(path.GetLength() - 1) != '\\') path += '\\';
  CString file = sPathutilIniValue("Viewer", "OutputFile", "%f", ini, 256);
  if (file.IsEmpty()) file = "%f";
  path += file;
  const CString name = sProjectName(pDoc);
  path = sReplaceText(path, "%f", name);
  path = sReplaceText(path, "%p", sProjectDir(pDoc));
  path.Remove('*');
  // Must come after "%f" and "%p", whose percent sign it would otherwise consume; a single "%"
  // left over stands for the project name too. With folder "C:\p" and name "House" the defaults
  // give "C:\p\House.vgv".
  path = sReplaceText(path, "%", name);
  if (!bEndsWithNoCase(path, ".vgv")) path += ".vgv";
  return path;
}

CString sGetConvIniPath() { return sFolderSetting(7) + "vog_conv.ini"; }

CString sGetWindowsFolder() {
  CString folder = sStoredPath(sGetIniFolder());
  folder.TrimRight('\\');
  return folder;
}

LONGLONG ftGetLastWriteTime(const CString& path, int& nStatus) {
  // Stays -1 on both early returns; 0 is set only once stat() has succeeded.
  nStatus = -1;
  CGFindFile find(path);
  find.vSetFilesOnly(false);
  CString name;
  if (!find.bFindNext(name)) return 0;
  // The name found is put behind the folder part of path; without a separator nLast is -1 and that
  // part is empty.
  const int nLast = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
  struct stat st;
  if (!bStatNative(sNativePath(path.Left(nLast + 1) + name).str(), st)) return 0;
  nStatus = 0;
  return static_cast<LONGLONG>(st.st_mtim.tv_sec);
}

int nCompareFileTimes(const CString& path1, const CString& path2) {
  int nStatus1 = 0;
  int nStatus2 = 0;
  const LONGLONG t1 = ftGetLastWriteTime(path1, nStatus1);
  const LONGLONG t2 = ftGetLastWriteTime(path2, nStatus2);
  // A missing file gives -1 as well, so callers cannot tell it from an older first file. A
  // difference of 2 seconds gives 0, of 3 gives 1.
  if (nStatus1 != 0 || nStatus2 != 0) return -1;
  const LONGLONG diff = t1 - t2;
  if (diff < -2) return -1;
  if (diff > 2) return 1;
  return 0;
}

BOOL bDirExists(const CString& path) {
  struct stat st;
  return bStatNative(sResolveNoCase(path).str(), st) && S_ISDIR(st.st_mode) ? TRUE : FALSE;
}

CString sResolveIniPath(const CString& name, BOOL bResolve) {
  if (!bResolve || name.Find(":\\") >= 0) return name;
  if (!name.IsEmpty() && (name.GetAt(0) == '\\' || name.GetAt(0) == '/')) return name;
  return sGetWindowsFolder() + "\\" + name;
}
