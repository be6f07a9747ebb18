// Project notes: the variables of note texts (numbered tags such as "<10>",
// shown by their names), the predefined notes of the two notes files per
// language (the supplied "notes_<code>.int" and the user's "notes2<code>.int":
// [General] "NumberOfNotes" and "Title_%i", [Text_%i] "Text" with each line
// end written as "||"), and the text the page frame prints for the notes.
#pragma once

#include <functional>

#include "platform/tstring.h"
#include "services/records/notes.h"

class CRCommon;

// The variables' display names: catalogue strings 64960 .. 65008.
inline constexpr unsigned kIdsNoteVariableFirst = 64960;
inline constexpr int kNoteVariables = 49;
// The tag number of variable i (0 .. 48), in the order they are applied.
int nNoteVariableTag(int i);

// bToNames: every tag becomes its name; otherwise every name its tag. Pairs
// apply in table order, each replacing all occurrences. Names the catalogue
// lacks are left out.
CString sConvertNoteVariables(const CString& sText, bool bToNames);

// Note i of a notes file: false when its title is empty.
bool bReadPredefinedNote(int i, CRNotes& note, const CString& sFile);
// Writes the note into the user's file as number *pnNumber, or with -1 into
// the first free number (a note whose title is empty), else a new one at the
// end ("NumberOfNotes" is raised only then). *pnNumber holds the number used.
bool bWritePredefinedNote(int* pnNumber, const CRNotes& note, const CString& sUserFile);
// The note of that title (without regard to case): the user's file first,
// then the supplied one.
bool bFindPredefinedNote(const CString& sTitle, CRNotes& note, const CString& sUserFile, const CString& sSuppliedFile);

// Resolves the first field reference ("<" number ">") of a text in place;
// false when none could be resolved. The page frame's field texts give it.
using FResolveNoteField = std::function<bool(CString& sText)>;

// The notes text of the page frame's notes field: the font control line
// "[<font>,<size x 10>]", the caption when common setting 217 is set, then
// each note and a blank line; numbered (common setting 204 = 1) notes get their
// fields resolved, their own control line in front and continuation lines
// indented under the text.
CString sGetNotesText(const CRNotesAr& notes, const CRCommon& common, const CString& sCaption,
                      const FResolveNoteField& resolve);
