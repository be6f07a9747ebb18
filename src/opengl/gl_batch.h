// Many small solids drawn as a few large batches. A roof of thousands of
// trusses draws each member with its own texture, offsets, winding and edge
// pass; compiled as they come, those state changes split the picture into
// tens of thousands of small draws. While a batch records, the drawing
// primitives (vGlBegin .. vGlEnd and the tessellator's) go to it instead of
// OpenGL: each vertex is taken into the frame that was current when the batch
// began, with its normal, texture coordinates and the state it was drawn with,
// and each face is turned to the winding OpenGL takes as the front. Replayed,
// the batch sets each state once and draws all triangles (or lines) drawn in
// it together: the same picture in a few draws.
//
// State changes made while recording still reach OpenGL (they are how the
// batch learns the state), so record outside a display list being compiled
// and put back the state the drawing left with vRestoreEndState after the
// replay. Normals, texture coordinates and vertices that the drawing sends to
// OpenGL itself, without gl_draw's primitives, are not caught.
#pragma once

#include <cstddef>
#include <vector>

class CRGlBatch {
 public:
  // Starts recording: later primitives are gathered here until vStop.
  void vStart();
  // Stops recording and notes the state the drawing left behind.
  void vStop();
  bool bRecording() const;

  // Draws every group: faces first, in the order their state first came up,
  // then lines; the current matrix must be the one current at vStart.
  void vReplay() const;
  // Sets again the state noted at vStop (texture, switches, colour, winding).
  void vRestoreEndState() const;

  size_t nGetGroupCount() const { return m_aGroups.size(); }
  size_t nGetTriangleCount() const;
  size_t nGetLineCount() const;

  // Called by gl_draw's primitives while recording.
  void vOnBegin(unsigned int nMode);
  void vOnVertex(double x, double y, double z);
  void vOnEnd();
  void vOnNormal(double x, double y, double z);
  void vOnTexCoord(double s, double t);

  // The state of one group, as OpenGL had it when a primitive began.
  struct CState {
    bool bLines = false;
    unsigned int nTexture = 0;
    bool bTexture = false;
    bool bLighting = false;
    bool bCull = false;
    bool bOffsetFill = false;
    float fOffsetFactor = 0;
    float fOffsetUnits = 0;
    int anPolygonMode[2] = {0, 0};
    float afColor[4] = {1, 1, 1, 1};
    bool operator==(const CState& o) const;
  };
  struct CVertex {
    float afPos[3];
    float afNormal[3];
    float afTex[2];
  };
  struct CGroup {
    CState state;
    std::vector<CVertex> aVertices;  // three a triangle or two a line
  };
  const std::vector<CGroup>& Groups() const { return m_aGroups; }

 private:
  // Keeps one of each line drawn more than once.
  static void vDropDoubleLines(std::vector<CVertex>& aLines);
  void vTakeState();
  // Whether the same line (either way round) went into the current group
  // among the last few hundred lines: a solid's faces repeat each other's
  // edges right after one another, and keeping those out while recording
  // saves storing and sorting them at vStop, which keeps one of each all the
  // same. Notes the line when it is new.
  bool bRepeatsRecentLine(const CVertex& a, const CVertex& b);
  void vNewRecentRound();
  // The drawing state OpenGL holds now (the polygon offsets only when the
  // fill offset is on, unless every value is wanted); the lines flag is left off.
  static CState ReadState(bool bAllOffsets);
  void vSetState(const CState& s) const;

  std::vector<CGroup> m_aGroups;
  // The primitive being recorded.
  unsigned int m_nMode = 0;
  std::vector<CVertex> m_aPrimitive;
  size_t m_nGroup = 0;
  bool m_bClockwise = false;
  // The current attributes, in the frame of vStart.
  double m_adNormal[3] = {0, 0, 1};
  double m_adTex[2] = {0, 0};
  // The model-view matrix of vStart, inverted; the last model-view and
  // texture matrices seen and the transforms into the frame of vStart.
  double m_adBaseInverse[16] = {};
  double m_adLastModelView[16] = {};
  double m_adLastTexture[16] = {};
  double m_adToBase[16] = {};
  double m_adNormalToBase[9] = {};
  bool m_bIdentityTexture = true;
  // The state at vStop.
  CState m_EndState;
  bool m_bEndClockwise = false;
  double m_adEndNormal[3] = {0, 0, 1};
  double m_adEndTex[4] = {0, 0, 0, 1};
  bool m_bStopped = false;
  // The recent lines: an open table of their ends, emptied (by a new
  // round number) whenever it is a quarter full.
  struct CRecentLine {
    float afEnds[6];
    size_t nGroup;
    unsigned int nRound;
  };
  std::vector<CRecentLine> m_aRecent;
  unsigned int m_nRecentRound = 0;
  size_t m_nRecentCount = 0;
};

// The batch being recorded, or null.
CRGlBatch* pGetRecordingBatch();
