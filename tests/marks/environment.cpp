/*
 * Registers the marks tests' shared environment during static initialization.
 */
#include "marks_fixture.h"

// GoogleTest takes ownership, so never delete this pointer.
const auto* const g_pMarksEnvironment = ::testing::AddGlobalTestEnvironment(new markstest::MarksEnvironment);
