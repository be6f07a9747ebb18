#pragma once

// Registers the record classes of the document's slots that have no run-time
// class of their own: the design program's order of marks and the joints.
void vRegisterDocRecordClasses();
