/*
 * Checks that the checksum, fed in two pieces, gives the standard CRC-32 check value.
 */
#include "settings/crc32.h"

#include <gtest/gtest.h>

namespace {

TEST(Crc32, GivesTheStandardCheckValue) {
    settings::Crc32 checksum;
    checksum.add("1234");
    checksum.add("56789");
    EXPECT_EQ(checksum.value(), 0xCBF43926u);
}

} // namespace
