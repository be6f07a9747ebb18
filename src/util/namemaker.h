// Free names for new objects from a name pattern: "%" stands for a number,
// "&" for a letter sequence; the first of the two is the placeholder.
#pragma once

#include "platform/collections.h"
#include "platform/document.h"
#include "platform/tstring.h"

enum : int { kNoPlaceholder = 0, kNumberPlaceholder = 1, kLetterPlaceholder = 2 };

// The kind of the pattern's first "%" or "&" and its position.
int nGetPlaceholderKind(const CString& pattern, int& nPos);
// Matches a name against a pattern with its "#" characters removed: the name
// begins with the text before the placeholder (case ignored) and ends with the
// text after it, and the part between is all digits (kind 1) or all letters
// (kind 2). With the project's design code 3, a trailing "b" of a part longer
// than one character is dropped first. The kind, or 0.
int nMatchNamePattern(const CString& name, const CString& pattern, CString& middle, const CDocument* pDoc);

class CRNameMaker {
 public:
  // Letters are capitals when the document's common setting 69 is not 0.
  explicit CRNameMaker(const CDocument* pDoc);

  // The pattern with its placeholder filled so that no name in use repeats;
  // a pattern without placeholder as it is.
  CString sGetFreeName(const CString& pattern, const CStringArray& namesInUse) const;
  // The smallest number from 1 that no middle part of kind 1 holds.
  int nFirstFreeNumber(const CArray<int>& kinds, const CStringArray& middles) const;
  // The first letter sequence from "a" (or "A") that no middle part holds, case ignored.
  CString sFirstFreeLetters(const CArray<int>& kinds, const CStringArray& middles) const;
  // Counts in base 26: a, b, ... z, aa, ab, ...; "Zz" gives "AAa"; "" gives "a" (or "A").
  CString sNextLetters(const CString& letters) const;

 private:
  const CDocument* m_pDoc = nullptr;  // whose design code reads the names in use
  BOOL m_bCapitals = FALSE;
};

// Applying the result of a truss match (vApplyTrussMatching, vShiftMarks,
// vCloseMarkGaps, vAskDeleteFreedDesignFiles, vUpdateListViews) works on
// trusses, their marks and design files and the truss list, and is built with
// the truss subsystem (truss marks, lists and matching).
