// The code page's table is the core's (tests/text); here, what the crossing
// from QString adds: UTF-16 texts, whose unpaired surrogates are no
// characters.

#include "encoding/codepage_1251.h"

#include <gtest/gtest.h>

namespace {

TEST(CodePage, QStringCrossesBothWays) {
    EXPECT_EQ(encoding::EncodeCp1251(QStringLiteral("1Ω2ж")).toHex(), "313f32e6");
    EXPECT_EQ(encoding::DecodeCp1251(QByteArray::fromHex("c0cce3")), QStringLiteral("АМг"));
}

TEST(CodePage, UnpairedSurrogateIsOneQuestionMark) {
    const QString text = QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b");
    EXPECT_EQ(encoding::EncodeCp1251(text), QByteArray("a?b"));
}

} // namespace
