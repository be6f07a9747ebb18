// A project's trusses filed by mark and by design name (any case, each list
// in the arrays' order) and the main type 3 trusses, so that writing the
// exchange file of one truss finds its variants, its same-mark trusses and
// the trusses it may rest on without walking the whole project: writing the
// files of all trusses then grows with their number instead of its square.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/tstring.h"

class CObArray;
class CObject;
class CRTruss;

class CRTrussMarkIndex {
 public:
  // The arrays one after another, as one list; a null array adds nothing.
  explicit CRTrussMarkIndex(std::vector<const CObArray*> arrays);

  // Still built from these arrays: the same arrays, each of the same size
  // with the same first and last objects. The trusses stand still while a
  // batch writes their files; one added or removed shows here.
  bool bBuiltFrom(const std::vector<const CObArray*>& arrays) const;
  // Built from the same arrays, whatever they hold now.
  bool bSameArrays(const std::vector<const CObArray*>& arrays) const;
  // The trusses whose mark equals the text in any case, in the arrays' order.
  const std::vector<const CRTruss*>& OfMark(const CString& sMark) const;
  // The trusses whose design name equals the text in any case, in order.
  const std::vector<const CRTruss*>& OfDesign(const CString& sDesignName) const;
  // The trusses of main type 3, in order.
  const std::vector<const CRTruss*>& Main3() const { return m_main3; }

 private:
  struct Shape {
    const CObArray* pArray;
    int nSize;
    const CObject* pFirst;
    const CObject* pLast;
  };
  static Shape ShapeOf(const CObArray* pArray);

  std::vector<Shape> m_shapes;
  std::unordered_map<std::string, std::vector<const CRTruss*>> m_marks;
  std::unordered_map<std::string, std::vector<const CRTruss*>> m_designs;
  std::vector<const CRTruss*> m_main3;
};
