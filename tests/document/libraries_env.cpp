// The document stores the records of the libraries built so far through their
// own classes: those libraries are part of these tests.
#include "support/model_libraries_env.h"
