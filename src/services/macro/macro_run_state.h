// The state one run of the macro reader keeps while it reads its file; the
// keyword families share it. Internal to the reader.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "geometry/point_array.h"
#include "platform/tstring.h"
#include "platform/types.h"
#include "services/macro/macro_dimension.h"
#include "services/macro/macro_reader.h"
#include "services/macro/macro_roof.h"

class CRGroupObject;
class CRObject;
class CRTruss;
class CRWall;
class CVogDoc;

struct CRMacroReader::CRRunState {
  // The file's lines and where the reader stands.
  std::string text;
  size_t nPos = 0;
  int nLinesRead = 0;  // the lines read so far
  int nLine = 0;       // the line the messages name: a block's own lines, then its first again
  CString sCurrentLine;

  // 2-D drawings.
  int nLineType = -1;
  int nThickness = -1;
  CGPointArray polyline;
  bool bFill = false;
  COLORREF crFill = 0;
  CString sFont;
  CRGroupObject* pGroup = nullptr;
  bool bGroupPerLayer = false;
  std::map<int, CRGroupObject*> layerGroups;
  int nStartLayer = 0;

  // Walls: the current wall height, and the settings that reach the
  // following walls of this run only.
  double dWallHeight = 0.0;
  bool bCavity = false;
  double dCavity = 0.0;
  double dNextRefOffset = 0.0;
  bool bNextRefOffset = false;

  // Collected objects, in creation order; the run owns them until assembly.
  std::vector<CRObject*> lines;
  std::vector<CRObject*> circles;
  std::vector<CRObject*> arcs;
  std::vector<CRObject*> rectangles;
  std::vector<CRObject*> texts;
  std::vector<CRObject*> groups;
  std::vector<CRWall*> walls;
  std::vector<CRTruss*> layoutTrusses;
  std::vector<CRTruss*> runTrusses;  // the list trusses, also in the output

  std::vector<std::unique_ptr<CRDimensionParser>> dimensions;
  CRMacroRoofBuilder roof;

  explicit CRRunState(CVogDoc& doc);
  ~CRRunState();
  // Deletes everything still owned (groups delete their members).
  void vDeleteOwned();
};

// An object the run made, told the run's project at once: it is added to the
// project only when the run's objects are placed, and until then works on
// that project, whichever is current.
template <class T>
T* pMadeFor(CVogDoc* pDoc, T* pObj) {
  pObj->vSetDoc(pDoc);
  return pObj;
}
