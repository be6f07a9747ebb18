// Project notes: a list of notes, each a title and a text (CRLF line ends,
// variables stored as numbered tags such as "<10>"), printed in the title
// block of a page frame.
#pragma once

#include <vector>

#include "platform/object.h"
#include "platform/tstring.h"

// The project stores its notes from this version on.
inline constexpr int kVerNotes = 302;

struct CRNotes {
  CString sTitle;
  CString sText;
  bool operator==(const CRNotes&) const = default;
};

class CRNotesAr : public CObject {
  DECLARE_SERIAL(CRNotesAr)

 public:
  CRNotesAr() = default;
  CRNotesAr(const CRNotesAr&) = default;
  CRNotesAr& operator=(const CRNotesAr&) = default;

  int GetSize() const { return static_cast<int>(m_aNotes.size()); }
  const CRNotes& operator[](int i) const { return m_aNotes.at(static_cast<size_t>(i)); }
  CRNotes& operator[](int i) { return m_aNotes.at(static_cast<size_t>(i)); }
  void Add(const CRNotes& note) { m_aNotes.push_back(note); }
  void RemoveAll() { m_aNotes.clear(); }

  // From 302 on: a 32-bit count, then title and text of each note. Reading appends.
  void Serialize(CArchive& ar) override;

  std::vector<CRNotes> m_aNotes;
};
