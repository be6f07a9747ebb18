/*
 * Finds the desktop's mail program and starts it with the attachments and body as separate
 * arguments. bSendMail looks the program up first, then settles a path for each attachment,
 * copying those that need another name, and lets MailArguments build the list. Failures to find or
 * start the program are shown in a message box and answered with false.
 */
#include "platform/mail.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/collections.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/resources.h"

namespace fs = std::filesystem;

namespace {

// A catalogue text, or the built-in one when the catalogue lacks it.
CString sText(unsigned nId, const char* pszBuiltIn) {
  const char* psz = pszGetCatalogueText(nId);
  return CString(psz ? psz : pszBuiltIn);
}

}  // namespace

CString sFindMailProgram() {
  const char* pszOwn = std::getenv("TEGVALD_MAIL_PROGRAM");
  // A variable that is set but empty counts as unset.
  const std::string name = pszOwn && *pszOwn ? pszOwn : "xdg-email";
  // A name with a slash is taken as a path and PATH is not searched; if it cannot be executed
  // there is no fallback to xdg-email.
  if (name.find('/') != std::string::npos) return access(name.c_str(), X_OK) == 0 ? CString(name.c_str()) : CString();
  const char* pszPath = std::getenv("PATH");
  std::string path = pszPath ? pszPath : "";
  size_t nStart = 0;
  while (nStart <= path.size()) {
    const size_t nEnd = path.find(':', nStart);
    const std::string folder = path.substr(nStart, nEnd == std::string::npos ? std::string::npos : nEnd - nStart);
    // Empty PATH entries are skipped, not read as the current folder: "/usr/bin::/bin" tries two
    // folders.
    if (!folder.empty()) {
      const std::string candidate = folder + "/" + name;
      if (access(candidate.c_str(), X_OK) == 0) return CString(candidate.c_str());
    }
    if (nEnd == std::string::npos) break;
    nStart = nEnd + 1;
  }
  return CString();
}

// Searches anew on each call, so a program installed or removed meanwhile is noticed.
bool bMailAvailable() { return !sFindMailProgram().IsEmpty(); }

std::vector<CString> MailArguments(const CMailAttachmentAr& attachments, const CString& sBody) {
  std::vector<CString> args;
  for (const CMailAttachment& a : attachments) {
    args.emplace_back("--attach");
    args.push_back(a.m_sPath);
  }
  if (!sBody.IsEmpty()) {
    args.emplace_back("--body");
    args.push_back(sBody);
  }
  return args;
}

bool bSendMail(const CMailAttachmentAr& attachments, const CString& sBody) {
  const CString sProgram = sFindMailProgram();
  if (sProgram.IsEmpty()) {
    nMessageBoxText(sText(kIdsNoMailProgram, "No mail program was found (xdg-email)."), MB_OK | MB_ICONWARNING);
    return false;
  }
  // Attachments under their display names: copies in a folder of our own.
  CMailAttachmentAr handed = attachments;
  CString sCopies;
  for (CMailAttachment& a : handed) {
    const CString sNative = sNativePath(a.m_sPath);
    const fs::path source(sNative.c_str());
    // The file is attached where it lies when no other name is wanted, or when the display name
    // could lead out of the copy folder: a slash, "." or "..".
    if (a.m_sDisplayName.IsEmpty() || source.filename().string() == a.m_sDisplayName.str() ||
        a.m_sDisplayName.Find('/') >= 0 || a.m_sDisplayName == "." || a.m_sDisplayName == "..") {
      a.m_sPath = sNative;
      continue;
    }
    // Made at the first attachment that needs a copy, then shared by the rest.
    if (sCopies.IsEmpty()) sCopies = sMakeTempFolder("mail-");
    const fs::path copy = fs::path(sCopies.c_str()) / a.m_sDisplayName.str();
    std::error_code ec;
    fs::copy_file(source, copy, fs::copy_options::overwrite_existing, ec);
    // When copying fails the original is attached under its own file name, so the message still
    // goes out.
    a.m_sPath = ec ? sNative : CString(copy.string().c_str());
  }
  CStringArray args;
  for (const CString& s : MailArguments(handed, sBody)) args.Add(s);
  CRProcessStatus status;
  if (!bStartProcess(sProgram, args, CString(), &status)) {
    nMessageBoxText(sText(kIdsMailFailed, "The mail program could not take the message.") + "\n" + status.sError,
                    MB_OK | MB_ICONWARNING);
    return false;
  }
  // True says the program was started, not that the user sent the message.
  return true;
}

bool bMailFile(const CString& sDisplayName, const CString& sPath, const CString& sBody) {
  return bSendMail({{sDisplayName, sPath}}, sBody);
}
