// The project file: the 80-byte header, the 16-bit file version and the
// version-gated records of the project and template layouts.
//
// The gates of the records are listed in document/version_table.h.

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "document/doc_frames.h"
#include "document/doc_preview.h"
#include "document/doc_services.h"
#include "document/doc_shell.h"
#include "document/recalc.h"
#include "document/version_table.h"
#include "document/vogdoc.h"
#include "model/common_settings.h"
#include "model/show_mode.h"
#include "model/version_gates.h"
#include "platform/archive.h"
#include "platform/file.h"
#include "platform/paths.h"
#include "platform/string_ids.h"
#include "util/log.h"

namespace {

constexpr int kHeaderBytes = 80;
constexpr int kHeaderTextMax = kHeaderBytes - 2;  // room for 0x1A and one zero byte
constexpr BYTE kHeaderEnd = 0x1A;

void vWriteHeader(CArchive& ar, const CString& text) {
  BYTE header[kHeaderBytes] = {};
  const std::string& s = text.str();
  const size_t n = s.size() < static_cast<size_t>(kHeaderTextMax) ? s.size() : kHeaderTextMax;
  std::copy(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n), header);
  header[n] = kHeaderEnd;
  ar.Write(header, sizeof header);
}

// Reads the header and the raw version.
WORD nReadHeader(CArchive& ar) {
  BYTE header[kHeaderBytes];
  ar.ReadExact(header, sizeof header);
  WORD version = 0;
  ar >> version;
  return version;
}

// The index of a wall type in the document's wall types, -1 for none or absent.
short nWallTypeIndex(const CObArray* pWallTypes, const CObject* pWallType) {
  if (!pWallTypes || !pWallType) return -1;
  return static_cast<short>(pWallTypes->Find(pWallType));
}

// Building height 118 of the project's settings, left to the project (-1),
// becomes the model's highest point in metres once the objects are read; a
// model without walls or roofs has no height yet, and the setting keeps
// waiting (a 0 would stay once the building is drawn).
void vTakeProjectHeight(CVogDoc& doc) {
  constexpr int kRealBuildingHeight = 118;
  if (doc.dGetCommonDouble(kRealBuildingHeight) != -1) return;
  auto* pHeight = pDocService<CRDocModelHeightServices>();
  if (!pHeight) return;
  const double dTop = pHeight->dGetModelTop(doc);
  if (!(dTop > 0)) return;
  doc.vSetCommonDouble(kRealBuildingHeight, static_cast<double>(static_cast<float>(dTop / 1000.0)));
  // The wind record of every code but UK reads its inputs from the settings.
  if (doc.m_nDesignCode != 3)
    if (auto* pRecords = pDocService<CRDocDesignRecordServices>()) pRecords->vCommonToWind(doc);
}

}  // namespace

CString CDocFile::sFormatHeader(int nVersion, bool bTemplate) const {
  const UINT nFormatId =
      bTemplate ? IDS_TEMPLATE_HEADER : (m_pData->m_bViewerPackage ? IDS_PACKAGE_HEADER : IDS_PROJECT_HEADER);
  CString text = kProgramVersionText;
  if (!bTemplate) {
    const CString sName = sGetVersionName(m_pData->m_nSaveVersionKey);
    if (!sName.IsEmpty()) text += " -> " + sName;
    text += " -";
  }
  CString header;
  header.Format(nFormatId, static_cast<int>(static_cast<short>(nVersion)), text);
  if (header.GetByteLength() > kHeaderTextMax) header = CString(header.str().substr(0, kHeaderTextMax));
  return header;
}

// ---------------------------------------------------------------- Serialize

void CVogDoc::Serialize(CArchive& ar) {
  // Every record reached while this project is read or written finds its
  // project through the archive, whatever document is current meanwhile.
  ar.m_pDocument = this;
  m_pData->m_bSerializing = ar.IsLoading() ? 1 : 0;
  m_bSerializeFailed = false;
  if (ar.IsLoading())
    m_LoadResult = CRLoadResult::Ok();
  else
    m_sSaveError.Empty();
  try {
    vSerializeProject(ar);
    const CString sFile = ar.GetFile() ? ar.GetFile()->GetFilePath() : CString();
    if (!m_bDeferTempSaveRemoval && !sFile.IsEmpty() && sFile.Find("$$$") < 0)
      if (auto* pShell = TRService<CRDocShellServices>::Get()) pShell->vRemoveTempSave(GetPathName());
  } catch (const CException& e) {
    m_bSerializeFailed = true;
    vReportFileError(ar, &e);
  } catch (const std::exception& e) {
    m_bSerializeFailed = true;
    const CException wrapped(CString(e.what()));
    vReportFileError(ar, &wrapped);
  } catch (...) {
    m_bSerializeFailed = true;
    const CException wrapped("unknown error");
    vReportFileError(ar, &wrapped);
  }
  m_pData->m_bSerializing = 0;
}

void CDocFile::vReportFileError(CArchive& ar, const CException* pException) {
  vReportError(ar.IsLoading(), pException);
}

void CDocFile::vReportError(bool bLoading, const CException* pException) {
  const CString text = bLoading ? "\tError while loading project.\n" : "\tError while saving project.\n";
  CString description;
  if (pException) pException->GetErrorMessage(description);
  vWriteLog(kLogLevelHigh, text + description);
  if (!bLoading) {
    m_sSaveError = description.IsEmpty() ? CString("unknown error") : description;
    return;
  }
  // What was read before the fault stays and may be shown; the caller tells the user.
  m_LoadResult = CRLoadResult::Damaged(description, true, Doc().m_nVerLoaded);
  if (m_bInfoOnly) return;
  // What was read stays; only the empty places a broken truss record left go.
  if (CObArray* pTrusses = m_pData->m_Trusses.pGetObArray())
    for (int i = pTrusses->GetSize() - 1; i >= 0; --i)
      if (!pTrusses->GetAt(i)) pTrusses->RemoveAt(i);
  Doc().vRecalc(kRecalcAfterRead);
}

// ---------------------------------------------------------------- project layout

void CDocFile::vSerializeProject(CArchive& ar) {
  if (ar.IsStoring())
    vWriteProject(ar);
  else
    vReadProject(ar);
}

void CDocFile::vWritePreview(CArchive& ar, int nPicture) {
  const HPREVIEW picture = hCreatePreview(Doc(), false, CString(), true, nPicture == 2 ? kPreviewTruss : kPreviewPlan);
  ar << static_cast<int>(picture.size());
  if (!picture.empty()) ar.Write(picture.data(), picture.size());
}

void CDocFile::vReadPreview(CArchive& ar, HPREVIEW* pKeep) {
  int n = 0;
  ar >> n;
  if (n < 0) ar.Fail(CArchiveException::genericException, CString::Formatted("preview picture of %d bytes", n));
  ar.CheckCount(static_cast<ULONGLONG>(n), 1);
  HPREVIEW picture(static_cast<size_t>(n));
  if (n > 0) ar.ReadExact(picture.data(), picture.size());
  if (pKeep) *pKeep = std::move(picture);
}

void CDocFile::vSerializeWallTypeIndex(CArchive& ar, CObject*& pWallType) {
  CObArray* pWallTypes = m_WallTypes.pGetObArray();
  if (ar.IsStoring()) {
    ar << nWallTypeIndex(pWallTypes, pWallType);
    return;
  }
  short index = -1;
  ar >> index;
  if (index < 0) {
    pWallType = nullptr;
    return;
  }
  if (!pWallTypes || index >= pWallTypes->GetSize())
    throw CInvalidArgException(
        CString::Formatted("wall type %d outside the %d wall types", index, pWallTypes ? pWallTypes->GetSize() : 0));
  pWallType = pWallTypes->GetAt(index);
}

void CDocFile::vWriteProject(CArchive& ar) {
  ar.m_pDocument = &Doc();
  const int v = nGetFileVersion(m_pData->m_nSaveVersionKey);
  vWriteHeader(ar, sFormatHeader(v, false));
  ar << static_cast<WORD>(v);
  Doc().m_nVerToLoad = static_cast<short>(v);

  ar << m_bFullSave;
  if (m_bFullSave) vWritePreview(ar, 1);
  if (v >= kVerSecondPreview) {
    ar << m_bFullSave;
    if (m_bFullSave) vWritePreview(ar, 2);
  }
  if (v >= kVerJobTextsInHeader) m_asString.Serialize(ar);
  if (v >= 420) ar << static_cast<int>(m_pData->m_bViewerPackage ? 1 : 0);

  Doc().vSerializeSettings(ar);
  Doc().vSerializeObjects(ar);
  ar << static_cast<int>(m_ptPrintOffset.x) << static_cast<int>(m_ptPrintOffset.y);
  vSerializeWallTypeIndex(ar, m_pWallType);
}

void CDocFile::vReadProject(CArchive& ar) {
  const WORD raw = nReadHeader(ar);
  // Compared unsigned: a version above 0x7FFF is too new, not too old.
  Doc().m_nVerLoaded = static_cast<short>(raw);
  Doc().m_nVerToLoad = static_cast<short>(raw == 140 ? 139 : raw);
  // Refused before anything is read: the caller shows the message and never
  // opens the empty document.
  if (raw < kOldestFileVersion) {
    m_LoadResult = CRLoadResult::TooOld(raw);
    return;
  }
  if (raw > kCurrentFileVersion) {
    m_LoadResult = CRLoadResult::TooNew(raw);
    return;
  }
  m_LoadResult.nVersion = raw;

  ar.m_pDocument = &Doc();
  const int v = Doc().m_nVerToLoad;
  if (v < kVerDesignCodeInHeader) {
    WORD code = 0;
    ar >> code;
    m_nDesignCode = static_cast<short>(code);
  }
  if (v >= 222) {
    int flag = 0;
    ar >> flag;
    if (flag) vReadPreview(ar, m_bPreviewOnly ? &m_hPreview : nullptr);
  }
  if (v >= kVerSecondPreview) {
    int flag = 0;
    ar >> flag;
    if (flag) vReadPreview(ar, m_bPreviewOnly ? &m_hPreview2 : nullptr);
  }
  if (m_bPreviewOnly) return;
  if (v >= kVerJobTextsInHeader) {
    m_asString.Serialize(ar);
    if (m_bInfoOnly) return;
    while (m_asString.GetSize() < 14) m_asString.Add(CString());
  }
  if (raw >= 420) {
    int bViewerPackage = 0;
    ar >> bViewerPackage;  // the flag of the copy that was written; not kept
  }

  Doc().vSerializeSettings(ar);
  Doc().vSerializeObjects(ar);
  if (m_bInfoOnly) return;  // files before 431 keep their project texts in the object section
  vTakeProjectHeight(Doc());

  vReadTrailer(ar, v);
  Doc().vRecalc(kRecalcAfterRead);
}

void CDocFile::vReadTrailer(CArchive& ar, int v) {
  if (v >= 253) {
    int x = 0;
    int y = 0;
    ar >> x >> y;
    m_ptPrintOffset = CPoint(x, y);
  } else if (v >= kVerPrintOffsetEndCorners) {
    short x = 0;
    short y = 0;
    ar >> x >> y;
    m_ptPrintOffset = CPoint(x, y);
  } else {
    m_ptPrintOffset = CPoint(0, 0);
  }
  vSerializeWallTypeIndex(ar, m_pWallType);
}

// ---------------------------------------------------------------- template layout

void CDocFile::vSerializeTemplateTexts(CArchive& ar) {
  CMapIntToString texts;
  if (ar.IsStoring()) {
    for (int n = 7; n <= 13; ++n) texts.SetAt(n, Doc().sGetProjectText(n));
    for (int n = 0; n <= 6; ++n) texts.SetAt(n, Doc().sGetProjectText(n));
    texts.Serialize(ar);
    return;
  }
  texts.Serialize(ar);
  for (const auto& [n, text] : texts) Doc().vSetProjectText(n, text);
}

void CDocFile::vSerializeTemplateExtras(CArchive& ar) {
  // Never written: a template is always written as the current version.
  if (ar.IsStoring()) return;
  const int v = Doc().m_nVerToLoad;
  try {
    if (v == kVerJoistSpacingReal) m_pData->m_Notes.Serialize(ar);
    if (v >= kVerPrintingTypes && v < kVerPrintingTypesInSettings &&
        m_pData->m_Common.bGetBool(kCommonBoolPrintingTypesInSettings))
      m_pData->m_PrintingTypes.Serialize(ar);
  } catch (const CException& e) {
    // Old templates may end early here; what was read before stays.
    CString description;
    e.GetErrorMessage(description);
    vWriteLog(kLogLevelMiddle, "\tTemplate extras not read: " + description);
  }
}

void CDocFile::vSerializeTemplate(CArchive& ar) {
  ar.m_pDocument = &Doc();
  if (ar.IsStoring()) {
    vWriteHeader(ar, sFormatHeader(kCurrentFileVersion, true));
    ar << static_cast<WORD>(kCurrentFileVersion);
    Doc().m_nVerToLoad = static_cast<short>(kCurrentFileVersion);
    Doc().vSerializeSettings(ar);
    vSerializeWallTypeIndex(ar, m_pWallType);
    vSerializeTemplateTexts(ar);
    return;
  }

  m_LoadResult = CRLoadResult::Ok();
  const WORD v = nReadHeader(ar);
  Doc().m_nVerToLoad = static_cast<short>(v);
  Doc().m_nVerLoaded = static_cast<short>(v);
  if (v < 1) {
    m_LoadResult = CRLoadResult::TooOld(v);
    return;
  }
  if (v > kCurrentFileVersion) {
    m_LoadResult = CRLoadResult::TooNew(v);
    return;
  }
  m_LoadResult.nVersion = v;
  Doc().vSerializeSettings(ar);
  vSerializeWallTypeIndex(ar, m_pWallType);
  if (v == kVerDesignCodeInHeader) {
    WORD code = 0;
    ar >> code;
    m_nDesignCode = static_cast<short>(code);
  }
  if (v >= kVerTemplateTexts) vSerializeTemplateTexts(ar);
  vSerializeTemplateExtras(ar);
  m_pData->m_Common.vUpdateOldTemplate(ar);
  {
    CObject* pShowMode = nullptr;
    int* pLayer = nullptr;
    vGetDocFrameSettings(Doc(), &pShowMode, &pLayer);
    if (auto* p = dynamic_cast<CRShowMode*>(pShowMode)) p->vUpdateOld(ar);
  }
  Doc().vRecalc(kRecalcAll);
}

void CDocFile::vTemplateFile(const CString& path, bool bWrite) {
  const CString sNative = sNativePath(path);
  if (!bWrite) {
    CFile file;
    CFileException error;
    if (!file.Open(sNative, CFile::modeRead | CFile::typeBinary | CFile::shareDenyNone, &error)) {
      vLogFileOpenError("Trying to open %s, cause = %d, OsError = %d", error);
      return;
    }
    CArchive ar(&file, CArchive::load, 512);
    vSerializeTemplate(ar);
    ar.Close();
    file.Close();
    return;
  }
  // Written beside the target and renamed over it once complete; a fault of
  // an earlier save says nothing about this one.
  m_sSaveError.Empty();
  const CString sTemp = sMakeSaveTempFile(sNative, "tmp");
  if (sTemp.IsEmpty()) {
    const CFileException error(CFileException::OsErrorToCause(errno), errno, sNative);
    vLogFileOpenError("Trying to write %s, cause = %d, OsError = %d", error);
    m_sSaveError = m_LoadResult.sReason;
    m_LoadResult = CRLoadResult::Ok();
    return;
  }
  try {
    CFile file(sTemp, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
    CArchive ar(&file, CArchive::store, 512);
    vSerializeTemplate(ar);
    ar.Close();
    file.Flush();
    file.Close();
    CFile::Replace(sTemp, sNative);
  } catch (...) {
    std::error_code ec;
    std::filesystem::remove(std::filesystem::path(sTemp.str()), ec);
    throw;
  }
}

void CDocFile::vLogFileOpenError(const char* pszFormat, const CFileException& error) {
  const CString text =
      CString::Formatted(pszFormat, error.m_strFileName, error.m_cause, static_cast<int>(error.m_lOsError));
  CString description;
  error.GetErrorMessage(description);
  vWriteLog(kLogLevelHigh, text + "\n" + description);
  m_LoadResult = CRLoadResult::Damaged(description.IsEmpty() ? text : description);
}

// ---------------------------------------------------------------- saving

CString CDocFile::sMakeSaveTempFile(const CString& sNativeTarget, const char* pszExtension) {
  const std::filesystem::path target(sNativeTarget.str());
  const CString folder = target.has_parent_path() ? CString(target.parent_path().string()) : CString(".");
  return sMakeTempFile(CString("." + target.filename().string() + "."), pszExtension, folder);
}

namespace {

void vRemoveQuietly(const CString& sNative) {
  if (sNative.IsEmpty()) return;
  std::error_code ec;
  std::filesystem::remove(std::filesystem::path(sNative.str()), ec);
}

CString sErrorText(const CException& e) {
  CString text;
  e.GetErrorMessage(text);
  return text;
}

}  // namespace

CString CDocFile::sKeepAside(const CString& sNativeTarget) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(std::filesystem::path(sNativeTarget.str()), ec)) return CString();
  const CString sAside = sMakeSaveTempFile(sNativeTarget, "old");
  if (sAside.IsEmpty()) {
    m_sBackupError = sErrorText(CFileException(CFileException::OsErrorToCause(errno), errno, sNativeTarget)).Left(127);
    return CString();
  }
  try {
    // A second name costs no room on the disk; a copy where the file system has none.
    vRemoveQuietly(sAside);
    try {
      CFile::Link(sNativeTarget, sAside);
    } catch (const CFileException&) {
      CFile::Copy(sNativeTarget, sAside);
    }
  } catch (const CException& e) {
    vRemoveQuietly(sAside);
    CString text = sErrorText(e);
    text.Replace(sAside.c_str(), sNativeTarget.c_str());
    m_sBackupError = text.Left(127);
    return CString();
  }
  return sAside;
}

bool CDocFile::OnSaveDocument(const CString& path) { return bWriteProjectFile(path, false); }

bool CDocFile::bWriteProjectFile(const CString& path, bool bBackups) {
  const CString sNative = sNativePath(path);
  m_sSaveError.Empty();
  // A file marked read-only is never replaced, whoever saves.
  if (const int nReadOnly = CFile::ReadOnlyError(sNative)) {
    const CFileException error(CFileException::OsErrorToCause(nReadOnly), nReadOnly, sNative);
    vReportError(false, &error);
    return false;
  }
  const CString sTemp = sMakeSaveTempFile(sNative, "tmp");
  if (sTemp.IsEmpty()) {
    const CFileException error(CFileException::OsErrorToCause(errno), errno, sNative);
    vReportError(false, &error);
    return false;
  }
  bool bWritten = false;
  m_bDeferTempSaveRemoval = true;
  try {
    CFile file(sTemp, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
    CArchive ar(&file, CArchive::store);
    Doc().Serialize(ar);
    if (m_bSerializeFailed) {
      ar.Abort();
      file.Abort();
    } else {
      ar.Close();
      file.Flush();
      file.Close();
      bWritten = true;
    }
  } catch (const CException& e) {
    // Writing the last buffer or closing failed.
    vReportError(false, &e);
  }
  m_bDeferTempSaveRemoval = false;
  // The backups move only once the new file is whole: the file it replaces
  // keeps a second name until then, and a save that fails leaves every
  // backup as it was.
  const CString sPrevious = bWritten && bBackups ? sKeepAside(sNative) : CString();
  bool bSaved = false;
  if (bWritten) {
    try {
      CFile::Replace(sTemp, sNative);
      bSaved = true;
    } catch (const CException& e) {
      vReportError(false, &e);
    }
  }
  if (bSaved && bBackups && m_sBackupError.IsEmpty()) m_sBackupError = Doc().sBackupBeforeSave(path, sPrevious);
  vRemoveQuietly(sPrevious);
  if (!bSaved) {
    vRemoveQuietly(sTemp);
    // The user knows the project, not the file the save writes first.
    m_sSaveError.Replace(sTemp.c_str(), sNative.c_str());
    return false;
  }
  if (auto* pShell = TRService<CRDocShellServices>::Get()) pShell->vRemoveTempSave(Doc().GetPathName());
  Doc().SetModifiedFlag(false);
  return true;
}
