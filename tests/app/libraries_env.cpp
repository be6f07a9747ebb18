// The shell saves and opens projects whose records the model libraries store
// through their own classes: those libraries are part of these tests.
#include "support/model_libraries_env.h"
