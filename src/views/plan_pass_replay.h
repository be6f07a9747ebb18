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
// The key holds, for every truss the passes walk, in their order, the truss
// and its fingerprint: each value of it those passes read (its library makes
// it, CRPlanFingerprintServices), made again at every paint, so that a truss
// changed directly, without the project knowing, is drawn anew all the same.
// Around them it holds what the whole frame is drawn with: a fingerprint of
// what the trusses draw from the project itself (its settings; what a truss
// draws from the objects linked to it is in its own fingerprint), the
// selection (its objects are drawn by the selection,
// not by the passes), the view's transformation, display settings and
// current layer, the layer table, the colours, the program's option flags
// and the device's mapping and size. A frame whose trusses draw from files
// they have not read into themselves (their joints; a designed truss
// without members) or from other objects of the project than those linked
// to them (a ladder, an infill section's preview) is not kept.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "model/layers.h"
#include "model/point_buffer.h"
#include "model/show_mode.h"
#include "model/view_transform.h"
#include "platform/dc_record.h"

class CDC;
class CObArray;
class CObject;
class CRSelAr;
class CVogDoc;

struct CRPlanReplayKey {
  const void* pDoc = nullptr;
  // What the trusses draw from the project in the display settings below.
  std::uint64_t nProject = 0;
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
  // The program's option flags (one bit each): some choose how trusses fill.
  unsigned nOptions = 0;
  // Each truss walked and its fingerprint, in the walk's order.
  std::vector<std::uint64_t> trusses;
  // False when something the passes draw is not in the key: the frame is
  // drawn and nothing kept.
  bool bKeepable = true;

  // All but the trusses alike.
  bool bEqualsFrame(const CRPlanReplayKey& other) const;
};

// The key's parts that belong to the device and the program (mapping, size,
// colours, option flags); the caller fills the project's and the view's.
void vFillDeviceKey(CRPlanReplayKey& key, const CDC& dc);
void vFillSelectionKey(CRPlanReplayKey& key, const CRSelAr* pSelection);
// The project's part, in the key's display settings (filled first); the key
// is not keepable when no library makes it.
void vFillProjectKey(CRPlanReplayKey& key, CVogDoc* pDoc);
// Adds each object of the array and its fingerprint in the key's display
// settings (filled first); the key is no longer keepable when an object has
// none (or no library makes them).
void vAddTrussesToKey(CRPlanReplayKey& key, const CObArray* pTrusses);

class CRPlanPassReplay {
 public:
  // Turned on for every plan view, or off. On unless the environment's
  // TEGVALD_PLAN_REPLAY is 0.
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
  // dropped. A key that is not keepable draws and keeps nothing. The key
  // comes without its trusses: addTrusses adds them (their fingerprints)
  // only when the rest of the key is that of the last paint, so a paint
  // after a change of the view or the project (a pan, a zoom, an edit) does
  // not make them; the paint after it compares them with none and keeps.
  Paint BeginPaint(CRPlanReplayKey key, const std::function<void(CRPlanReplayKey&)>& addTrusses);

  // Keeping: pass nPass drew these records and wrote the buffer's entries
  // from nFirstEntry on.
  void vKeep(int nPass, std::vector<CDCRecord> records, const CRPntBuffer& buffer, int nFirstEntry);
  // Replaying: the next kept pass, which must be nPass, drawn into the device
  // and its entries added to the buffer. False (nothing drawn) when the
  // paint asks for passes in another order than the kept one.
  bool bReplay(int nPass, CDC& dc, CRPntBuffer& buffer);
  // Nothing kept: the next paint draws anew.
  void vForget();
  // How the last paint drew the truss passes.
  Paint LastPaint() const { return m_last; }

 private:
  struct CKeptPass {
    int nPass = 0;
    std::vector<CDCRecord> records;
    std::vector<CRPntBufItem> entries;
  };
  CRPlanReplayKey m_key;    // of the last paint
  bool m_bSeen = false;     // a paint had m_key
  bool m_bTrusses = false;  // with its trusses
  bool m_bValid = false;    // the passes kept are those of m_key
  bool m_bReplaying = false;
  size_t m_nNext = 0;
  Paint m_last = Paint::kDraw;
  std::vector<CKeptPass> m_passes;
};
