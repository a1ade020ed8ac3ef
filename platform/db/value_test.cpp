/*
 * Checks convertForColumn from both sides: the exact value each column type stores, and the
 * DbError code raised when a value is refused. Amounts are compared by their raw ten-thousandths,
 * so 2.5 must come out as 25000.
 */
#include "platform/db/db_error.h"
#include "platform/db/value.h"

#include <gtest/gtest.h>

#include <optional>

namespace db {
namespace {

// Nothing thrown gives nullopt, which lets a test assert acceptance as well as refusal. An
// exception other than DbError passes through and fails the test.
std::optional<DbErrorCode> failureOf(ColumnType type, const Value& v) {
    try {
        convertForColumn(type, v, "f");
    } catch (const DbError& e) {
        return static_cast<DbErrorCode>(e.number());
    }
    return std::nullopt;
}

TEST(ValueConversion, ColumnsTakeTheKindTheyStore) {
    auto raw = [](const Value& v) { return std::get<core::Currency>(convertForColumn(ColumnType::Currency, v, "f")).raw(); };
    EXPECT_EQ(raw(std::string("1.234,50")), 12345000);  // an amount handed over as its formatted text
    EXPECT_EQ(raw(std::string(" 12 ")), 120000);
    EXPECT_EQ(raw(std::int64_t{0}), 0);
    EXPECT_EQ(raw(2.5), 25000);
    auto whole = [](const Value& v) { return std::get<std::int64_t>(convertForColumn(ColumnType::Integer16, v, "f")); };
    EXPECT_EQ(whole(std::string("12")), 12);
    // Raw 25000 is 2.5 and raw 35000 is 3.5; the pair tells rounding to even from rounding up,
    // which would give 3 and 4.
    EXPECT_EQ(whole(core::Currency::fromRaw(25000)), 2);  // halves to even
    EXPECT_EQ(whole(core::Currency::fromRaw(35000)), 4);
    EXPECT_EQ(std::get<std::string>(convertForColumn(ColumnType::Text, std::int64_t{-7}, "f")), "-7");
    EXPECT_TRUE(isNull(convertForColumn(ColumnType::Integer16, std::monostate{}, "f")));
}

TEST(ValueConversion, ValuesThatDoNotFitOrDoNotReadAreRefused) {
    EXPECT_EQ(failureOf(ColumnType::Integer16, std::int64_t{32768}), DbErrorCode::Overflow);
    EXPECT_EQ(failureOf(ColumnType::Integer16, std::int64_t{-32768}), std::nullopt);
    // The dot groups thousands, so this reads as forty thousand and exceeds 32767.
    EXPECT_EQ(failureOf(ColumnType::Integer16, std::string("40.000")), DbErrorCode::Overflow);
    EXPECT_EQ(failureOf(ColumnType::Integer32, std::int64_t{2147483648}), DbErrorCode::Overflow);
    EXPECT_EQ(failureOf(ColumnType::Currency, std::string("abc")), DbErrorCode::TypeMismatch);
    EXPECT_EQ(failureOf(ColumnType::Currency, std::string("")), DbErrorCode::TypeMismatch);
    EXPECT_EQ(failureOf(ColumnType::Text, core::Currency::fromRaw(1)), DbErrorCode::TypeMismatch);
}

}  // namespace
}  // namespace db
