/*
 * Checks the text form of an outfit: twelve digits, two for each of six parts, where 99 switches a
 * part off. One test writes single fields, the others read whole codes back and check that a
 * refused code comes with its reason.
 */
#include "shell/outfit_code.h"

#include <gtest/gtest.h>

#include <string>

TEST(OutfitCode, FieldsAreTwoDigitsWithALeadingZeroBelowTen) {
    EXPECT_EQ(OutfitCode::Field(0), "00");
    EXPECT_EQ(OutfitCode::Field(7), "07");
    EXPECT_EQ(OutfitCode::Field(12), "12");
    EXPECT_EQ(OutfitCode::Field(99), "99");
    // Values that do not fit two digits give an empty field instead of a cut one.
    EXPECT_EQ(OutfitCode::Field(100), "");
    EXPECT_EQ(OutfitCode::Field(-1), "");
}

TEST(OutfitCode, ReadsSixRowsFromAWellFormedCode) {
    struct Case {
        const char* code;
        OutfitCode::Rows rows;
    };
    for (const Case& c :
         {Case{"019903120199", {1, 99, 3, 12, 1, 99}}, Case{"010101010101", {1, 1, 1, 1, 1, 1}},
          Case{"989898989898", {98, 98, 98, 98, 98, 98}}, Case{"000000999999", {0, 0, 0, 99, 99, 99}}}) {
        SCOPED_TRACE(c.code);
        const auto rows = OutfitCode::Parse(c.code);
        ASSERT_TRUE(rows.has_value());
        EXPECT_EQ(*rows, c.rows);
    }
}

TEST(OutfitCode, RefusesCodesOfAnyOtherForm) {
    struct Case {
        std::string code;
        const char* why;
    };
    // The first problem met is the one reported: "99990312019 " also ends in a bad hood field, yet
    // the uniform is named. The last case gives its length because the string holds a NUL
    // character, at which a plain literal would end.
    for (const Case& c :
         {Case{"", "0 characters"}, Case{"01990312019", "11 characters"},
          Case{"0199031201990", "13 characters"}, Case{"01a903120199", "goggles field \"a9\""},
          Case{"01-103120199", "goggles field \"-1\""}, Case{"01 903120199", "goggles field \" 9\""},
          Case{"99990312019 ", "uniform cannot be switched off"},
          Case{"990103120199", "uniform cannot be switched off"},
          Case{"019999120199", "head cannot be switched off"},
          Case{std::string("0199\0003120199", 12), "head field"}}) {
        SCOPED_TRACE(c.code);
        std::string problem;
        EXPECT_FALSE(OutfitCode::Parse(c.code, &problem).has_value());
        EXPECT_NE(problem.find(c.why), std::string::npos) << problem;
    }
}
