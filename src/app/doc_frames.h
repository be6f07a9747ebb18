// The shell's answers to the document about its windows: the child frames
// that show a document (their list forms and plan views), the active plan
// view's extents and display items, the application's drawing scales, and
// the warning about trusses of one mark on each other.
#pragma once

class CRDocFrameLink;
class CVogDoc;

// The document's frame link of the program (one for the run).
CRDocFrameLink& AppFrameLink();
// Every view of the document takes the document's changes.
void vUpdateAllViews(CVogDoc& doc);
