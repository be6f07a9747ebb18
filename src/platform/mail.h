// Mail: a new message with attachments and a body text handed to the
// desktop's mail program, which shows it so that the user adds recipients and
// a subject and sends it. The program is "xdg-email" (or the one named by
// $TEGVALD_MAIL_PROGRAM), started with an argument list, never through a
// shell, so names and texts reach it as they stand. An attachment whose
// display name differs from its file's name is handed over as a copy under
// that name, in a private temporary folder, so the recipient sees the name.
#pragma once

#include <vector>

#include "platform/tstring.h"

struct CMailAttachment {
  CString m_sDisplayName;  // the file name the recipient sees
  CString m_sPath;         // the file to attach
};
using CMailAttachmentAr = std::vector<CMailAttachment>;

inline constexpr unsigned kIdsNoMailProgram = 61840;  // no mail program found
inline constexpr unsigned kIdsMailFailed = 61842;     // the mail program could not take the message

// The mail program's path, empty when there is none.
CString sFindMailProgram();
// A mail program is there (the mail commands are enabled exactly then).
bool bMailAvailable();
// The arguments handed to the mail program: "--attach" and the path of each
// attachment in order, then "--body" and the body when there is one.
std::vector<CString> MailArguments(const CMailAttachmentAr& attachments, const CString& sBody);
// Hands the message over; says so in a message box when there is no mail
// program or it could not be started. True when handed over.
bool bSendMail(const CMailAttachmentAr& attachments, const CString& sBody = CString());
// One file under a display name.
bool bMailFile(const CString& sDisplayName, const CString& sPath, const CString& sBody = CString());
