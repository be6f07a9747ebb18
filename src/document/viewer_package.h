// Helpers of the viewer packages that tests and the package export share.
#pragma once

#include "document/doc_state.h"

#include "platform/tstring.h"

// Removes the sections "Price", "Price_Ladder" and "Profit" (every one of each
// name) from a design file; true when the file was rewritten and, read back,
// holds none of them.
bool bStripPrices(const CString& sNativeKbi);

// A part of the project document (document/vogdoc.h): viewer packages: opening and creating them. The bodies are in
// document/viewer_package.cpp.
class CDocPackage : public virtual CDocState {
 public:
  // ---- Life cycle.
  // Opens a viewer package; any other file is refused. True when the project
  // may be shown (GetLoadResult().bOpens()); a refused package leaves the
  // document empty, and GetLoadResult says why.
  bool OnOpenDocument(const CString& path);
  // Unpacks the package into a fresh folder of its own under "TegvaldViewer"
  // in the temporary folder, private to this user (0700, files 0600), and
  // reads the ".vgp" inside; as OnOpenDocument. Only the folder this made is
  // removed when the document goes.
  bool bOpenViewerPackage(const CString& sPackage);
  // The unpack folder a package of that path is first offered:
  // "TegvaldViewer/<name>/" under the temporary folder (a private fall-back
  // when another user holds that name), or "<name>~2/", "<name>~3/" ... while
  // an open document of this program holds the plain one. Opening moves on to
  // the next name too when a link, a file or another user's folder stands there.
  static CString sGetUnpackFolder(const CString& sPackage);
  // What a package creation came to: expected and found PDF drawings for the
  // options dialog; false when the package was not written (a package of
  // that name then stays as it was), and why for the user.
  struct CRPackageResult {
    bool bWritten = false;
    CString sReason;
    int nPdfExpected = 0;
    int nPdfFound = 0;
    CStringArray failedSteps;  // each failed zip step's catalogue text (message 62031)
  };
  // The package is built whole apart and then takes the place of the file.
  CRPackageResult vCreateViewerPackage(const CString& sPackage, bool bKeepBackground, bool bUseLayers,
                                       const CString& sPdfFolder);

 protected:
  // Removes the unpack folder of a viewer package (m_sProjectDir).
  void vRemoveUnpackFolder();

 protected:
  CDocPackage() = default;
  ~CDocPackage() = default;
};
