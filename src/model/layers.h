// CRLayers: the project's layer table. Every drawable object carries a layer
// number; whether it is drawn, picked, counted or designed follows from its
// layer. Normal layers hold the building and its annotations, background
// layers the imported background drawing.
#pragma once

#include "platform/collections.h"
#include "platform/object.h"
#include "platform/string_ids.h"
#include "platform/tstring.h"

class CRLayers : public CObject {
  DECLARE_SERIAL(CRLayers)

 public:
  struct sLayer_tab {
    CString sName;
    bool bVisible = true;
    bool bBackground = false;
  };

  // Layer 0 only (named by catalogue text 64242, visible, normal), only-current on.
  CRLayers();
  // Copying takes the only-current flag and the layers, not the show-background flag.
  CRLayers(const CRLayers& other);
  CRLayers& operator=(const CRLayers& other);

  int nGetCount() const { return m_Layers.GetCount(); }
  // A visible layer under the lowest free number; answers the number.
  int nAdd(const CString& sName, bool bBackground);
  // The lowest number 0 .. count - 1 that no layer has, else the count.
  int nGetFreeNumber() const;
  void vSet(int nNumber, const CString& sName, bool bVisible, bool bBackground);
  bool bRemove(int nNumber);
  // Empty when no layer has that number.
  CString sGetName(int nNumber) const;
  // The layer's own visible flag; false for a number the table does not hold.
  bool bIsShown(int nNumber) const;
  bool bIsBackground(int nNumber) const;
  // By name without regard to case; nKind 0 normal, 1 background, other any; -1 when none.
  int nFind(const CString& sName, int nKind) const;
  void vGetNormalNames(CStringArray& names) const;
  void vGetNormalNumbers(CArray<int>& numbers) const;
  void vGetBackgroundNames(CStringArray& names) const;
  void vGetBackgroundNumbers(CArray<int>& numbers) const;
  void vGetLayerNumbers(CArray<int>& numbers) const;
  // Background layers follow the show-background flag, else their own flag;
  // normal layers in only-current mode are shown exactly when current;
  // otherwise the current layer and the visible ones are shown. A number the
  // table does not hold counts as a visible normal layer.
  bool bIsVisible(int nNumber, int nCurrent) const;
  bool bEquals(const CRLayers& other) const;
  // At trace level 23, one log line per layer.
  void vTrace(int nLevel) const;

  bool bIsOnlyCurrent() const { return m_bOnlyCurrent != 0; }
  void vSetOnlyCurrent(bool bOnlyCurrent) { m_bOnlyCurrent = bOnlyCurrent ? 1 : 0; }
  bool bGetShowBackground() const { return m_bShowBackground != 0; }
  void vSetShowBackground(bool bShow) { m_bShowBackground = bShow ? 1 : 0; }

  void Serialize(CArchive& ar) override;

 private:
  const sLayer_tab* pFind(int nNumber) const;

  CMap<int, int, sLayer_tab, const sLayer_tab&> m_Layers;
  BYTE m_bOnlyCurrent = 1;
  BYTE m_bShowBackground = 0;
};

// The catalogue text that names layer 0.
