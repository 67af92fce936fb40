#pragma once

#include "bson/BSONObj.h"

// The documents that the measurements send around.
namespace bench {

inline constexpr char ACCOUNT[] = "880001";
inline constexpr char OTHER_ACCOUNT[] = "880002";
inline constexpr char THIRD_ACCOUNT[] = "880003";
inline constexpr char PASSWORD[] = "demo123";
inline constexpr char CLIENT_ID[] = "10001";
inline constexpr int BRANCH = 88;
inline constexpr char STATION[] = "bench";

inline constexpr int ORDER_QUERY = 338301;
inline constexpr int INSTRUMENT_QUERY = 330851;
inline constexpr std::size_t PAGE_RECORDS = 1000;

std::string hostSettings(const std::string& agentAddress);
std::string agentSettings();

bson::BSONObj loginParams(const std::string& account);
/// A limit order below the market: it rests, and is reported once.
bson::BSONObj orderParams();

/// The counter's answer to every step of a login.
bson::BSONObj loginResult(const std::string& account);
/// `count` records with every answer field of the function. They are numbered from `first + 1`, and the number is the
/// record's position string.
bson::BSONObj counterPage(int funcNo, std::size_t first, std::size_t count);
std::string contractCode(std::size_t number);

bool succeeded(const bson::BSONObj& answer);
/// The records of a host's answer, which has to be a success with `count` of them.
std::vector<bson::BSONElement> recordsOf(const bson::BSONObj& answer, std::size_t count);

} // namespace bench
