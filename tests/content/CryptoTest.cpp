#include <gtest/gtest.h>

#include "content/crypto/Crc32.h"

namespace quillon {
namespace {

TEST(Crc32Test, CheckValue) { EXPECT_EQ(Crc32::Compute("123456789"), 0xCBF43926u); }

}  // namespace
}  // namespace quillon
