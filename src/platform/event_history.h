// The event history: the last commands, text lines and typed keys the program
// saw, kept in memory all the time so the crash log can end each entry with
// them.
#pragma once

#include <cstddef>
#include <deque>

#include "platform/tstring.h"

class CArchive;
class CFile;

// A list that keeps at most a set number of entries: adding at the tail
// removes the head once the count exceeds the maximum.
template <typename T>
class CGLimitList {
 public:
  explicit CGLimitList(size_t nMax) : m_nMax(nMax) {}
  void vAddTail(const T& item) {
    m_items.push_back(item);
    if (m_items.size() > m_nMax) m_items.pop_front();
  }
  void vRemoveAll() { m_items.clear(); }
  size_t nGetCount() const { return m_items.size(); }
  size_t nGetMaximum() const { return m_nMax; }
  auto begin() const { return m_items.begin(); }
  auto end() const { return m_items.end(); }

 private:
  size_t m_nMax;
  std::deque<T> m_items;
};

// The process-wide history of 30 texts, oldest first.
CGLimitList<CString>& GetEventHistory();

// "WM_COMMAND: %d, %d;  %d. %s\n": the low and high 16 bits of wParam, lParam and the tag.
void vAddCommandEvent(const char* pszTag, unsigned long wParam, long lParam);
// The text and a line feed.
void vAddTextEvent(const CString& sText);
// "%c (%d)\n": a typed character and its code.
void vAddKeyEvent(unsigned nChar);

// Writes every text of the history, oldest first, at the file's position:
// exactly its bytes, nothing added. The file stays open, the history unchanged.
void vWriteRecentEvents(CFile& file);
