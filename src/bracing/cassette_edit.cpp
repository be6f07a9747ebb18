/*
 * Reads the values that several cassettes have in common into a CRCassetteEdit and writes such an
 * edit back to them. SharedCassetteValues leaves a field empty where the cassettes differ, and
 * vApplyCassetteEdit skips empty fields, so differing values survive an edit untouched.
 */
#include "bracing/cassette_edit.h"

#include <cmath>

#include "bracing/cassette.h"

namespace {

constexpr int kOffsets = 4;

// An empty list and a disagreement both give no value. Each value is compared with the first, so a
// tolerance cannot add up: 0, 0.008 and 0.016 do not agree within 0.01.
template <class T, class Get, class Same>
std::optional<T> Shared(const std::vector<CRCassette*>& cassettes, Get get, Same same) {
  std::optional<T> value;
  for (const CRCassette* c : cassettes) {
    const T v = get(*c);
    if (!value)
      value = v;
    else if (!same(*value, v))
      return std::nullopt;
  }
  return value;
}

}  // namespace

CRCassetteEdit SharedCassetteValues(const std::vector<CRCassette*>& cassettes) {
  CRCassetteEdit e;
  const auto equal = [](const auto& a, const auto& b) { return a == b; };
  e.sName = Shared<CString>(
      cassettes, [](const CRCassette& c) { return c.m_sName; }, equal);
  e.nLineType = Shared<short>(
      cassettes, [](const CRCassette& c) { return c.m_nLineType; }, equal);
  e.nThickness = Shared<short>(
      cassettes, [](const CRCassette& c) { return c.m_nThickness; }, equal);
  e.bOffsetsEditable = !cassettes.empty();
  // Both counts are checked because the loop below reads four offsets from every cassette.
  for (const CRCassette* c : cassettes)
    if (c->m_aPoints.GetSize() != kOffsets || c->m_aOffsets.GetSize() != kOffsets) e.bOffsetsEditable = false;
  if (!e.bOffsetsEditable) return e;
  for (int i = 0; i < kOffsets; ++i)
    e.adOffset[i] = Shared<double>(
        cassettes, [i](const CRCassette& c) { return c.m_aOffsets[i]; },
        [](double a, double b) { return std::fabs(a - b) < kSameCassetteOffset; });
  return e;
}

void vApplyCassetteEdit(const CRCassetteEdit& e, const std::vector<CRCassette*>& cassettes) {
  for (CRCassette* c : cassettes) {
    if (e.sName && !e.sName->IsEmpty()) c->m_sName = *e.sName;
    if (e.nLineType) c->m_nLineType = *e.nLineType;
    if (e.nThickness) c->m_nThickness = *e.nThickness;
    if (!e.bOffsetsEditable || c->m_aOffsets.GetSize() != kOffsets) continue;
    for (int i = 0; i < kOffsets; ++i)
      if (e.adOffset[i]) c->m_aOffsets.SetAt(i, *e.adOffset[i]);
  }
}
