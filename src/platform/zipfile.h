// Zip archives: CGZipFile writes them, nUnzip reads them.
//
// Writing knows two modes. List mode (m_sFolder empty): each item is a file, a
// folder or a mask ("c:\p\*", "c:\p\*.kbi") and its entries are stored relative
// to the item's own folder. Folder mode: each item is a name or mask relative to
// m_sFolder ("a.vgp", "US???", "tmp\*.*") and stored relative to m_sFolder.
// Bit 0 of m_nZipOption makes masks take sub-folders along, with everything in
// them: "c:\p\*" with option 1 packs the whole folder, so that unpacking it
// into another folder recreates its contents there. An item that matches
// nothing fails the zip. Exclusion patterns ("tmp", "tmp\*", "*.kbp") match an
// entry's whole stored path ("*" crosses folders), without regard to case. An
// existing archive is added to (entries of the same name are replaced) unless
// m_bRemoveFirst asks for a new one: that is built beside the old archive and
// renamed over it only when complete, so a failure leaves the old one whole.
//
// Reading unpacks every entry under the destination folder, creating it and any
// sub-folders. It never writes outside that folder: an archive holding an
// entry with an absolute path, a drive letter or a ".." step is refused as a
// whole (nothing is unpacked and the refusal is logged); entries stored with
// backslashes become sub-folders; symbolic-link entries are not created, and
// links already in the destination are not followed. An archive that is not
// consistent (members overlapping, headers that disagree), that passes the
// unpack limits below or that would not fit on the disk is refused as a whole
// too, before anything is written.
//
// Paths may be given in the stored or the native form (platform/paths.h), with
// or without surrounding double quotes.
#pragma once

#include "platform/collections.h"
#include "platform/service.h"
#include "platform/string_ids.h"
#include "platform/tstring.h"

class CGZipFile {
 public:
  CGZipFile();
  virtual ~CGZipFile();

  // Stores the path, in double quotes when it holds a blank (unless already quoted).
  void vSetArchivePath(const CString& path);
  // True on success, and when the item list is empty (nothing is written then).
  bool bZip();
  CString sGetItemList() const;
  CString sGetExcludeList() const;

  CStringArray m_arItems;
  CStringArray m_arExclude;
  CString m_sFolder;  // empty: list mode
  CString m_sArchive;
  BOOL m_bRemoveFirst;
  int m_nZipOption;  // bit 0: masks take sub-folders along
};

// The items joined by blanks, each non-empty item in double quotes unless it
// already begins with one.
CString sJoinQuoted(const CStringArray& items);

// What unpacking takes at most. The largest real project (a project file of
// some megabytes, a design file and a PDF drawing of each of a few hundred
// trusses, pictures) unpacks to some 150 MB in a few thousand entries; the
// limits hold it several times over, and a crafted archive of a megabyte can
// no longer write gigabytes. Before anything is written the folder's file
// system must hold all of it and still keep nKeepFreeBytes free.
struct CGUnzipLimits {
  unsigned long long nMaxEntries = 20'000;
  unsigned long long nMaxEntryBytes = 256ull << 20;  // 256 MiB unpacked per entry
  unsigned long long nMaxTotalBytes = 512ull << 20;  // 512 MiB unpacked in all
  unsigned long long nKeepFreeBytes = 16ull << 20;   // left free on the disk afterwards
  unsigned long long nMaxDepth = 32;                 // parts of an entry's path (folders and name)
};
// The limits in force; tests may set others (answers the previous ones).
CGUnzipLimits GetUnzipLimits();
CGUnzipLimits SetUnzipLimits(const CGUnzipLimits& limits);

// Who may read what is unpacked. shared: files and folders as the process's
// file-creation mask allows (a project folder restored for its users).
// privateToUser: the folder must exist already as a private folder of this
// user (platform/private_folder.h), reached without a link; files are made
// 0600 and folders 0700.
enum class EUnzipAccess { shared, privateToUser };

// Unpacks the archive into the folder: 0 on success, 1 on failure. With
// nValue 0 the archive's "tmp" folder and its contents are left out (the
// with-tmp choice of a restore), any other value unpacks everything.
int nUnzip(const CString& archive, const CString& folder, int nValue, EUnzipAccess eAccess = EUnzipAccess::shared);
// nUnzip into a shared folder; true on success. Restoring project folders
// from their archives unpacks through it.
bool bUnzipArchive(int nValue, const CString& folder, const CString& archive);

// Packs a whole project folder (see the header comment); true also when the
// folder is empty (nothing is written). Without bWithTmp the "tmp" sub-folder is
// left out. False on failure, which the caller shows (message kIdsZipFolderFailed).
bool bZipFolder(const CString& archive, const CString& folder, bool bWithTmp, bool bRemoveFirst);
inline constexpr unsigned kIdsZipFolderFailed = IDS_ZIP_FOLDER_FAILED;

// Where refused entries and library errors are reported: the program's log
// (the composition root installs it), or what a caller collects for the
// while; standard error when none is installed.
class CRZipLog {
 public:
  static constexpr const char* kServiceName = "zip packages <- log";
  virtual ~CRZipLog() = default;
  virtual void vWriteLine(const CString& line) = 0;
};
