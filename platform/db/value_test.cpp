#include "platform/db/db_error.h"
#include "platform/db/value.h"

#include <gtest/gtest.h>

#include <optional>

namespace db {
namespace {

TEST(ValueConversion, TextsBecomeAmountsInItalianNotation) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> raw;
    };
    for (const Case& c : std::vector<Case>{{"1.234,50", 12345000},
                                           {" 12 ", 120000},
                                           {"-0,5", -5000},
                                           {"0,00005", 1},
                                           {"0,00004", 0},
                                           {"1.000.000,1234", 10000001234},
                                           {"", std::nullopt},
                                           {"12a", std::nullopt},
                                           {",", std::nullopt},
                                           {"1,2,3", std::nullopt}}) {
        core::Currency amount;
        const bool ok = parseItalianAmount(c.text, amount);
        EXPECT_EQ(ok, c.raw.has_value()) << c.text;
        if (ok && c.raw) {
            EXPECT_EQ(amount.raw(), *c.raw) << c.text;
        }
    }
}

TEST(ValueConversion, ColumnsTakeTheKindTheyStore) {
    EXPECT_EQ(std::get<core::Currency>(convertForColumn(ColumnType::Currency, std::string("1.234,50"), "f")).raw(), 12345000);
    EXPECT_EQ(std::get<core::Currency>(convertForColumn(ColumnType::Currency, std::int64_t{0}, "f")).raw(), 0);
    EXPECT_EQ(std::get<core::Currency>(convertForColumn(ColumnType::Currency, 2.5, "f")).raw(), 25000);
    EXPECT_EQ(std::get<std::int64_t>(convertForColumn(ColumnType::Integer16, std::string("12"), "f")), 12);
    EXPECT_EQ(std::get<std::string>(convertForColumn(ColumnType::Text, std::int64_t{-7}, "f")), "-7");
    EXPECT_TRUE(isNull(convertForColumn(ColumnType::Integer16, std::monostate{}, "f")));

    auto failure = [](ColumnType type, const Value& v) -> std::optional<DbErrorCode> {
        try {
            convertForColumn(type, v, "f");
        } catch (const DbError& e) {
            return static_cast<DbErrorCode>(e.number());
        }
        return std::nullopt;
    };
    EXPECT_EQ(failure(ColumnType::Integer16, std::int64_t{32768}), DbErrorCode::Overflow);
    EXPECT_EQ(failure(ColumnType::Integer16, std::int64_t{-32768}), std::nullopt);
    EXPECT_EQ(failure(ColumnType::Integer32, std::int64_t{2147483648}), DbErrorCode::Overflow);
    EXPECT_EQ(failure(ColumnType::Currency, std::string("abc")), DbErrorCode::TypeMismatch);
    EXPECT_EQ(failure(ColumnType::Text, core::Currency::fromRaw(1)), DbErrorCode::TypeMismatch);
}

TEST(ValueConversion, ValueTextShowsAmountsWithADecimalComma) {
    EXPECT_EQ(valueText(core::Currency::fromRaw(12345000)), "1234,50");
    EXPECT_EQ(valueText(core::Currency::fromRaw(-5)), "-0,0005");
    EXPECT_EQ(valueText(std::int64_t{42}), "42");
    EXPECT_EQ(valueText(std::monostate{}), "");
}

}  // namespace
}  // namespace db
