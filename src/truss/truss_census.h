// A count of the trusses made and destroyed in this run of the program. An
// index that keeps pointers to trusses remembers the count it was built at:
// when the count moved, a truss it names may be gone, and another may have
// taken its place under the same address.
#pragma once

unsigned long long nTrussLifeEvents();
