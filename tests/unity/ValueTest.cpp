#include <boost/lexical_cast/bad_lexical_cast.hpp>
#include <cmath>
#include <cstdio>

#include "Common/AnyValue.h"
#include "Common/BsonValue.h"
#include "Common/FieldIndex.h"
#include "Common/HostValue.h"
#include "Common/Numbers.h"
#include "Protocol/TypeCode.h"
#include "UnityPacket.h"
#include "support/Documents.h"
#include "support/Records.h"
#include "support/Thrown.h"

namespace test {
namespace {

using namespace broker;

constexpr auto REFUSED = std::nullopt;

template <class T>
std::optional<T> readWith(T& (*reader)(T&, const bson::BSONObj&, const char*), const bson::BSONObj& document) {
    try {
        T value{};
        return reader(value, document, "v");
    } catch (const boost::bad_lexical_cast&) {
        return REFUSED;
    }
}

TEST(BsonValue, ReadsEachSenderTypeAsEachWantedType) {
    const struct {
        std::string json;
        std::optional<int> integer;
        std::optional<std::int64_t> wide;
        std::optional<double> real;
        std::optional<bool> flag;
        std::string text;
    } cases[] = {
        {"4512.5", 4512, 4512, 4512.5, REFUSED, "4512.5"},
        {"100.0", 100, 100, 100.0, REFUSED, "100"},
        {"2.5e-05", 0, 0, 2.5e-05, false, "2.5000000000000001e-05"},
        {"2.9999999", 3, 3, 2.9999999, REFUSED, "2.9999999000000002"},
        {"-3.0", -3, -3, -3.0, REFUSED, "-3"},
        {"0.9999999", 1, 1, 0.9999999, true, "0.99999990000000005"},
        {"2147483648.0", REFUSED, 2147483648, 2147483648.0, REFUSED, "2147483648"},
        {"1e19", REFUSED, REFUSED, 1e19, REFUSED, "1e+19"},
        {"{'$numberDouble': '-Infinity'}", REFUSED, REFUSED, -HUGE_VAL, REFUSED, "-inf"},
        {"{'$numberLong': '-7'}", -7, -7, -7.0, REFUSED, "-7"},
        {"true", 1, 1, 1.0, true, "1"},
        {"'+01'", 1, 1, 1.0, true, "+01"},
        {"'1.5e2'", REFUSED, REFUSED, 150.0, REFUSED, "1.5e2"},
        {"'1e-400'", REFUSED, REFUSED, REFUSED, REFUSED, "1e-400"},
        {"'12a'", REFUSED, REFUSED, REFUSED, REFUSED, "12a"},
        {"' 12'", REFUSED, REFUSED, REFUSED, REFUSED, " 12"},
        {"'+-1'", REFUSED, REFUSED, REFUSED, REFUSED, "+-1"},
        {"'1e'", REFUSED, REFUSED, REFUSED, REFUSED, "1e"},
        {"''", REFUSED, REFUSED, REFUSED, REFUSED, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto document = doc("{'v': " + c.json + "}");
        EXPECT_EQ(readWith(getBsonInt, document), c.integer);
        EXPECT_EQ(readWith(getBsonInt64, document), c.wide);
        EXPECT_EQ(readWith(getBsonDouble, document), c.real);
        EXPECT_EQ(readWith(getBsonBool, document), c.flag);
        EXPECT_EQ(readWith(getBsonString, document), c.text);
    }
    EXPECT_EQ(readWith(getBsonInt, doc("{'v': {'$numberDouble': 'NaN'}}")), REFUSED);
}

TEST(BsonValue, TellsAMissingFieldFromOneOfARefusedTypeAndFromOneThatDoesNotConvert) {
    EXPECT_EQ(thrownText([] { getBsonStringValue({}, "Volume"); }), "value of field [Volume] not found");
    EXPECT_THAT([] { getBsonStringValue(doc("{'a': {'b': null}}"), "a.b"); },
                testing::ThrowsMessage<std::invalid_argument>("undef value type of field [a.b]"));
    const auto document = doc("{'v': '12a'}");
    int integer = 0;
    double real = 0;
    bool flag = false;
    EXPECT_THAT([&] { getBsonInt(integer, document, "v"); },
                testing::ThrowsMessage<boost::bad_lexical_cast>("value of field [v] is not a whole number in range"));
    EXPECT_THAT([&] { getBsonDouble(real, document, "v"); },
                testing::ThrowsMessage<boost::bad_lexical_cast>("value of field [v] is not a number"));
    EXPECT_THAT([&] { getBsonBool(flag, document, "v"); },
                testing::ThrowsMessage<boost::bad_lexical_cast>("value of field [v] is not 0 or 1"));
}

TEST(Numbers, ThreeDecimalsRoundHalvesAwayFromZero) {
    const std::pair<const char*, const char*> cases[] = {
        {"2.5", "2.500"},
        {"2.0625", "2.063"},
        {"-2.0625", "-2.063"},
        {" +12.3456x", "12.346"},
        {"0", "0.000"},
        {"-0.0001", "0.000"},
        {"abc", "0.000"},
        {"1e999", "inf"},
        // A whole number past a double's 53 bits stays itself.
        {"9007199254740993", "9007199254740993.000"},
        {"-9223372036854775808", "-9223372036854775808.000"},
    };
    for (const auto& [text, wanted] : cases)
        EXPECT_EQ(withThreeDecimals(text), wanted) << text;
    EXPECT_EQ(withThreeDecimals("-1e999"), "-inf");
    for (const char* tooSmall : {"1e-400", " -0.00001e-320x"})
        EXPECT_THROW(withThreeDecimals(tooSmall), std::range_error) << tooSmall;
}

/// What three decimals are by their definition: the number read, rounded and written again.
std::string threeDecimalsByReading(const std::string& text) {
    char written[400];
    std::snprintf(written, sizeof written, "%.3f", roundHalfAway(leadingDouble(text), 3));
    return written;
}

TEST(Numbers, ThreeDecimalsTakeNoShortcutThatChangesThem) {
    for (const char* text :
         {"3400.500", "-12.345", "0.001", "-0.001", "-0.000", "0.000", "007.000", "+1.000", "1.0000", "1.00",
          "999999999999.999", "-999999999999.999", "1000000000000.000", "1.2e3", "12.3a5", "-", ".500"}) {
        EXPECT_EQ(withThreeDecimals(text), threeDecimalsByReading(text)) << text;
        const double read = std::strtod(text, nullptr);
        EXPECT_TRUE(leadingDouble(text) == read && std::signbit(leadingDouble(text)) == std::signbit(read)) << text;
    }
    for (const double number :
         {3400.5, 0.0005, -0.0005, -0.0004, 2.0625, 0.1, -0.0, -7.25, 999999999999.9995, -999999999999.9994, 1e12,
          123456789012.3456, 9.5e15, 1e20, 1e300, 2.2250738585072014e-308, HUGE_VAL, -HUGE_VAL, std::nan("")})
        EXPECT_EQ(withThreeDecimals(number), threeDecimalsByReading(doubleToText(number))) << doubleToText(number);
}

TEST(TypeCode, JudgesAValueByTheKindOfItsFieldsCode) {
    using namespace std::string_view_literals;
    constexpr const char* GOOD = nullptr;
    const struct {
        std::string_view code, value;
        const char* breach;
    } cases[] = {
        {"C1", "7", GOOD},
        {"C1", " ", GOOD},
        {"C1", "~", GOOD},
        {"C1", "\x7f", "is not one printable ASCII character"},
        {"C1", "\x1f", "is not one printable ASCII character"},
        {"C1", "12", "is not one printable ASCII character"},
        {"C1", "\xc3\xa9", "is not one printable ASCII character"},
        // Lengths are not judged, nor characters that no screen shows: a contract code's own check sees to those.
        {"C4", "螺纹钢筋😀", GOOD},
        {"C30", "rb\xe2\x80\x8b", GOOD},
        {"C30", "a\0b"sv, "holds a control character"},
        {"C30", "a\xc2\x85", "holds a control character"},
        {"C30", "a\x7f", "holds a control character"},
        {"C30", "\xc0\x80", "is not UTF-8"},
        {"C30", "\xed\xa0\x80", "is not UTF-8"},
        {"C30", "\xe8\x9e", "is not UTF-8"},
        {"N8", "-9223372036854775808", GOOD},
        {"N8", "9223372036854775807", GOOD},
        {"N8", "9223372036854775808", "is not a number in range"},
        {"N8", "+5", GOOD},
        {"N8", "1e3", GOOD},
        {"N8", "4.999999", "is not a whole number"},
        {"N8", "1e-310", "is not a whole number"},
        {"N8", "5.000", GOOD},
        {"N8", "4.9999", "is not a whole number"},
        {"N8", " 5", "is not a number"},
        {"N8", "5 lots", "is not a number"},
        {"N8", "0x10", "is not a number"},
        {"N8", "nan", "is not a number"},
        {"N12.6", "-12.500", GOOD},
        {"N12.6", "3,500", "is not a number"},
        {"N12.6", "1e-400", "is not a number"},
        {"N12.6", "-inf", "is not a number in range"},
        {"X9", "anything\0"sv, GOOD},
    };
    for (const auto& c : cases) {
        const char* breach = breachOf(c.value, valueKindOf(c.code));
        EXPECT_EQ(breach ? std::string(breach) : "", c.breach ? std::string(c.breach) : "") << c.code << " " << c.value;
    }
}

TEST(AnyValue, OrdersWithinOneHeldTypeOnly) {
    const AnyLess less;
    EXPECT_TRUE(less(1, 2));
    EXPECT_TRUE(less('\x80', 'a'));
    EXPECT_FALSE(less(1.0, 1.000001) || less(1.000001, 1.0));
    EXPECT_FALSE(less(1, std::string("2")) || less(std::string("2"), 1));
}

TEST(AnyValue, EqualsWithinOneHeldTypeOnly) {
    EXPECT_TRUE(anyEqual(1.0, 1.000001));
    EXPECT_FALSE(anyEqual(49, '1'));
    EXPECT_FALSE(anyEqual({}, {}));
}

TEST(AnyValue, HasTwoTextForms) {
    EXPECT_EQ(anyToString(0.1), "0.10000000000000001");
    EXPECT_EQ(anyToString('1') + anyToString(true) + anyToString(std::int64_t{-5}) + anyToString(boost::any()), "11-5");
    EXPECT_EQ(utils::anyToString(true), "");
}

TEST(FieldIndex, ReadsDocumentsOfAnotherLayoutRight) {
    const struct {
        std::string json;
        std::string found; ///< of fields c, a and x, as asked in this order
    } cases[] = {
        {"{'a': 1, 'b': 2, 'c': 3}", "3 1 -"}, {"{'a': 10, 'b': 20, 'c': 30}", "30 10 -"},
        {"{'c': 300, 'a': 100}", "300 100 -"}, {"{'x': 7, 'b': 2000}", "- - 7"},
        {"{'a': 1, 'b': 2, 'c': 3}", "3 1 -"},
    };
    FieldIndex index;
    for (const auto& item : cases) {
        const bson::BSONObj document = doc(item.json);
        index.read(document);
        std::string found;
        for (const char* name : {"c", "a", "x"}) {
            const bson::BSONElement field = index.getField(name);
            found += (found.empty() ? "" : " ") + (field.missing() ? "-" : std::to_string(field.asInt32()));
        }
        EXPECT_EQ(found, item.found) << item.json;
    }
}

TEST(FieldValues, KeepEachValueWhenOthersChange) {
    const std::string longText(40, 'x');
    unity_record record;
    record.values = {{"a", "one"}, {"b", 2}, {"c", "three"}};
    record.values.set("a", longText);
    record.values.set("b", "two");
    record.values.set("d", 4.5);
    EXPECT_THAT(record.to_bson(), Is("{'a': '" + longText + "', 'b': 'two', 'c': 'three', 'd': 4.5}"));
    EXPECT_EQ(valueOf(record.values, "c").asText(), "three");
    EXPECT_TRUE(valueOf(record.values, "e").empty());
}

TEST(HostValue, ReadsAsTheSameValueHeldByABoostAny) {
    const boost::any defaults[] = {{}, std::string("d"), 2.5, 'x'};
    std::vector<HostValue> values(8 + std::size(defaults));
    values[1].setText("");
    values[2].setText("rb2705");
    values[3].setInt(-7);
    values[4].setInt64(std::int64_t{1} << 40);
    values[5].setDouble(0.1);
    values[6].setBool(false);
    values[7].setChar('0');
    for (std::size_t index = 0; index < std::size(defaults); ++index)
        values[8 + index].setDefault(defaults[index]);
    for (const HostValue& value : values) {
        const boost::any held = value.toAny();
        EXPECT_EQ(value.toText(), anyToString(held));
        EXPECT_EQ(value.empty(), held.empty());
        EXPECT_EQ(value.real() != nullptr, held.type() == typeid(double));
    }
}

} // namespace
} // namespace test
