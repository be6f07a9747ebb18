/*
 * Hands one TrussEnvironment to GoogleTest during static initialisation; GoogleTest takes
 * ownership of it.
 */
#include "truss_fixture.h"

const auto* const g_pTrussEnvironment = ::testing::AddGlobalTestEnvironment(new trusstest::TrussEnvironment);
