/*
 * Turns a project path into the names and files that live around it: the lock file, temporary and
 * export files, notes, PDF output and backups. The free functions work on the paths handed to
 * them, while the CDocFolders methods add settings, the program INI and optional services and then
 * use those functions. A service that is absent is tolerated and leaves its part empty or undone.
 * vTakeLock and vReleaseLock share m_pLockFile, which stays set for as long as the lock is held.
 * Most failures on disk end in a log line, an error text or silence, so that opening, saving and
 * closing can go on.
 */
#include "document/project_folders.h"

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "document/doc_services.h"
#include "document/doc_shell.h"
#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "platform/exceptions.h"
#include "platform/file.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/paper.h"
#include "platform/paths.h"
#include "platform/string_ids.h"
#include "util/log.h"
#include "util/pathutil.h"

namespace fs = std::filesystem;

namespace {

fs::path Native(const CString& path) { return fs::path(sNativePath(path).str()); }

CString sReplaceAll(CString text, const char* what, const CString& with) {
  text.Replace(what, with);
  return text;
}

// Without the service the language is empty, and the notes file is then called "notes_.int".
CString sPrintLanguage(const CVogDoc& doc) {
  auto* pPrint = pDocService<CRDocPrintRecordServices>();
  return pPrint ? pPrint->sGetPrintLanguage(doc) : CString();
}

}  // namespace

CString sGetLockPath(const CString& path) {
  const int n = path.ReverseFind('.');
  return (n < 0 ? CString() : path.Left(n)) + ".__#";
}

// The error_code overload keeps a failure from throwing, so a caller notices a missing folder only
// when it uses the path.
void vCreateFolderPath(const CString& path) {
  std::error_code ec;
  fs::create_directories(Native(path), ec);
}

void vRemoveFolder(const CString& folder) {
  std::error_code ec;
  const fs::path dir = Native(folder);
  // A link to a folder is left alone, because listing it would delete the files of the folder it
  // points to.
  if (!fs::is_directory(dir, ec) || fs::is_symlink(dir, ec)) return;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec)) {
    std::error_code ignored;
    // The link test is needed beside the regular-file test, which follows links: a link to a
    // folder or to nothing would otherwise stay and keep the folder from being removed. Removing a
    // link leaves its target as it was.
    if (entry.is_symlink(ignored) || entry.is_regular_file(ignored)) fs::remove(entry.path(), ignored);
  }
  fs::remove(dir, ec);  // stays while sub-folders remain
}

void vCreateEmptyFile(const CString& path) {
  CFile file(sNativePath(path), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
  file.Close();
}

CString sGetTempFilePath(const CString& name, const CString& extension) {
  return CString((Native(sGetTempFolder()) / (name + "." + extension).str()).string().c_str());
}

CString sGetTempArchiveName() { return sMakeTempFile("vgz-", "tmp"); }

void vDeleteStaleExports(const CString& path) {
  const CString base = sStripExtension(path);
  std::error_code ec;
  for (const char* ext : {".zip", ".vgp"}) fs::remove(Native(base + ext), ec);
}

// Compares line by line, so the kind of line ending does not count: "a\r\n" equals "a\n", and a
// missing line end after the last line goes unnoticed.
bool bSameTextFiles(const CString& pathA, const CString& pathB) {
  std::ifstream a(Native(pathA));
  std::ifstream b(Native(pathB));
  if (!a || !b) return false;
  std::string la;
  std::string lb;
  for (;;) {
    const bool bA = static_cast<bool>(std::getline(a, la));
    const bool bB = static_cast<bool>(std::getline(b, lb));
    // One file has ended while the other still has a line.
    if (bA != bB) return false;
    if (!bA) return true;
    if (!la.empty() && la.back() == '\r') la.pop_back();
    if (!lb.empty() && lb.back() == '\r') lb.pop_back();
    if (la != lb) return false;
  }
}

CString sExpandPdfPath(const CString& sPattern, const CString& sPrefix, const CString& sPrintoutName,
                       const CString& sProjectName, const CString& sProjectFolder, int nPaperCode, bool bHasPaper) {
  // The lone "%" must be replaced last, or it would eat the sign of "%f", "%p" and "%s". With
  // project "Hall" in "C:\Jobs\Hall", "%p\PDF\" becomes "C:\Jobs\Hall\PDF\" and "Plan_%f" becomes
  // "Plan_Hall".
  const auto expand = [&](CString text) {
    text = sReplaceAll(text, "%f", sProjectName);
    text = sReplaceAll(text, "%p", sProjectFolder);
    text = sReplaceAll(text, "*", CString());
    text = sReplaceAll(text, "%s", bHasPaper ? sGetPaperName(nPaperCode) : CString());
    return sReplaceAll(text, "%", sProjectName);
  };
  CString path = sPattern;
  if (path.IsEmpty() || path.Right(1) != "\\") path += "\\";
  path = expand(path);
  if (sPrintoutName.IsEmpty()) return path;
  // The file's name comes from settings and the project: it stays one name
  // inside the chosen folder, whatever separators or ".." it holds.
  CString name = expand(sPrefix + sPrintoutName);
  // Runs after the expansion, since the inserted values can bring separators too: "%p" in a
  // printout name ends as "C__Jobs_Hall".
  for (const char* psz : {"\\", "/", ":"}) name = sReplaceAll(name, psz, "_");
  while (name.Left(1) == ".") name = name.Mid(1);
  // A name made of dots alone has lost them all by now.
  if (name.IsEmpty()) name = "_";
  // A file system takes names of at most 255 bytes: a longer one would leave
  // the printout unwritten. Its middle gives way, cut at characters' starts,
  // so that the end (a series number) still tells the files apart.
  constexpr size_t kMaxPdfNameBytes = 250;
  // The limit of 250 leaves room for the 4 bytes of ".pdf", which makes 254 at most.
  constexpr size_t kKeptPdfNameEnd = 16;
  std::string& sName = name.str();
  if (sName.size() > kMaxPdfNameBytes) {
    // In UTF-8 the second and later bytes of a character have the form 10xxxxxx.
    const auto bFollows = [&](size_t i) { return (static_cast<unsigned char>(sName[i]) & 0xC0) == 0x80; };
    // The tail start moves forward and the head end moves back, so the result never exceeds the
    // limit. A plain name of 300 bytes has its tail at 284 and its head end at 234; bytes 234 to
    // 283 go and 250 remain.
    size_t nTail = sName.size() - kKeptPdfNameEnd;
    while (nTail < sName.size() && bFollows(nTail)) ++nTail;
    size_t nHead = kMaxPdfNameBytes - (sName.size() - nTail);
    while (nHead > 0 && bFollows(nHead)) --nHead;
    sName = sName.substr(0, nHead) + sName.substr(nTail);
  }
  return path + name + ".pdf";
}

EArchiveOnClose eArchiveOnCloseMode() {
  const CString ini = sGetProgramIni();
  const int mode = nGetIniInt("OpenArchive", "AutoArchiveOnClose", 1, ini.c_str());
  if (mode == 0) return EArchiveOnClose::never;
  return mode == 1 ? EArchiveOnClose::always : EArchiveOnClose::ask;
}

// ---------------------------------------------------------------- the document's files

void CDocFolders::vTakeLock(const CString& path) {
  // The lock's text is the user, a line break and the local time; a blank stands in when no user
  // is known, so the first line is never empty.
  CString user;
  if (auto* pProject = pDocService<CRDocProjectServices>()) user = pProject->sGetSignedInUser();
  if (user.IsEmpty()) user = " ";
  char stamp[32] = {};
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
  const CString text = user + "\r\n" + stamp;

  const CString sLock = sNativePath(sGetLockPath(path));
  const fs::path lock(sLock.str());
  // The temporary file must lie in the lock's own folder, because a rename does not work across
  // file systems.
  const CString sFolder = lock.has_parent_path() ? CString(lock.parent_path().string()) : CString(".");
  const CString sTemp = sMakeTempFile(CString("." + lock.filename().string() + "."), "tmp", sFolder);
  auto* pLock = new CFile;
  try {
    if (sTemp.IsEmpty()) throw CFileException(CFileException::OsErrorToCause(errno), errno, sLock);
    {
      // The inner block ends the writing before the rename, so a write error throws while the
      // lock's name is still untouched.
      CFile file(sTemp, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
      file.Write(text.c_str(), static_cast<UINT>(text.GetByteLength()));
      file.Flush();
      file.Close();
    }
    CFile::Replace(sTemp, sLock);
    // The renamed file is opened again and kept open, denying others write access until
    // vReleaseLock.
    CFileException error;
    if (!pLock->Open(sLock, CFile::modeReadWrite | CFile::shareDenyWrite | CFile::typeBinary, &error)) throw error;
  } catch (const CException& e) {
    // Another workstation holds it, the folder is read-only or the disk full:
    // the lock is not taken, and no half-written one is left.
    delete pLock;
    // After a successful rename the temporary name is gone and this removal finds nothing.
    if (!sTemp.IsEmpty()) {
      std::error_code ec;
      fs::remove(fs::path(sTemp.str()), ec);
    }
    CString description;
    e.GetErrorMessage(description);
    vWriteLog(kLogLevelMiddle, "\tProject lock not taken: " + description);
    return;
  }
  // Set only on success, which is what bHoldsLock reports. The old pointer is overwritten, so a
  // lock already held must be released first.
  m_pLockFile = pLock;
}

// The path is not remembered from vTakeLock, so the caller must pass the same one. The file is
// closed before it is deleted, and the cleared pointer makes a second call skip the closing.
void CDocFolders::vReleaseLock(const CString& path) {
  if (m_pLockFile) {
    m_pLockFile->Close();
    delete m_pLockFile;
    m_pLockFile = nullptr;
  }
  std::error_code ec;
  fs::remove(Native(sGetLockPath(path)), ec);
}

namespace {

// "%s": the project folder; asked on closing in the "ask" mode.
constexpr UINT kIdsPackBackOnClose = IDS_ASK_PACK_ON_CLOSE;

}  // namespace

bool CDocFolders::bArchiveOnClose(int bMarkedOnly, const CString& sFolder, const CString&, const CString&) {
  // Checked before the mode, so the user is not asked about an unmarked project.
  if (bMarkedOnly && !m_bArchiveOnClose[0] && !m_bArchiveOnClose[1]) return false;
  switch (eArchiveOnCloseMode()) {
    case EArchiveOnClose::always:
      return true;
    case EArchiveOnClose::ask: {
      CString sText;
      sText.Format(kIdsPackBackOnClose, sFolder);
      return nMessageBoxText(sText, MB_YESNO | MB_ICONQUESTION) == IDYES;
    }
    default:
      return false;
  }
}

CString CDocFolders::sGetNotesFile() const {
  CString folder;
  vGetSettingString(0, 1, folder);
  return sCombinePath(folder, "notes_" + sPrintLanguage(Doc()) + ".int");
}

// Unlike the first notes file there is no underscore before the language: "en" gives
// "notes2en.int".
CString CDocFolders::sGetNotes2File() const {
  CString folder;
  vGetSettingString(0, 1, folder);
  return sCombinePath(folder, "notes2" + sPrintLanguage(Doc()) + ".int");
}

CString CDocFolders::sGetWebLinkFile(bool bSecond) const {
  CString folder;
  vGetSettingString(0, 1, folder);
  return sCombinePath(folder, CString("website") + (bSecond ? "2" : "1") + ".dat");
}

CString CDocFolders::sGetPdfFolderPattern(bool bViewer) { return bViewer ? "%p\\Viewer" : "%p"; }

CString CDocFolders::sGetSettingsDir() const {
  if (!m_pData->m_sProjectDir.IsEmpty()) return m_pData->m_sProjectDir;
  CString folder;
  vGetSettingString(0, 1, folder);
  return folder;
}

CString CDocFolders::sGetTextureDir() const {
  if (!m_pData->m_sProjectDir.IsEmpty()) return m_pData->m_sProjectDir;
  CString folder;
  vGetSettingString(0, 7, folder);
  return folder;
}

// The fallback is the project's own folder, not a configured one as in sGetSettingsDir and
// sGetTextureDir.
CString CDocFolders::sGetKbiDir() const {
  if (!m_pData->m_sProjectDir.IsEmpty()) return m_pData->m_sProjectDir;
  return Doc().sGetProjectDir();
}

CString CDocFolders::sGetPdfPath(short nPrintingType, int nCopy, int nPaperCode, bool bHasPaper) const {
  const CString sIni = sGetProgramIni();
  const char* ini = sIni.c_str();
  const CString pattern = sGetIniString("PDF", "OutputPath", "%p", ini).Left(255);
  CString name;
  CString prefix;
  if (nPrintingType >= 0) {
    prefix = sGetIniString("PDF", "Prefix", "", ini).Left(255);
    // The service counts printing types from 1, so type 0 is asked for as 1. Without the service
    // the name stays empty and the result is the folder alone, without the prefix.
    if (auto* pPrinting = pDocService<CRDocPrintingServices>())
      name = pPrinting->sGetPrintoutFileName(Doc(), nPrintingType + 1, nCopy);
  }
  return sExpandPdfPath(pattern, prefix, nPrintingType >= 0 ? name : CString(), Doc().sGetProjectName(),
                        Doc().sGetProjectDir(), nPaperCode, bHasPaper);
}

// Tests the same two conditions as sBackupBeforeSave; change them together, or the answer will not
// match what a save does.
bool CDocFolders::bMakesBackups() const {
  return nGetSetting(5, 50) != 0 && pDocService<CRDocShellServices>() != nullptr;
}

// An empty answer means either that the backups were rotated or that none are made; bMakesBackups
// tells these apart.
CString CDocFolders::sBackupBeforeSave(const CString& path, const CString& sPrevious) {
  if (!nGetSetting(5, 50)) return CString();
  auto* pShell = pDocService<CRDocShellServices>();
  if (!pShell) return CString();
  try {
    pShell->vRotateBackups(path, sPrevious);
  } catch (const CException& e) {
    CString description;
    e.GetErrorMessage(description);
    return description.Left(127);
  }
  return CString();
}

void CDocFolders::vSetArchiveOnClose(CString sArchivePath) {
  // This mark lets the project pass the marked-only test of bArchiveOnClose.
  m_bArchiveOnClose[0] = 1;
  m_sArchiveName = std::move(sArchivePath);
}
