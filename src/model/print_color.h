// CRPrintColor: the colour a drawable object prints and draws with, and
// whether that colour replaces the colour of the object's kind.
#pragma once

#include "platform/types.h"

class CArchive;

class CRPrintColor {
 public:
  CRPrintColor() = default;
  CRPrintColor(const CRPrintColor&) = default;
  CRPrintColor& operator=(const CRPrintColor&) = default;

  COLORREF nGetColor() const { return m_nColor; }
  void vSetColor(COLORREF color) { m_nColor = color & 0x00FFFFFFu; }
  bool bGetOwnColor() const { return m_bOwnColor; }
  void vSetOwnColor(bool bOwn) { m_bOwnColor = bOwn; }
  bool bEquals(const CRPrintColor& other) const {
    return m_bOwnColor == other.m_bOwnColor && m_nColor == other.m_nColor;
  }
  // The own colour when it is asked for, else colour nDefaultColor of the colour table.
  COLORREF nGetDrawColor(int nDefaultColor) const;

  // The own-colour flag as four bytes, then red, green, blue; the owner decides
  // whether its file version holds the record.
  void Serialize(CArchive& ar);

 private:
  COLORREF m_nColor = 0;
  bool m_bOwnColor = false;
};
