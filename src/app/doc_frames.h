// The shell's answers to the document about its windows: the child frames
// that show a document (their list forms and plan views), the active plan
// view's extents and display items, and the application's drawing scales.
#pragma once

// Installs the document's frame link (CRDocFrameLink); idempotent.
void vInstallDocFrames();
