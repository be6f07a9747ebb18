#include "services/project/mail_project.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "platform/archive.h"
#include "platform/exceptions.h"
#include "platform/file.h"
#include "platform/findfile.h"
#include "platform/ini.h"
#include "platform/native_fs.h"
#include "platform/paths.h"
#include "platform/zipfile.h"
#include "services/project/signing.h"
#include "services/project/users.h"
#include "services/records/sign_block.h"
#include "util/kbwenv.h"
#include "util/pathutil.h"

namespace fs = std::filesystem;

namespace {

CString MailStored(const fs::path& p) { return CString(p.string().c_str()); }

// Whether a mask relative to the folder ("*.kbi", "tmp\*.*") names any file:
// the zip fails on an item that matches nothing, so only those are packed.
bool bAnyFile(const CString& sFolder, const CString& sMask) {
  std::string mask = sMask.str();
  std::replace(mask.begin(), mask.end(), '\\', '/');
  const size_t nSlash = mask.rfind('/');
  const fs::path folder = NativeFsPath(sFolder) / (nSlash == std::string::npos ? "" : mask.substr(0, nSlash));
  const CString sPattern = (nSlash == std::string::npos ? mask : mask.substr(nSlash + 1)).c_str();
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code ecType;
    if (it->is_regular_file(ecType) && bMatchMask(MailStored(it->path().filename()), sPattern)) return true;
  }
  return false;
}

bool bZip(const CString& sArchive, const CString& sFolder, const std::vector<CString>& items, bool bRemoveFirst,
          CString& sError) {
  CGZipFile zip;
  zip.vSetArchivePath(sArchive);
  zip.m_sFolder = sFolder;
  zip.m_bRemoveFirst = bRemoveFirst;
  zip.m_nZipOption = 0;
  for (const CString& s : items) zip.m_arItems.Add(s);
  if (zip.bZip()) return true;
  sError = sArchive;
  return false;
}

// Copies a file into the folder under a name; a missing source is left out.
bool bCopyAs(const CString& sSource, const fs::path& folder, const char* pszName, std::vector<CString>& items) {
  std::error_code ec;
  const fs::path source = NativeFsPath(sSource);
  if (sSource.IsEmpty() || !fs::is_regular_file(source, ec)) return false;
  fs::copy_file(source, folder / pszName, fs::copy_options::overwrite_existing, ec);
  if (ec) return false;
  items.emplace_back(pszName);
  return true;
}

}  // namespace

int nMailFlags(const CRMailChoice& c) {
  int nFlags = 0;
  if (c.bTroubleshooting) nFlags |= kMailTroubleshooting;
  if (c.bTroubleshooting && c.bDesignFolders) nFlags |= kMailDesignFolders;
  if (c.bAttachPdf) nFlags |= kMailAttachPdf;
  if (c.nAttachment != 0 && !c.bViewer) {
    if (c.bLocalFiles && !c.bLocalFilesBarred) nFlags |= kMailLocalFiles;
    if (c.bLockTimber) nFlags |= kMailLockTimber;
    if (c.bVgz) nFlags |= kMailVgz;
  }
  if (c.bViewer) return nFlags;
  switch (c.nAttachment) {
    case 0:
      return nFlags | kMailFileOnly;
    case 1:
      return nFlags;
    case 2:
      return nFlags | kMailWithTmp;
    default:
      return -1;
  }
}

bool bBuildProjectMail(const CRProjectMail& mail, CMailAttachmentAr& attachments, CString& sError) {
  const CString sFile = mail.sProjectName + ".vgp";
  const fs::path source = NativeFsPath(mail.sSourceFolder) / sFile.str();
  std::error_code ec;
  if (!fs::is_regular_file(source, ec)) {
    sError = MailStored(source);
    return false;
  }
  if ((mail.nFlags & kMailFileOnly) && !mail.bSigned) {
    attachments.push_back({sFile, MailStored(source)});
    return true;
  }
  const CString sPackageName = mail.sProjectName + ((mail.nFlags & kMailVgz) ? ".vgz" : ".zip");
  const CString sPackage = MailStored(NativeFsPath(mail.sTempFolder) / sPackageName.str());
  if (!bZip(sPackage, mail.sSourceFolder, {sFile}, true, sError)) return false;
  std::vector<CString> items;
  if (bAnyFile(mail.sProjectFolder, "US???")) items.emplace_back("US???");
  if (!(mail.nFlags & kMailFileOnly)) {
    for (const char* pszMask : {"*.kbp", "*.kbi", "*.dat", "*.txt"})
      if (bAnyFile(mail.sProjectFolder, pszMask)) items.emplace_back(pszMask);
    const CString sBackups = (mail.nFlags & kMailTroubleshooting) ? CString("*.bak") : mail.sProjectName + ".bak";
    if (bAnyFile(mail.sProjectFolder, sBackups)) items.push_back(sBackups);
    if ((mail.nFlags & kMailWithTmp) && bAnyFile(mail.sProjectFolder, "tmp\\*.*")) items.emplace_back("tmp\\*.*");
  }
  if (!items.empty() && !bZip(sPackage, mail.sProjectFolder, items, false, sError)) return false;
  attachments.push_back({sPackageName, sPackage});
  return true;
}

bool bBuildTroubleshootingMail(const CRTroubleshootingMail& mail, int nFlags, CMailAttachmentAr& attachments,
                               CString& sError) {
  const fs::path temp = NativeFsPath(mail.sTempFolder);
  std::error_code ec;
  fs::create_directories(temp, ec);
  std::vector<CString> items;
  const fs::path report = temp / "DEBUG.TXT";
  fs::remove(report, ec);
  vWriteSystemReport(MailStored(report), mail.report);
  if (fs::is_regular_file(report, ec)) items.emplace_back("DEBUG.TXT");
  bCopyAs(mail.sLogFile, temp, "VOG.LOG", items);
  for (const CString& sIni : mail.arDesignIniFiles) {
    const std::string name = NativeFsPath(sIni).filename().string();
    if (!name.empty()) bCopyAs(sIni, temp, name.c_str(), items);
  }
  bCopyAs(mail.sProgramIni, temp, "VOG.INI", items);
  bCopyAs(mail.sSetupIni, temp, "VogSetup.ini", items);
  if (!bZip(mail.sPackage, mail.sTempFolder, items, true, sError)) return false;
  if (nFlags & kMailDesignFolders) {
    for (const CString& sFolder : mail.arDesignFolders) {
      fs::path folder = NativeFsPath(sFolder);
      if (!folder.has_filename()) folder = folder.parent_path();
      if (!bAnyFile(MailStored(folder), "*.*")) continue;
      const CString sItem = MailStored(folder.filename()) + "\\*.*";
      if (!bZip(mail.sPackage, MailStored(folder.parent_path()), {sItem}, false, sError)) return false;
    }
  }
  attachments.push_back({"troubleshooting.zip", mail.sPackage});
  return true;
}

namespace {

// The document's save version for the time of a mail.
class CSaveVersionFor {
 public:
  explicit CSaveVersionFor(CVogDoc& doc) : m_doc(doc), m_nSaved(doc.m_pData->m_nSaveVersionKey2) {
    doc.m_pData->m_nSaveVersionKey2 = doc.m_pData->m_nSaveVersionKey;
  }
  ~CSaveVersionFor() { m_doc.m_pData->m_nSaveVersionKey2 = m_nSaved; }
  CSaveVersionFor(const CSaveVersionFor&) = delete;
  CSaveVersionFor& operator=(const CSaveVersionFor&) = delete;

 private:
  CVogDoc& m_doc;
  int m_nSaved;
};

// The mail's own folder: the mail program reads the attachments after we hand
// them over, so they stay there (a private temporary folder) after the send.
CString sMailFolder() { return sMakeTempFolder("mail-"); }

// A mail that is not handed over (no mail program, a package that failed)
// takes its folder with the project copy and the packages away again.
class CRUnsentMailFolder {
 public:
  explicit CRUnsentMailFolder(const CString& sFolder) : m_sFolder(sFolder) {}
  ~CRUnsentMailFolder() {
    if (m_bSent || m_sFolder.IsEmpty()) return;
    std::error_code ec;
    fs::remove_all(NativeFsPath(m_sFolder), ec);
  }
  CRUnsentMailFolder(const CRUnsentMailFolder&) = delete;
  CRUnsentMailFolder& operator=(const CRUnsentMailFolder&) = delete;
  bool bSent(bool bHandedOver) {
    m_bSent = bHandedOver;
    return bHandedOver;
  }

 private:
  CString m_sFolder;
  bool m_bSent = false;
};

// Writes the project as it stands into the file. It is written as a
// temporary save (".$$$") first, which leaves the document's own autosave in
// place, and renamed once whole.
bool bWriteProjectCopy(CVogDoc& doc, const fs::path& path, CString& sError) {
  fs::path temp = path;
  temp.replace_extension(".$$$");
  bool bWritten = false;
  try {
    CFile file(MailStored(temp), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
    CArchive ar(&file, CArchive::store);
    doc.Serialize(ar);
    if (doc.bLastSerializeFailed()) {
      ar.Abort();
      file.Abort();
    } else {
      ar.Close();
      file.Close();
      bWritten = true;
    }
  } catch (const CException& e) {
    e.GetErrorMessage(sError);
  }
  std::error_code ec;
  if (bWritten) fs::rename(temp, path, ec);
  if (!bWritten || ec) {
    fs::remove(temp, ec);
    if (sError.IsEmpty()) sError = doc.sGetLastSaveError().IsEmpty() ? MailStored(path) : doc.sGetLastSaveError();
    return false;
  }
  return true;
}

void vAddFolders(std::vector<CString>& folders, const CString& sFolder) {
  CString s = sFolder;
  s.TrimRight('\\');
  if (!s.IsEmpty()) folders.push_back(s);
}

}  // namespace

std::vector<CString> SystemReportFolders() {
  std::vector<CString> folders;
  for (short n : {7, 1, 4}) vAddFolders(folders, sGetFolderSetting(n));
  CString sProgram;
  vGetSettingString(SETTING_KBW_FOLDERS, 4, sProgram);
  sProgram.TrimRight('\\');
  sProgram.MakeLower();
  if (sProgram.Find(".exe") >= 0) sProgram = sGetPathDir(sProgram);
  vAddFolders(folders, sProgram);
  const CString sKbwIni = sGetKbwIniFile(FALSE);
  vAddFolders(folders, sGetIniString("ENV", "KBW2", "", sKbwIni));
  std::vector<char> names(4096);
  nGetIniString(nullptr, nullptr, "", names.data(), static_cast<int>(names.size()), sKbwIni);
  for (const char* p = names.data(); *p; p += std::strlen(p) + 1) {
    CString sSection(p);
    sSection.MakeUpper();
    if (sSection.Left(3) == "ENV" && sSection != "ENV") vAddFolders(folders, sGetIniString(p, "KBW2", "", sKbwIni));
  }
  return folders;
}

bool bMailProject(CVogDoc& doc, int nFlags, const CRSystemReportInput& report, CString& sError) {
  vCheckSignatures(doc);
  const CRSignBlock* pBlock = pGetSignBlock(doc);
  const bool bSigned = GetUsersSettings().m_nActive != 0 && pBlock && pBlock->bIsSigned(0);
  CSaveVersionFor version(doc);
  const fs::path path = NativeFsPath(doc.GetPathName());
  const CString sFolder = sMailFolder();
  CRUnsentMailFolder unsent(sFolder);
  if (path.empty() || sFolder.IsEmpty()) {
    sError = path.empty() ? CString("the project has no file") : CString("no temporary folder");
    return false;
  }
  CRProjectMail mail;
  mail.sProjectName = MailStored(path.stem());
  mail.sProjectFolder = MailStored(path.parent_path());
  mail.sSourceFolder = mail.sProjectFolder;
  mail.sTempFolder = sFolder;
  mail.bSigned = bSigned;
  mail.nFlags = nFlags;
  if (doc.IsModified()) {
    // A copy as it stands now; the document keeps its own file, its changes
    // and its autosave.
    if (!bWriteProjectCopy(doc, NativeFsPath(sFolder) / (mail.sProjectName.str() + ".vgp"), sError)) return false;
    mail.sSourceFolder = sFolder;
  }
  CMailAttachmentAr attachments;
  if (!bBuildProjectMail(mail, attachments, sError)) return false;
  if (nFlags & kMailTroubleshooting) {
    CRTroubleshootingMail trouble;
    // Built in the mail's own folder: the settings' folders may be shared or
    // not writable, and the package is of no use after the mail.
    trouble.sPackage = MailStored(NativeFsPath(sFolder) / "debug.zip");
    trouble.sTempFolder = MailStored(NativeFsPath(sFolder) / "troubleshooting");
    trouble.sLogFile = MailStored(NativeFsPath(sGetFolderSetting(0)) / "VOG.LOG");
    trouble.arDesignIniFiles = {sGetKbwIniFile(FALSE), sGetKbwIniFile(TRUE)};
    if (trouble.arDesignIniFiles[0] == trouble.arDesignIniFiles[1]) trouble.arDesignIniFiles.pop_back();
    trouble.sProgramIni = sGetProgramIni();
    trouble.sSetupIni = sResolveIniPath(sGetSetupIniName());
    trouble.report = report;
    trouble.report.arFolders = SystemReportFolders();
    CString sCodeData;
    sGetKbwDataFolder(sCodeData);
    vAddFolders(trouble.arDesignFolders, sCodeData);
    if (!bBuildTroubleshootingMail(trouble, nFlags, attachments, sError)) return false;
  }
  return unsent.bSent(bSendMail(attachments));
}

bool bMailViewerPackage(CVogDoc& doc, bool bBackground, bool bLayers, bool bViewerLink, const CString& sPdfFolder,
                        CString& sError) {
  CSaveVersionFor version(doc);
  const CString sFolder = sMailFolder();
  CRUnsentMailFolder unsent(sFolder);
  if (sFolder.IsEmpty()) {
    sError = "no temporary folder";
    return false;
  }
  const CString sName = MailStored(NativeFsPath(doc.GetPathName()).stem());
  const CString sPackage = MailStored(NativeFsPath(sFolder) / (sName.str() + ".vgv"));
  const CDocPackage::CRPackageResult result = doc.vCreateViewerPackage(sPackage, bBackground, bLayers, sPdfFolder);
  if (!result.bWritten) {
    sError = sPackage;
    return false;
  }
  CString sBody;
  if (bViewerLink) {
    CString a, b, c, d;
    a.LoadString(kIdsViewerMailText);
    b.LoadString(kIdsViewerMailFile);
    c.LoadString(kIdsViewerMailWhere);
    d.LoadString(kIdsViewerMailLink);
    sBody = a + b + "\n\n" + c + d;
  }
  return unsent.bSent(bMailFile(sName + ".vgv", sPackage, sBody));
}
