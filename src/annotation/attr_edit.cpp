/*
 * Gathers the attributes that a set of drawing objects has in common and later writes the edited
 * values back. The constructor reduces each attribute to one shared value or none, and vApply
 * stores the values that are set into the same objects. Both reach the objects through AttrsOf,
 * which hides their classes behind nullable pointers. The edit keeps raw object pointers, so the
 * objects must still exist when vApply runs.
 */
#include "annotation/attr_edit.h"

#include <cmath>
#include <functional>

#include "annotation/arc.h"
#include "annotation/line.h"
#include "annotation/polygon.h"
#include "annotation/rectangle.h"

namespace {

// The drawing attributes of one object, by its class.
struct CRAttrs {
  // Null marks an attribute that the object's class does not offer.
  short* pLineType = nullptr;
  short* pThickness = nullptr;
  BOOL* pFilled = nullptr;
  COLORREF* pFillColor = nullptr;
  CRPolygon* pPolygon = nullptr;
};

// The pointers lead into the object itself, so writing through them changes it. An object of
// another class yields all nulls, which leaves every shared value empty.
CRAttrs AttrsOf(CObject* p) {
  if (auto* l = dynamic_cast<CRLine*>(p)) return {&l->m_nLineType, &l->m_nThickness};
  if (auto* a = dynamic_cast<CRArc*>(p)) return {&a->m_nLineType, &a->m_nThickness};
  if (auto* c = dynamic_cast<CRCircle*>(p)) return {&c->m_nLineType, &c->m_nThickness, &c->m_bFilled, &c->m_fillColor};
  if (auto* r = dynamic_cast<CRRectangle*>(p))
    return {&r->m_nLineType, &r->m_nThickness, &r->m_bFilled, &r->m_fillColor};
  // No fill flag is offered here, so a single polygon among the objects leaves m_bFilled
  // undetermined.
  if (auto* g = dynamic_cast<CRPolygon*>(p)) return {&g->m_nLineType, &g->m_nThickness, nullptr, &g->m_fillColor, g};
  return {};
}

// The value every object has, or none when they differ or one lacks it.
template <class T>
std::optional<T> Shared(const CObArray& objects, const std::function<const T*(const CRAttrs&)>& get,
                        const std::function<bool(const T&, const T&)>& same = std::equal_to<T>()) {
  // The first object sets the value and later ones are compared with it, not with each other.
  // Spacings of 10, 10.08 and 9.95 share 10, although the last two differ by 0.13.
  std::optional<T> value;
  for (CObject* p : objects) {
    const T* v = get(AttrsOf(p));
    if (!v) return std::nullopt;
    if (!value)
      value = *v;
    else if (!same(*value, *v))
      return std::nullopt;
  }
  return value;
}

}  // namespace

CRDrawAttrEdit::CRDrawAttrEdit(const CObArray& objects) : m_objects(objects.begin(), objects.end()) {
  m_nLineType = Shared<short>(objects, [](const CRAttrs& a) { return a.pLineType; });
  m_nThickness = Shared<short>(objects, [](const CRAttrs& a) { return a.pThickness; });
  // Flags are compared by truth, so 1 and 2 count as the same state.
  m_bFilled = Shared<BOOL>(
      objects, [](const CRAttrs& a) { return a.pFilled; },
      [](const BOOL& x, const BOOL& y) { return (x != 0) == (y != 0); });
  m_fillColor = Shared<COLORREF>(objects, [](const CRAttrs& a) { return a.pFillColor; });
  // Builds the getter for one polygon member. It returns null for other classes, so a mixed
  // selection has no shared polygon values.
  const auto poly = [](auto member) {
    return [member](const CRAttrs& a) -> decltype(&(a.pPolygon->*member)) {
      return a.pPolygon ? &(a.pPolygon->*member) : nullptr;
    };
  };
  m_nPattern = Shared<int>(objects, poly(&CRPolygon::m_nPattern));
  m_nHatchLineType = Shared<short>(objects, poly(&CRPolygon::m_nHatchLineType));
  m_nHatchThickness = Shared<short>(objects, poly(&CRPolygon::m_nHatchThickness));
  m_bSnapToHatch = Shared<BOOL>(objects, poly(&CRPolygon::m_bSnapToHatch));
  m_dSpacing = Shared<double>(objects, poly(&CRPolygon::m_dSpacing),
                              [](const double& x, const double& y) { return std::fabs(x - y) <= 0.1; });
}

void CRDrawAttrEdit::vApply() const {
  for (CObject* p : m_objects) {
    const CRAttrs a = AttrsOf(p);
    // An empty value leaves each object's own setting alone, and so does a negative one, which is
    // not stored.
    if (m_nLineType && *m_nLineType >= 0 && a.pLineType) *a.pLineType = *m_nLineType;
    if (m_nThickness && *m_nThickness >= 0 && a.pThickness) *a.pThickness = *m_nThickness;
    if (m_bFilled && a.pFilled) *a.pFilled = *m_bFilled ? TRUE : FALSE;
    if (m_fillColor && a.pFillColor) *a.pFillColor = *m_fillColor;
    if (CRPolygon* g = a.pPolygon) {
      if (m_nPattern && *m_nPattern >= 0) g->m_nPattern = *m_nPattern;
      if (m_nHatchLineType && *m_nHatchLineType >= 0) g->m_nHatchLineType = *m_nHatchLineType;
      if (m_nHatchThickness && *m_nHatchThickness >= 0) g->m_nHatchThickness = *m_nHatchThickness;
      if (m_bSnapToHatch) g->m_bSnapToHatch = *m_bSnapToHatch ? TRUE : FALSE;
      if (m_dSpacing) g->vSetSpacing(*m_dSpacing);
    }
  }
}
