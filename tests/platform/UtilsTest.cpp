/*
 * Checks small helpers one by one: the configuration reader, the conversion from GBK, the local
 * date, lists read from BSON and the pool of services. The tests are independent of each other;
 * only the configuration tests share a fixture, which writes a small file for each.
 */
#include <set>

#include "support/Documents.h"
#include "support/TempDir.h"
#include "utils/BsonTools.h"
#include "utils/Configuration.h"
#include "utils/Date.h"
#include "utils/Encoding.h"
#include "utils/io_service_pool.h"

namespace test {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

class Configuration : public testing::Test {
protected:
    // Must come before `config`, which reads a file written into it.
    const TempDir dir;
    const utils::Configuration config{
        dir.write("c.ini", "; note\n[s.1]\naddr = a:1; b:2\nn = -3\nempty =\nssl = yes\n")};
};

TEST_F(Configuration, ReadsValuesElseTheDefault) {
    // A semicolon starts a comment at the beginning of a line, but within a value it is kept.
    EXPECT_EQ(config.read("s.1", "addr"), "a:1; b:2");
    EXPECT_EQ(config.read("other", "addr"), "");
    EXPECT_EQ(config.readInt("s.1", "n", 7), -3);
    EXPECT_EQ(config.readInt("s.1", "empty", 7), 7);
    // The keys come sorted, not in the file's order, and include one without a value.
    EXPECT_THAT(config.keys("s.1"), testing::ElementsAre("addr", "empty", "n", "ssl"));
    EXPECT_THAT(config.keys("other"), testing::IsEmpty());
}

TEST_F(Configuration, NamesWhatItCannotRead) {
    EXPECT_THAT([&] { config.readInt("s.1", "ssl", 0); }, ThrowsMessage<std::runtime_error>(HasSubstr("ssl")));
    EXPECT_THAT([&] { utils::Configuration(dir.path("absent.ini")); },
                ThrowsMessage<std::runtime_error>(HasSubstr("absent.ini")));
}

TEST(Encoding, ConvertsGbkAndMarksWhatIsNot) {
    std::string longGbk, longUtf8;
    // The result is half again as long as the input, 6000 bytes from 4000, so the output cannot be
    // sized by the input.
    for (int i = 0; i < 2000; ++i) {
        longGbk += "\xD6\xD0";
        longUtf8 += "中";
    }
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "plain"},  {"a\xD6\xD0\xCE\xC4z", "a中文z"}, {"a\xFFz", "a\uFFFDz"}, {"a\xD6", "a\uFFFD"},
        {longGbk, longUtf8},
    };
    for (const auto& [gbk, utf8] : cases)
        EXPECT_EQ(utils::gbk2utf8(gbk), utf8);
}

TEST(Date, IsTheLocalOne) {
    std::tm local{};
    local.tm_year = 2027 - 1900;
    local.tm_mday = 31;
    local.tm_hour = 23;
    // Lets mktime() find out whether summer time applies. At 23:00 local time, zones west of
    // Greenwich already have 1 February in UTC.
    local.tm_isdst = -1;
    EXPECT_EQ(utils::secondsToDate(std::mktime(&local)), 20270131);
}

TEST(BsonTools, ListIsAnArrayOfTextsOrOneText) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"{'v': ['a', 1, 'b']}", {"a", "b"}}, {"{'v': 'a'}", {"a"}}, {"{'v': ''}", {}}, {"{}", {}}};
    for (const auto& [json, wanted] : cases) {
        // The old entry must vanish even when the field is missing.
        std::vector<std::string> list{"old"};
        utils::get_be_vec(list, doc(json), "v");
        EXPECT_EQ(list, wanted) << json;
    }
}

TEST(ServicePool, SpreadsManyUsersOverFewServices) {
    auto& pool = utils::thread::io_service_pool::instance();
    // The pool is shared by the whole process, so only the difference counts.
    const int before = pool.users();
    std::multiset<boost::asio::io_service*> handedOut;
    for (int i = 0; i < 100; ++i)
        handedOut.insert(pool.get_io_service().get());
    // Spread evenly, 11 to 49 uses each mean 3 to 9 services for 100 users.
    EXPECT_THAT(handedOut.count(*handedOut.begin()), testing::AllOf(testing::Gt(10u), testing::Lt(50u)));
    for (auto* service : handedOut)
        pool.complete(reinterpret_cast<std::intptr_t>(service));
    EXPECT_EQ(pool.users(), before);
}

} // namespace
} // namespace test
