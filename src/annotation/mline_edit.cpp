/*
 * Gathers the properties of several dimension lines into one set of editable values and writes the
 * edited values back. A property on which the lines disagree is left empty, and an empty field in
 * turn leaves that property of each line as it was. Kind numbers are split into a shape with join
 * and direction flags for editing and put together again on applying. The constructor also works
 * out which shapes and directions the measure points permit and collects the texts offered for
 * choice.
 */
#include "annotation/mline_edit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "annotation/mpoint.h"

namespace {

// Every line answers the same value, within the tolerance.
template <class T, class Get, class Same>
std::optional<T> MlineEditShared(const std::vector<CRMLine*>& lines, Get get, Same same) {
  // Each value is compared with the first, not with its neighbour: 2.5, 2.58 and 2.42 agree within
  // 0.1 although the last two are further apart. No lines give the same empty result as differing
  // ones.
  std::optional<T> value;
  for (const CRMLine* p : lines) {
    const T v = get(*p);
    if (!value)
      value = v;
    else if (!same(*value, v))
      return std::nullopt;
  }
  return value;
}

template <class T, class Get>
std::optional<T> MlineEditShared(const std::vector<CRMLine*>& lines, Get get) {
  return MlineEditShared<T>(lines, get, [](const T& a, const T& b) { return a == b; });
}

}  // namespace

// Kind 10 becomes arrows with join and backward set. Kinds 5 and 6 get neither direction, and an
// unknown number keeps the default shape without flags.
CRMLineShape CRMLineShape::FromKind(short nKind) {
  CRMLineShape s;
  switch (nKind) {
    case 1:
    case 2:
      s.m_eShape = chain;
      break;
    case 3:
    case 4:
      s.m_eShape = running;
      break;
    case 5:
      s.m_eShape = angle;
      break;
    case 6:
      s.m_eShape = level;
      break;
    case 7:
    case 8:
    case 9:
    case 10:
      s.m_eShape = arrows;
      break;
    default:
      break;
  }
  s.m_bJoin = nKind == 2 || nKind == 9 || nKind == 10;
  s.m_bBackward = nKind == 4 || nKind == 8 || nKind == 10;
  s.m_bForward = nKind == 1 || nKind == 2 || nKind == 3 || nKind == 7 || nKind == 9;
  return s;
}

// Reverse of FromKind. Chains ignore the direction flags, while running and arrow shapes need
// exactly one of them. The level shape gives no kind, so vApply leaves the types unchanged.
std::optional<short> CRMLineShape::nGetKind() const {
  const bool bForwardOnly = m_bForward && !m_bBackward;
  const bool bBackwardOnly = m_bBackward && !m_bForward;
  switch (m_eShape) {
    case chain:
      return m_bJoin ? 2 : 1;
    case running:
      if (bForwardOnly) return 3;
      if (bBackwardOnly) return 4;
      return std::nullopt;
    case arrows:
      if (bForwardOnly) return m_bJoin ? 9 : 7;
      if (bBackwardOnly) return m_bJoin ? 10 : 8;
      return std::nullopt;
    case angle:
      return 5;
    default:
      return std::nullopt;
  }
}

// Moves the text to the front and trims the list from its old end: with limit 3, adding C to A, B,
// C gives C, A, B. Running backwards keeps RemoveAt from shifting entries not yet checked.
void vRememberText(CStringArray& texts, const CString& sText, int nLimit) {
  for (int i = texts.GetSize() - 1; i >= 0; --i)
    if (texts[i] == sText) texts.RemoveAt(i);
  texts.InsertAt(0, sText);
  while (texts.GetSize() > nLimit) texts.RemoveAt(texts.GetSize() - 1);
}

// Needs at least one line, since the align-point switch is read from the first. Angle and level
// are offered only when each line has exactly three points or exactly one.
CRMLineEdit::CRMLineEdit(const std::vector<CRMLine*>& lines, const CObArray* pDocLines, const CStringArray& remembered,
                         bool bFromCommand)
    : m_lines(lines) {
  m_bAngleAllowed = true;
  m_bLevelAllowed = true;
  for (const CRMLine* p : lines) {
    m_bAngleAllowed = m_bAngleAllowed && p->m_arrMPoints.size() == 3;
    m_bLevelAllowed = m_bLevelAllowed && p->m_arrMPoints.size() == 1;
    // Points all on one level cannot be measured vertically, all in one column not horizontally.
    if (p->m_arrMPoints.empty()) continue;
    CGPoint first;
    p->m_arrMPoints[0]->vGetPnt(first);
    bool bSameY = true;
    bool bSameX = true;
    for (const CRMPoint* m : p->m_arrMPoints) {
      CGPoint q;
      m->vGetPnt(q);
      bSameY = bSameY && std::fabs(q.y - first.y) <= 0.001;
      bSameX = bSameX && std::fabs(q.x - first.x) <= 0.001;
    }
    // One such line is enough to rule the direction out for the whole selection. A line with a
    // single point rules out both.
    if (bSameY) m_bVerticalAllowed = false;
    if (bSameX) m_bHorizontalAllowed = false;
  }
  if (const auto nKind = MlineEditShared<short>(lines, [](const CRMLine& l) { return l.m_nType; }))
    m_shape = CRMLineShape::FromKind(*nKind);
  m_nDirection = MlineEditShared<short>(lines, [](const CRMLine& l) { return l.m_nDirection; });
  m_dTextHeight = MlineEditShared<double>(
      lines, [](const CRMLine& l) { return l.m_dTextHeight; },
      [](double a, double b) { return std::fabs(a - b) <= 0.1; });
  m_dLegLength = MlineEditShared<double>(
      lines, [](const CRMLine& l) { return l.m_dLegLength; },
      [](double a, double b) { return std::fabs(a - b) <= 0.01; });
  m_scale = MlineEditShared<CRScaleRatio>(lines, [](const CRMLine& l) { return l.m_Scale; });
  m_nTextPos = MlineEditShared<int>(lines, [](const CRMLine& l) { return l.m_nTextPos; });
  // Differing texts leave the initial text as it is; vApply compares against it to tell whether
  // the user typed something.
  if (const auto sText = MlineEditShared<CString>(lines, [](const CRMLine& l) { return l.m_sText; }))
    m_sInitialText = *sText;
  m_bAskAlignPoints = !lines.front()->m_bNoAlignPoints;
  m_bAlignSwitchEnabled = bFromCommand;

  std::vector<CString> own;
  if (pDocLines) {
    for (CObject* p : *pDocLines) {
      const CString& s = static_cast<const CRMLine*>(p)->m_sText;
      if (!s.IsEmpty() && std::find(own.begin(), own.end(), s) == own.end()) own.push_back(s);
    }
  }
  // The document's own texts come first, then remembered ones not among them. Own A, B and
  // remembered B, C give A, B, the separator, C; the separator appears only when both parts have
  // entries.
  m_textChoices = own;
  std::vector<CString> others;
  for (int i = 0; i < remembered.GetSize(); ++i)
    if (std::find(own.begin(), own.end(), remembered[i]) == own.end()) others.push_back(remembered[i]);
  if (!own.empty() && !others.empty()) m_textChoices.push_back("-----");
  m_textChoices.insert(m_textChoices.end(), others.begin(), others.end());
}

// Writes the fields to each line and returns the leg length entered, or nothing if that field was
// empty.
std::optional<double> CRMLineEdit::vApply(const CRMLineShape& shape, std::optional<short> nDirection,
                                          const CString& sTextHeight, const CString& sLegLength, const CString& sScale,
                                          const CString& sText, std::optional<int> nTextPos, bool bAskAlignPoints,
                                          CStringArray& remembered) const {
  const std::optional<short> nKind = shape.nGetKind();
  std::optional<double> legLength;
  if (!sLegLength.IsEmpty()) legLength = std::atof(sLegLength);
  CString text = m_sInitialText;
  // An untouched field must not overwrite differing texts. Clearing a shared text counts as a
  // change and empties it on the lines, but an empty text is not remembered.
  const bool bTextChanged = sText != m_sInitialText;
  if (bTextChanged) {
    text = sText;
    text.Trim();
    if (!text.IsEmpty()) vRememberText(remembered, text);
  }
  for (CRMLine* p : m_lines) {
    if (nKind) p->m_nType = *nKind;
    if (nDirection) p->m_nDirection = *nDirection;
    if (!sTextHeight.IsEmpty()) p->m_dTextHeight = std::atof(sTextHeight);
    if (legLength) p->m_dLegLength = *legLength;
    if (!sScale.IsEmpty()) p->m_Scale = CRScaleRatio(sScale);
    if (bTextChanged) p->m_sText = text;
    if (nTextPos) p->m_nTextPos = *nTextPos;
    // Unlike the other properties this switch has no empty state, so it is set on each line even
    // when they differed before.
    p->m_bNoAlignPoints = bAskAlignPoints ? 0 : 1;
  }
  return legLength;
}
