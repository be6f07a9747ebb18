// CRPlanPassReplay: the truss passes of a plan view's paint, kept from one
// paint to the next and drawn again while nothing they are made from changed.
//
// The truss passes are most of a paint's time, and between two paints of a
// view most often nothing changed but what the view draws over them (a
// command's rubber band, the dot grid). A paint that keeps records what each
// truss pass drew (device calls with their pens, in the view's logical
// coordinates) and the snapping entries it wrote; a later paint whose key
// matches draws the records and adds the entries instead of walking the
// trusses.
//
// The key holds the project's model generation (raised by every change that
// goes through the project), the selection (its objects are drawn by the
// selection, not by the passes), the view's transformation, display settings
// and current layer, the layer table, the colours and the device's mapping
// and size. A truss changed directly, without the project knowing, leaves the
// generation as it was: the replay is therefore off unless turned on
// (TEGVALD_PLAN_REPLAY=1 in the environment).
#pragma once

#include <vector>

#include "model/layers.h"
#include "model/point_buffer.h"
#include "model/show_mode.h"
#include "model/view_transform.h"
#include "platform/dc_record.h"

class CDC;
class CObject;
class CRSelAr;

struct CRPlanReplayKey {
  const void* pDoc = nullptr;
  unsigned long long nModelGeneration = 0;
  std::vector<const CObject*> selection;
  const CGViewTransform* pTransform = nullptr;
  CGViewTransform transform;
  CRShowMode show;
  CRLayers layers;
  bool bShowBackground = false;
  bool bOnlyCurrent = false;
  int nFrameLayer = 0;
  std::vector<COLORREF> colours;
  int nMapMode = 0;
  CPoint viewportOrg, windowOrg;
  CSize viewportExt, windowExt;
  CRect clip;
  CDeviceInfo device;
  bool bScreen = true;
  bool bPrintPreview = false;

  bool bEquals(const CRPlanReplayKey& other) const;
};

// The key's parts that belong to the device and the program (mapping, size,
// colours); the caller fills the project's and the view's.
void vFillDeviceKey(CRPlanReplayKey& key, const CDC& dc);
void vFillSelectionKey(CRPlanReplayKey& key, const CRSelAr* pSelection);

class CRPlanPassReplay {
 public:
  // Turned on for every plan view, or off. Off unless the environment's
  // TEGVALD_PLAN_REPLAY is 1.
  static void vSetEnabled(bool bEnabled);
  static bool bEnabled();

  // How a paint draws the truss passes. Keeping costs more than drawing, so
  // a paint keeps only when the paint before it had the same key: while
  // something changes at every paint (a drag), the passes are drawn as
  // without the replay; the second paint after the change keeps, the third
  // and those after it replay.
  enum class Paint { kDraw, kKeep, kReplay };
  // The start of a paint: kReplay when the kept passes answer the key (they
  // are then replayed in the order they were kept); otherwise they are
  // dropped.
  Paint BeginPaint(CRPlanReplayKey key);

  // Keeping: pass nPass drew these records and wrote the buffer's entries
  // from nFirstEntry on.
  void vKeep(int nPass, std::vector<CDCRecord> records, const CRPntBuffer& buffer, int nFirstEntry);
  // Replaying: the next kept pass, which must be nPass, drawn into the device
  // and its entries added to the buffer. False (nothing drawn) when the
  // paint asks for passes in another order than the kept one.
  bool bReplay(int nPass, CDC& dc, CRPntBuffer& buffer);
  // Nothing kept: the next paint draws anew.
  void vForget();

 private:
  struct CKeptPass {
    int nPass = 0;
    std::vector<CDCRecord> records;
    std::vector<CRPntBufItem> entries;
  };
  CRPlanReplayKey m_key;  // of the last paint
  bool m_bSeen = false;   // a paint had m_key
  bool m_bValid = false;  // the passes kept are those of m_key
  bool m_bReplaying = false;
  size_t m_nNext = 0;
  std::vector<CKeptPass> m_passes;
};
