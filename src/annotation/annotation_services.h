// What the annotation objects ask of the libraries above them, one interface
// per providing library, installed by the composition root.
#pragma once

#include "geometry/point.h"
#include "platform/service.h"
#include "platform/tstring.h"

class CObArray;
class CRMeasObj;
class CVogDoc;

// The property dialogs of the plan annotations. mlineFromCommand: a new
// dimension line from its create command, which may ask for align points.
enum class ERAnnotationDialog {
  line,
  arc,
  circle,
  rectangle,
  polygon,
  text,
  mline,
  mlineFromCommand,
  groupmark,
  section,
  moduleLine
};

// The dialogs. Without them the objects' "edit properties" raises CNotSupportedException.
class CRAnnotationDialogServices {
 public:
  static constexpr const char* kServiceName = "annotation <- dialogs";
  virtual ~CRAnnotationDialogServices() = default;
  // Runs the dialog modally on the objects (bForSelection: opened on a
  // selection); non-zero when it ended with OK.
  virtual int nRunDialog(ERAnnotationDialog eDialog, CObArray& objects, bool bForSelection) = 0;
  // The picture file of an image rectangle of the project, chosen by the
  // user; empty when none was chosen (and without the dialogs).
  virtual CString sAskImageFile(const CVogDoc& doc) = 0;
};

// The trusses' faces. Without them no measure point lies on a truss face.
class CRAnnotationTrussServices {
 public:
  static constexpr const char* kServiceName = "annotation <- trusses";
  virtual ~CRAnnotationTrussServices() = default;
  // The start of the truss moved perpendicular onto face i, and the truss's
  // direction; false when the truss has no such face.
  virtual bool bTrussFacePoint(CRMeasObj& truss, int nFace, CGPoint& pnt, double& dAngle) = 0;
};

// The keys held while a symbol is dragged: with Ctrl held a text or a
// dimension line goes exactly where it is dropped instead of lining up with
// another. Without the service no key is held.
class CRAnnotationKeyServices {
 public:
  static constexpr const char* kServiceName = "annotation <- command keys";
  virtual ~CRAnnotationKeyServices() = default;
  virtual bool bIsCtrlDown() = 0;
};
