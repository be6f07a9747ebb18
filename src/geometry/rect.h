// CGRect: the model-space plan rectangle (y up). The extreme-value keepers:
// the one way of picking the best of a run of candidates together with its item.
#pragma once

#include <cmath>

#include "geometry/point.h"
#include "platform/object.h"
#include "platform/types.h"

class CArchive;

class CGRect : public CObject {
  DECLARE_SERIAL(CGRect)

 public:
  double left = 0.0;
  double right = 0.0;
  double top = 0.0;
  double bottom = 0.0;

  CGRect() = default;
  // Note the argument order: left, top, right, bottom.
  CGRect(double dLeft, double dTop, double dRight, double dBottom)
      : left(dLeft), right(dRight), top(dTop), bottom(dBottom) {}
  explicit CGRect(const CRect& rc) : CGRect(rc.left, rc.top, rc.right, rc.bottom) {}
  // Left and bottom from the first corner, right and top from the second.
  CGRect(const CGPoint& first, const CGPoint& second)
      : left(first.x), right(second.x), top(second.y), bottom(first.y) {}
  CGRect(const CGRect& other) = default;
  CGRect& operator=(const CGRect& other) = default;

  // Bounds included; expects a normalised rectangle.
  // In line: the drawing context asks it for both ends of every segment.
  bool bContains(const CGPoint& p) const { return left <= p.x && p.x <= right && bottom <= p.y && p.y <= top; }
  CGPoint vGetCentre() const;
  // Widens the sides to take in a plan point.
  void vInclude(const CGPoint& p);
  void vInflate(double dx, double dy);
  void vNormalize();

  // left, right, top, bottom as doubles; no version gate, no scrambling.
  void Serialize(CArchive& ar) override;
};

// Keeps the best value offered together with its item. Every kind compares
// strictly, so among equal candidates the first one offered stays. Callers
// read m_bHeld, m_Value and m_Item directly; a keeper that was never offered
// anything holds a value-initialised item (null for pointers).
template <class V, class T>
class CGExtremeValue {
 public:
  T m_Item{};
  V m_Value{};
  bool m_bHeld = false;

  CGExtremeValue() = default;
  // Preset: holds the value and item from the start.
  CGExtremeValue(V value, const T& item) : m_Item(item), m_Value(value), m_bHeld(true) {}
  virtual ~CGExtremeValue() = default;

  virtual void vSet(V value, const T& item) {
    m_Value = value;
    m_Item = item;
    m_bHeld = true;
  }
  // Clears the held flag; value and item stay as they were.
  virtual void vReset() { m_bHeld = false; }
  virtual bool bIsBetter(V newValue, V heldValue) const = 0;

  void vOffer(V value, const T& item) { bOffer(value, item); }
  // The same as vOffer; answers whether the offer was taken.
  bool bOffer(V value, const T& item) {
    if (m_bHeld && !bIsBetter(value, m_Value)) return false;
    vSet(value, item);
    return true;
  }
};

template <class V, class T>
class CGMinValue : public CGExtremeValue<V, T> {
 public:
  using CGExtremeValue<V, T>::CGExtremeValue;
  bool bIsBetter(V newValue, V heldValue) const override { return newValue < heldValue; }
};

template <class V, class T>
class CGMaxValue : public CGExtremeValue<V, T> {
 public:
  using CGExtremeValue<V, T>::CGExtremeValue;
  bool bIsBetter(V newValue, V heldValue) const override { return newValue > heldValue; }
};

// A new value wins only when it is smaller by more than the tolerance.
template <class T>
class CGMinReal : public CGExtremeValue<double, T> {
 public:
  double m_dTolerance;
  explicit CGMinReal(double dTolerance) : m_dTolerance(dTolerance) {}
  bool bIsBetter(double newValue, double heldValue) const override {
    return std::fabs(newValue - heldValue) > m_dTolerance && newValue < heldValue;
  }
};

// A new value wins only when it is larger by more than the tolerance.
template <class T>
class CGMaxReal : public CGExtremeValue<double, T> {
 public:
  double m_dTolerance;
  explicit CGMaxReal(double dTolerance) : m_dTolerance(dTolerance) {}
  bool bIsBetter(double newValue, double heldValue) const override {
    return std::fabs(newValue - heldValue) > m_dTolerance && newValue > heldValue;
  }
};

// Running minimum and maximum of the values offered.
class CGMinMax {
 public:
  CGMinValue<double, double> m_Min;
  CGMaxValue<double, double> m_Max;

  // Offers v (with v as its item) to the minimum, then to the maximum.
  void vAdd(double v) {
    m_Min.vOffer(v, v);
    m_Max.vOffer(v, v);
  }
};

// The plan extent of objects: x ranges in the first pair, y in the second.
class CGExtent {
 public:
  CGMinMax m_X;
  CGMinMax m_Y;
};
