#include "bson/Json.h"
#include "support/Documents.h"
#include "utils/Encoding.h"

namespace test {
namespace {

using bson::BSONObj;
using bson::BSONObjBuilder;

TEST(Bson, WritesEachTypeAsJsonWouldGiveIt) {
    BSONObjBuilder builder;
    builder.append("i", 1).append("l", std::int64_t{1} << 40).append("d", 2.0).append("b", true);
    builder.append("s", "x").append("e", std::string_view()).append("o", doc("{'k': 1}"));
    builder.appendArray("a", 2, [](auto& item, std::size_t index) { item.append("n", static_cast<int>(index)); });
    builder.appendFields(doc("{'f': 'y', 'g': [3]}")).appendFields(doc("{}"));

    EXPECT_THAT(builder.obj(), Is("{'i': 1, 'l': 1099511627776, 'd': 2.0, 'b': true, 's': 'x', 'e': '', 'o': {'k': 1},"
                                  " 'a': [{'n': 0}, {'n': 1}], 'f': 'y', 'g': [3]}"));
}

TEST(Bson, LookupPrefersTheLiteralName) {
    const auto document = doc("{'a': {'b': 1, 'c': 2}, 'a.b': 3, 'n': 4}");
    EXPECT_EQ(document.getFieldDotted("a.b").asInt32(), 3);
    EXPECT_EQ(document.getFieldDotted("a.c").asInt32(), 2);
    EXPECT_TRUE(document.getFieldDotted("n.c").missing());
}

TEST(Bson, ReadingChecksTheType) {
    const auto document = doc("{'n': 4}");
    EXPECT_THROW(document.getField("n").asString(), std::invalid_argument);
    EXPECT_THAT([&] { document.getField("n").asObject(); },
                testing::ThrowsMessage<std::invalid_argument>("invalid parameter: expected an object (n)"));
}

TEST(Bson, CopiesAndEmbeddedDocumentsShareTheBuffer) {
    auto outer = doc("{'inner': {'k': 'v'}, 'list': [{'k': 'w'}]}");
    EXPECT_EQ(BSONObj(outer).bytes().data(), outer.bytes().data());
    const auto inner = outer.getObject("inner");
    const auto item = outer.getField("list").elements().front().asObject();
    const auto within = [&](const BSONObj& part) {
        return part.bytes().data() > outer.bytes().data() &&
               part.bytes().data() + part.size() < outer.bytes().data() + outer.size();
    };
    EXPECT_TRUE(within(inner) && within(item));
    outer = BSONObj();
    EXPECT_THAT(inner, Is("{'k': 'v'}"));
    EXPECT_THAT(item, Is("{'k': 'w'}"));
}

TEST(Bson, BuilderFillsItsLimitExactlyAndThrowsBeyond) {
    constexpr std::size_t OVERHEAD = 21;
    const std::string text(BSONObjBuilder::MAX_SIZE - OVERHEAD + 1, 'x');
    const auto build = [](std::string_view content) {
        return BSONObjBuilder().appendObject("o", [&](auto& inner) { inner.append("s", content); }).obj();
    };
    EXPECT_EQ(build(std::string_view(text).substr(1)).size(), BSONObjBuilder::MAX_SIZE);
    EXPECT_THROW(build(text), std::length_error);

    // The same fields, copied from a document that an envelope's higher limit let through.
    const auto copy = [](std::string_view content) {
        const BSONObj fields =
            BSONObjBuilder(BSONObj::MAX_SIZE).appendObject("o", [&](auto& inner) { inner.append("s", content); }).obj();
        return BSONObjBuilder().appendFields(fields).obj();
    };
    EXPECT_EQ(copy(std::string_view(text).substr(1)).size(), BSONObjBuilder::MAX_SIZE);
    EXPECT_THROW(copy(text), std::length_error);
}

TEST(Bson, RenderingKeepsGbkAndStaysOnOneLine) {
    EXPECT_EQ(BSONObj().toString(), "{}");
    const auto document = inGbk(doc("{'t': '中\\n', 'p': 3.0, 'list': [{'key': 'hush'}]}"));
    EXPECT_EQ(document.toString(), "{ t: \"\xD6\xD0\\n\", p: 3.0, list: [ { key: \"hush\" } ] }");
}

TEST(Bson, JsonIsOneObject) {
    for (const char* bad : {"", "[1]", "{\"a\": }", "{\"a\": 1", "{} {}", "{} x"})
        EXPECT_THROW(bson::fromJson(bad), std::invalid_argument) << bad;
}

TEST(Bson, JsonIsInUtf8) {
    const auto document = doc("{'list': [{'t': '中文'}]}");
    EXPECT_EQ(bson::toJson(inGbk(document), utils::gbk2utf8), bson::toJson(document, utils::gbk2utf8));
}

} // namespace
} // namespace test
