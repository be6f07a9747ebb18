// Whether a hip truss needs an opening for a jack truss resting on it: the
// jack truss's own "HipOpen" when its exchange file gives one; otherwise, by
// the project's settings, from the rise of the jack truss's level load line
// over its supports against the hip's height, or from the web definition its
// row takes in the hip definition.
#pragma once

class CRTruss;
class CVogDoc;

// 0 or 1 (or the value the jack truss's exchange file holds); 0 unless the
// jack truss's flat type index is 1.
int nGetHipOpen(const CRTruss& hip, CVogDoc& doc, const CRTruss& jack);
