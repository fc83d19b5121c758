#include "framework/dialog_template_header.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

void Put16(std::vector<unsigned char>& bytes, std::uint16_t value)
{
    bytes.push_back(static_cast<unsigned char>(value & 0xFF));
    bytes.push_back(static_cast<unsigned char>(value >> 8));
}

void Put32(std::vector<unsigned char>& bytes, std::uint32_t value)
{
    Put16(bytes, static_cast<std::uint16_t>(value & 0xFFFF));
    Put16(bytes, static_cast<std::uint16_t>(value >> 16));
}

void PutGeometry(std::vector<unsigned char>& bytes, std::int16_t x, std::int16_t y, std::int16_t cx, std::int16_t cy)
{
    for (std::int16_t v : {x, y, cx, cy})
        Put16(bytes, static_cast<std::uint16_t>(v));
}

std::vector<unsigned char> Extended(std::uint32_t style, std::int16_t x, std::int16_t y)
{
    std::vector<unsigned char> bytes;
    Put16(bytes, 1);
    Put16(bytes, 0xFFFF);
    Put32(bytes, 0x1234);      // help id
    Put32(bytes, 0x00040000);  // WS_EX_APPWINDOW
    Put32(bytes, style);
    Put16(bytes, 21);
    PutGeometry(bytes, x, y, 209, 218);
    return bytes;
}

std::vector<unsigned char> Classic(std::uint32_t style, std::int16_t x, std::int16_t y)
{
    std::vector<unsigned char> bytes;
    Put32(bytes, style);
    Put32(bytes, 0);
    Put16(bytes, 9);
    PutGeometry(bytes, x, y, 222, 151);
    return bytes;
}

constexpr std::uint32_t kPopupCaption = 0x80000000u | 0x00C00000u;

TEST(ReadDialogTemplateHeader, ReadsBothLayouts)
{
    const auto extended = Extended(kPopupCaption | 0x40, 3, -4);
    const auto ex = ReadDialogTemplateHeader(extended.data(), extended.size());
    ASSERT_TRUE(ex);
    EXPECT_TRUE(ex->extended);
    EXPECT_EQ(ex->style, kPopupCaption | 0x40);
    EXPECT_EQ(ex->exStyle, 0x00040000u);
    EXPECT_EQ(ex->itemCount, 21);
    EXPECT_EQ(ex->x, 3);
    EXPECT_EQ(ex->y, -4);
    EXPECT_EQ(ex->cx, 209);
    EXPECT_EQ(ex->cy, 218);

    const auto classic = Classic(kPopupCaption, 0, 0);
    const auto cl = ReadDialogTemplateHeader(classic.data(), classic.size());
    ASSERT_TRUE(cl);
    EXPECT_FALSE(cl->extended);
    EXPECT_EQ(cl->style, kPopupCaption);
    EXPECT_EQ(cl->itemCount, 9);
    EXPECT_EQ(cl->cx, 222);
    EXPECT_EQ(cl->cy, 151);
}

TEST(ReadDialogTemplateHeader, TooShortForItsLayoutIsNoHeader)
{
    const auto extended = Extended(kPopupCaption, 0, 0);
    EXPECT_FALSE(ReadDialogTemplateHeader(extended.data(), extended.size() - 1));
    const auto classic = Classic(kPopupCaption, 0, 0);
    EXPECT_FALSE(ReadDialogTemplateHeader(classic.data(), classic.size() - 1));
    EXPECT_FALSE(ReadDialogTemplateHeader(nullptr, 100));
}

TEST(OpensCentred, OnlyAtTheOriginWithoutPlacementStyles)
{
    struct Case {
        const char* what;
        std::uint32_t style;
        std::int16_t x, y;
        bool centred;
    };
    const Case cases[] = {
        {"plain popup at 0,0", kPopupCaption, 0, 0, true},
        {"DS_MODALFRAME and DS_SETFONT change nothing", kPopupCaption | 0x80 | 0x40, 0, 0, true},
        {"placed at 10,0", kPopupCaption, 10, 0, false},
        {"placed at 0,5", kPopupCaption, 0, 5, false},
        {"DS_CENTER", kPopupCaption | 0x0800, 0, 0, false},
        {"DS_CENTERMOUSE", kPopupCaption | 0x1000, 0, 0, false},
        {"DS_ABSALIGN", kPopupCaption | 0x01, 0, 0, false},
        {"a child dialog", 0x40000000u, 0, 0, false},
    };
    for (const auto& c : cases) {
        const auto bytes = Extended(c.style, c.x, c.y);
        const auto header = ReadDialogTemplateHeader(bytes.data(), bytes.size());
        ASSERT_TRUE(header) << c.what;
        EXPECT_EQ(OpensCentred(*header), c.centred) << c.what;
    }
}

} // namespace
