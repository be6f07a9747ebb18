#pragma once

#include "document/doc_state.h"

// A part of the project document (document/vogdoc.h): the project and template file reader and writer. The bodies are
// in document/project_file.cpp.
class CDocFile : public virtual CDocState {
 public:
  // Writes the project to a temporary file beside the path and renames it over
  // the path only when the whole write succeeded; a failed write is reported,
  // leaves the previous file as it was and the document modified. A file
  // marked read-only is not replaced.
  bool OnSaveDocument(const CString& path);
  // As OnSaveDocument; with bBackups the file replaced becomes the newest of
  // the numbered backups (sBackupBeforeSave) once the new file stands in its
  // place, so that a failed save moves no backup. A backup that cannot be
  // made is in sGetBackupError and the save goes on.
  bool bWriteProjectFile(const CString& path, bool bBackups);

  // Project file.
  void vSerializeProject(CArchive& ar);
  void vSerializeTemplate(CArchive& ar);
  void vSerializeTemplateTexts(CArchive& ar);
  void vSerializeTemplateExtras(CArchive& ar);
  void vTemplateFile(const CString& path, bool bWrite);
  void vReportFileError(CArchive& ar, const CException* pException);
  // The header text of a project or template write (without 0x1A and padding).
  CString sFormatHeader(int nVersion, bool bTemplate) const;

  // True when the last Serialize ended in an error (GetLoadResult or
  // sGetLastSaveError says which).
  bool bLastSerializeFailed() const { return m_bSerializeFailed; }
  // What the last read of a project or template came to. The document shows
  // no message: the caller does (nLoadMessageId).
  const CRLoadResult& GetLoadResult() const { return m_LoadResult; }
  // Why the last save failed; empty after a successful one. The caller shows
  // message kIdsSaveFailed.
  const CString& sGetLastSaveError() const { return m_sSaveError; }
  void vSerializeWallTypeIndex(CArchive& ar, CObject*& pWallType);
  // The project file's last fields, after the object section of a file of
  // version v: the print offset (none before 120, 16-bit values up to 252) and
  // the current wall type's index.
  void vReadTrailer(CArchive& ar, int v);
  // Logs a file that could not be opened (also for the viewer package's reads).
  void vLogFileOpenError(const char* pszFormat, const CFileException& error);

 protected:
  void vReadProject(CArchive& ar);
  void vWriteProject(CArchive& ar);
  void vReadPreview(CArchive& ar, HPREVIEW* pKeep);
  void vWritePreview(CArchive& ar, int nPicture);
  void vReportError(bool bLoading, const CException* pException);
  // A new empty file beside the target that a save writes before renaming it over the target.
  static CString sMakeSaveTempFile(const CString& sNativeTarget, const char* pszExtension);
  // A second name beside the target for the file a save is about to replace
  // (a hard link, else a copy); empty when there is none or, with the reason
  // in m_sBackupError, when none could be made.
  CString sKeepAside(const CString& sNativeTarget);

 protected:
  CDocFile() = default;
  ~CDocFile() = default;
};
