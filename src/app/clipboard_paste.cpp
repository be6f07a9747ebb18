// Paste from another program's macro text on the clipboard.
#include "app/clipboard_paste.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/ini.h"
#include "platform/paths.h"

namespace {

// Each length below is that of its text without the closing zero and must change with it: ";
// Timestamp " has 12 characters, "; CopyRef " has 10.
constexpr const char* kStampTag = "; Timestamp ";
constexpr size_t kStampTagLength = 12;
constexpr size_t kStampLength = 19;
constexpr const char* kCopyRefTag = "; CopyRef ";
constexpr size_t kCopyRefTagLength = 10;

// The caller makes sure that the range lies within the text. On false nValue may be partly built
// and must not be used.
bool bDigits(const std::string& s, size_t nFirst, size_t nCount, int& nValue) {
  nValue = 0;
  for (size_t i = nFirst; i < nFirst + nCount; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    nValue = nValue * 10 + (s[i] - '0');
  }
  return true;
}

}  // namespace

bool bParsePasteStamp(const CString& sText, int64_t& tTime) {
  const std::string text(sText.c_str());
  size_t n = text.find_first_not_of(" \t\r\n");
  // Text for the whole stamp is required here, so the fixed positions read below cannot run past
  // its end.
  if (n == std::string::npos || text.size() < n + kStampTagLength + kStampLength) return false;
  for (size_t i = 0; i < kStampTagLength; ++i)
    if (std::tolower(static_cast<unsigned char>(text[n + i])) != std::tolower(static_cast<unsigned char>(kStampTag[i])))
      return false;
  // The fields are taken by position and the separators are not compared: in "2026-12-15 16:05:09"
  // the month starts at 5 and the hour at 11.
  const std::string stamp = text.substr(n + kStampTagLength, kStampLength);
  int nYear = 0, nMonth = 0, nDay = 0, nHour = 0, nMinute = 0, nSecond = 0;
  if (!bDigits(stamp, 0, 4, nYear) || !bDigits(stamp, 5, 2, nMonth) || !bDigits(stamp, 8, 2, nDay) ||
      !bDigits(stamp, 11, 2, nHour) || !bDigits(stamp, 14, 2, nMinute) || !bDigits(stamp, 17, 2, nSecond))
    return false;
  // A date that is none (month 13, hour 25) gives no stamp rather than another day.
  if (nMonth < 1 || nMonth > 12 || nDay < 1 || nDay > 31 || nHour > 23 || nMinute > 59 || nSecond > 61 || nYear < 1970)
    return false;
  std::tm local{};
  // tm counts years from 1900 and months from 0: 2026-12 becomes 126 and 11.
  local.tm_year = nYear - 1900;
  local.tm_mon = nMonth - 1;
  local.tm_mday = nDay;
  local.tm_hour = nHour;
  local.tm_min = nMinute;
  local.tm_sec = nSecond;
  // A negative value lets mktime work out whether daylight saving time applied at that local time.
  local.tm_isdst = -1;
  const std::time_t t = std::mktime(&local);
  if (t == static_cast<std::time_t>(-1)) return false;
  tTime = static_cast<int64_t>(t);
  return true;
}

bool bGetCopyRef(const CString& sText, CString& sRef) {
  const std::string text(sText.c_str());
  const size_t nTag = text.find(kCopyRefTag);
  if (nTag == std::string::npos) return false;
  const size_t nStart = nTag + kCopyRefTagLength;
  const size_t nEnd = text.find("\r\n", nStart);
  sRef = nEnd == std::string::npos ? CString() : CString(text.substr(nStart, nEnd - nStart).c_str());
  return true;
}

// The times count only when both sources exist: 100 against 100 gives the clipboard, 99 against
// 100 the buffer.
EPasteSource eChoosePasteSource(bool bClipboard, int64_t tClipboard, bool bBuffer, int64_t tBuffer) {
  if (bClipboard && (!bBuffer || tClipboard >= tBuffer)) return EPasteSource::clipboard;
  if (bBuffer) return EPasteSource::buffer;
  return EPasteSource::none;
}

bool bRunPastedMacro(const CString& sText, const CString& sHandOverFile, const std::function<void()>& fnRun) {
  namespace fs = std::filesystem;
  const fs::path handOver(sNativePath(sHandOverFile).str());
  // A name of its own, made and opened at once for this user only.
  std::string name = (handOver.parent_path() / "VgiPasteXXXXXX").string();
  // mkstemp replaces the X characters in place, so it needs a writable, zero-terminated copy of
  // the name.
  std::vector<char> buffer(name.begin(), name.end());
  buffer.push_back('\0');
  const int fd = ::mkstemp(buffer.data());
  if (fd < 0) return false;
  name = buffer.data();
  const std::string text(sText.c_str(), static_cast<size_t>(sText.GetLength()));
  size_t nWritten = 0;
  // write may take only part of the text, so the rest is offered again until all is written or a
  // call fails.
  while (nWritten < text.size()) {
    const ssize_t n = ::write(fd, text.data() + nWritten, text.size() - nWritten);
    if (n <= 0) break;
    nWritten += static_cast<size_t>(n);
  }
  // close stands first so that it runs after a short write too; its own failure also makes the
  // file count as incomplete.
  const bool bComplete = ::close(fd) == 0 && nWritten == text.size();
  std::error_code ec;
  if (!bComplete) {
    fs::remove(name, ec);
    return false;
  }
  const CString sFile(name.c_str());
  // The hand-over file is touched only now that the macro file is whole, so a failed write leaves
  // it unchanged.
  bWriteIniString("General", "MacroFile", sFile, sHandOverFile);
  CString sRef;
  if (bGetCopyRef(sText, sRef)) bWriteIniString("General", "ReferencePoint", sRef, sHandOverFile);
  // fnRun must be finished with the macro file when it returns, because the file is deleted next.
  fnRun();
  fs::remove(name, ec);
  return true;
}
