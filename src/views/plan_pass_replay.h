// CRPlanPassReplay: the truss passes of a plan view's paint, kept from one
// paint to the next and drawn again while nothing they are made from changed.
//
// The truss passes are most of a paint's time, and between two paints of a
// view most often nothing changed but what the view draws over them (a
// command's rubber band, the dot grid), or one truss changed. A paint that
// keeps records what each truss drew in each pass (device calls with their
// pens, in the view's logical coordinates) and the snapping entries it
// wrote, truss by truss; a later paint whose key matches draws the records
// and adds the entries instead of walking the trusses, and one whose key
// differs only in the fingerprints of a few trusses draws those trusses anew
// in their places and the others' records around them.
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
// and the device's mapping and size. In canvas mode, where the truss passes
// clip to the whole canvas, the key holds the canvas in place of the
// window's origin and clip box: a scroll draws what was kept again, in the
// canvas's logical units, where the window now stands. A truss whose
// drawing reads files it has not read into itself (a designed truss without
// members) or other objects of the project than those linked to it (a
// ladder, an infill section's preview) has a new fingerprint at every paint:
// it alone is drawn anew each time. A frame that shows the joints, which every designed truss
// reads from the design files, is not kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/draw_context_passes.h"
#include "model/layers.h"
#include "model/point_buffer.h"
#include "model/show_mode.h"
#include "model/view_transform.h"
#include "platform/dc_record.h"

class CDC;
class CObArray;
class CObject;
class CRecordingDC;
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

// What the truss passes drew in one pass: the records and the snapping
// entries in drawing order, held in chunks (the pass as kept first, then one
// for each truss drawn anew since), and the slices that cut them into what
// each truss drew.
struct CRKeptChunk {
  CPackedRecords records;
  std::vector<CRPntBufItem> entries;
  // Names these entries for the point buffer (CRPntBuffer::vAppendKept);
  // entries are never changed where they are kept, only replaced whole.
  std::uint64_t nEntriesStamp = 0;
  void vSetEntries(std::vector<CRPntBufItem> items) {
    entries = std::move(items);
    nEntriesStamp = CRPntBuffer::NewKeptStamp();
  }
};
// nPlace is the truss's place in the key's walk; what a pass drew outside
// any truss (bObject false) goes with the place before it.
struct CRKeptSlice {
  int nPlace = -1;
  bool bObject = false;
  int nChunk = 0;
  int nFirst = 0;  // records
  int nCount = 0;
  int nFirstEntry = 0;
  int nEntries = 0;
  // Where its records may leave pixels: a replay leaves out a slice the
  // window cannot show (the passes kept of a whole canvas).
  CRecordsReach reach;
};
struct CRKeptPass {
  int nPass = 0;
  std::vector<CRKeptChunk> chunks;
  std::vector<CRKeptSlice> slices;
  // The slices joined where they follow one another in a chunk: what a
  // replay hands the point buffer in one go (a pass as kept is one run).
  // Their reach is not kept: the records are drawn slice by slice.
  std::vector<CRKeptSlice> runs;
  // Where all the slices' records may leave pixels.
  CRecordsReach reach;
  // Records of the first chunk that no slice holds any more.
  size_t nDead = 0;
  void vMakeRuns();
};

// Draws the records of a kept pass into the device in their order, those of
// a slice the device's clip box cannot show left out; the device is left as
// drawing them all would leave it.
void vDrawKeptPass(const CRKeptPass& pass, CDC& dc);

// Cuts what a pass records into the slices of the trusses it walks, told of
// each by the walk (set on the recording context): where each truss's
// records and entries begin and end.
class CRPlanSliceRecorder final : public CRDrawWalkMarks {
 public:
  // Places: each truss of the key and its place in the walk.
  CRPlanSliceRecorder(CRecordingDC& dc, CRPntBuffer& buffer, const std::unordered_map<const void*, int>& places)
      : m_dc(dc), m_buffer(buffer), m_places(places) {}
  // A pass begins: what it records from here on is cut into slices.
  void vStartPass();
  void vBegin(const CRObject* pObject) override;
  void vEnd() override;
  // The pass: its records taken from the device, the entries the buffer
  // gained (named in the buffer as kept, so that the next paint's replay
  // finds them in place), and the slices in drawing order (empty ones left
  // out), the last stretch outside a truss closed.
  CRKeptPass TakePass(int nPass);

 private:
  void vClose(int nPlace, bool bObject);
  CRecordingDC& m_dc;
  CRPntBuffer& m_buffer;
  const std::unordered_map<const void*, int>& m_places;
  std::vector<CRKeptSlice> m_slices;
  int m_nDepth = 0;
  int m_nPlace = -1;  // of the truss being drawn, or of the last one
  int m_nPassEntry = 0;
  int m_nFirst = 0;
  int m_nFirstEntry = 0;
};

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
  // and those after it replay. A paint whose key is the last one's but for
  // the fingerprints of some of its trusses (no more than a quarter of them
  // or eight, the same trusses in the same order) patches: the changed trusses are drawn
  // anew and kept in their places, the others replayed.
  enum class Paint { kDraw, kKeep, kReplay, kPatch };
  // The start of a paint: kReplay when the kept passes answer the key (they
  // are then replayed in the order they were kept); otherwise they are
  // dropped. A key that is not keepable draws and keeps nothing. The key
  // comes without its trusses: addTrusses adds them (their fingerprints)
  // only when the rest of the key is that of the last paint, so a paint
  // after a change of the view or the project (a pan, a zoom, an edit) does
  // not make them; the paint after it compares them with none and keeps.
  Paint BeginPaint(CRPlanReplayKey key, const std::function<void(CRPlanReplayKey&)>& addTrusses);

  // Keeping: each truss of the key and its place in the walk, for the
  // recorder of the passes.
  const std::unordered_map<const void*, int>& Places() const { return m_places; }
  // Keeping: what a pass drew.
  void vKeep(CRKeptPass pass);
  // Replaying: the next kept pass, which must be nPass, drawn into the device
  // and its entries added to the buffer. False (nothing drawn) when the
  // paint asks for passes in another order than the kept one.
  bool bReplay(int nPass, CDC& dc, CRPntBuffer& buffer);
  // Patching: the next kept pass, which must be nPass, drawn into the device
  // in the walk's order: each changed truss by draw (which draws it alone in
  // this pass into the recording device, its entries into the buffer), then
  // its records replayed and kept in place of its old ones; the others'
  // records replayed and their entries added. False (nothing drawn) as for
  // bReplay.
  bool bPatch(int nPass, CDC& dc, CRPntBuffer& buffer, CRecordingDC& recording,
              const std::function<void(const CObject*)>& draw);
  // Nothing kept: the next paint draws anew.
  void vForget();
  // How the last paint drew the truss passes.
  Paint LastPaint() const { return m_last; }
  // The trusses the last patch drew anew.
  int nPatched() const { return static_cast<int>(m_changed.size()); }
  // Passes dropped are destroyed on a thread of their own, not by the paint
  // that dropped them: returns once every pass dropped so far is destroyed,
  // and how many of their records that thread has destroyed in all.
  static void vWaitForDroppedPasses();
  static std::size_t nDroppedRecordsDestroyed();

 private:
  struct CChanged {
    int nPlace;
    const CObject* pObject;
  };
  // The trusses whose fingerprints differ between the two lists of the key,
  // when the lists walk the same trusses and few of them differ.
  bool bFindChanged(const std::vector<std::uint64_t>& before, const std::vector<std::uint64_t>& now);
  void vMakePlaces();
  // Hands the kept passes to the thread that destroys them, and keeps none.
  void vDropPasses();
  CRPlanReplayKey m_key;    // of the last paint
  bool m_bSeen = false;     // a paint had m_key
  bool m_bTrusses = false;  // with its trusses
  bool m_bValid = false;    // the passes kept are those of m_key
  bool m_bReplaying = false;
  bool m_bPatching = false;
  // The patches have left too much behind: the next paint keeps afresh.
  bool m_bCompact = false;
  size_t m_nNext = 0;
  Paint m_last = Paint::kDraw;
  std::vector<CRKeptPass> m_passes;
  std::vector<CChanged> m_changed;
  std::unordered_map<const void*, int> m_places;
};
