// The string catalogue of the source tree, loaded by the tests that read
// texts of it, whatever catalogue the environment names (or none).
#pragma once

#include <gtest/gtest.h>

#include "platform/resources.h"

inline void vLoadSourceCatalogue() { ASSERT_TRUE(bLoadCatalogue(TEGVALD_SOURCE_DIR "/data/ZuzUdezuv_SA.lang")); }
