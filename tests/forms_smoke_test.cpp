/*
 * Checks that a 16-bit product of 40000, above 32767, throws.
 */
#include <gtest/gtest.h>
#include "platform/Errors.h"
TEST(Errors, Overflow16) { EXPECT_THROW(vorka::CheckedMul16(200, 200), vorka::RuntimeError); }
