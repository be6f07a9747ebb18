// INI files: the one way every subsystem reads and writes them.
//
// A small private-profile service of our own: sections and keys compare
// without regard to case, every value is text, and a file is rewritten
// atomically (a crash never leaves half a file). A file name without a folder
// lives in the INI folder (sGetIniFolder). Texts are UTF-8 in the program. A
// file is written in code page 1252 when every character has a 1252 form (the
// Windows peers read INI files so), else in UTF-8; a file keeps the encoding
// it was first read or written in (platform/profile.h). A file's text is kept
// between reads while the file does not change, so reading many keys costs one
// reading of the file; a write is seen by the next read (while a read scope,
// below, lives: a write by this program). Only regular files of
// at most 8 MiB are read: anything else reads as a missing file and is reported.
//
// Argument order throughout: section, key, default or value, any output
// buffer, the file name last. A null section, key or value has the meaning
// given at each function (enumeration, deletion, flushing).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/tstring.h"

struct stat;
struct CProfileLines;

// The folder for INI names without a folder: $TEGVALD_HOME when set, else
// $XDG_CONFIG_HOME/tegvald, else ~/.config/tegvald; with a trailing '/'.
CString sGetIniFolder();
// The file an INI name stands for (a bare name joined to the INI folder;
// backslashes of stored names converted).
CString sResolveIniPath(const CString& file);

int nGetIniInt(const char* section, const char* key, int nDefault, const char* file);
// Copies the value (or the default) into the buffer, cut to nSize-1 characters
// and terminated; with no key, the key names of the section; with no section,
// the section names, each ended by a zero and the list by a second zero.
// Answers the number of characters copied without the terminator.
// The buffer holds UTF-8, so sizes and the answer count bytes (characters for
// ASCII text); a cut never splits a character. A list that does not fit is cut
// and still ended by two zeros. A value in a pair of quotes loses them.
int nGetIniString(const char* section, const char* key, const char* def, char* buffer, int nSize, const char* file);
int nGetIniText(const char* section, const char* key, const char* def, CString& value, const char* file);
// The key's value as nGetIniText gives it with an empty default, for names
// whose lengths the caller knows (none is measured again); false when the
// value is empty or missing.
bool bGetIniValue(const CString& section, const CString& key, CString& value, const CString& file);
CString sGetIniString(const char* section, const char* key, const char* def, const char* file);
double dGetIniReal(const char* section, const char* key, double dDefault, const char* file);
// The section as "key=value" texts, each ended by a zero, the list by a second zero.
int nGetIniSection(const char* section, char* buffer, int nSize, const char* file);
// Every key of the section once with its value (as nGetIniString gives it), in
// file order, from one reading of the file; false when the section is missing.
bool bGetIniValues(const char* section, std::vector<std::pair<CString, CString>>& values, const char* file);
// A numbered list: the count key gives n, and the item format with 1 to n
// names each entry; every value (read as at most 255 characters) that is not
// empty goes to take, in order.
void vForEachIniListValue(const char* section, const char* countKey, const char* itemFormat, const char* file,
                          const std::function<void(const CString&)>& take);

// No value: deletes the key. No key and no value: deletes the section.
// Nothing at all: flushes (every write is on disk when it returns, so nothing to do).
// Texts that would break the file's lines (a line end, "]" in a section name,
// "=" in a key) are refused with false, and the file stays as it was.
bool bWriteIniString(const char* section, const char* key, const char* value, const char* file);
// Sets many keys of one section in one reading and writing of the file.
bool bWriteIniValues(const char* section, const std::vector<std::pair<CString, CString>>& values, const char* file);
// Replaces the section by "key=value" texts each ended by a zero, the list by a second zero.
bool bWriteIniSection(const char* section, const char* lines, const char* file);
bool bWriteIniInt(const char* section, const char* key, int value, const char* file);
bool bWriteIniLong(const char* section, const char* key, long value, const char* file);
bool bWriteIniReal(const char* section, const char* key, double value, const char* file);

// A short job that reads many keys of the same files (a printout's run, a
// project being made, a batch of exchange files): while a read scope lives on
// a thread, each INI file that thread reads is taken from the disk once, and
// its later reads answer from that text without looking at the disk again.
// Any write of an INI file by this program drops what the scope holds, so the
// job sees its own writes; changes made by others while it lives show once it
// ends. Every file read is held for the scope's life (a batch of a thousand
// design files is parsed once each): the job bounds what is held by the files
// it reads. Scopes nest; the outermost one's end lets the texts go.
class CIniReadScope {
 public:
  CIniReadScope();
  ~CIniReadScope();
  CIniReadScope(const CIniReadScope&) = delete;
  CIniReadScope& operator=(const CIniReadScope&) = delete;
};

// Within a read scope: the bytes a reader of its own has just taken from the
// file named `file` (found at nativePath; status of the file it opened) are
// handed over, so that the scope's reads of that name take them instead of
// the disk, parsed only when a key is first read. A name the scope has taken
// already keeps what it took. Outside a scope nothing is kept.
void vHandIniBytes(const char* file, const CString& nativePath, std::shared_ptr<const std::string> bytes,
                   const struct stat& status);
// Within a read scope: how the reader that handed over `bytes` for the name
// split them and the sections and keys it found (platform/profile.h,
// CProfileLines), so that the scope's text of them is neither split nor
// parsed again to index them. Only for the very bytes the scope holds of the
// name, before any key of it is read.
void vHandIniLines(const char* file, const std::shared_ptr<const std::string>& bytes, CProfileLines lines);
// Whether a read scope lives on this thread.
bool bInIniReadScope();
// Within a read scope: the bytes handed over for the name; null when none are.
std::shared_ptr<const std::string> pHeldIniBytes(const char* file);

// No INI file is held open between calls.
int nGetOpenIniCount();
void vCloseOpenIni();
// The INI trace of a long job (the opening of a project lists the design
// files of its trusses): the texts of the files it lists stay kept until it
// ends, so that each is read and parsed once, however many are read in turn.
// Init opens a trace with the file, Add adds a file (opening a trace when none
// is open), End closes the trace Init or Add opened: the files go when the
// outermost trace ends. Clear lets the files listed so far go.
void vInitIniTrace(const char* file);
void vAddIniTrace(const char* file);
void vClearIniTrace();
void vEndIniTrace();
