// The JSON writer against Qt's: every value is built twice, as a toolkit::Json and as a
// QJsonValue, and compact() must give the bytes QJsonDocument::toJson(Compact) gives.

#include "toolkit/json.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace velmar::toolkit {
namespace {

std::string qt_compact(const QJsonValue& value) {
    // A document holds an array or an object: the value is the one item of an array.
    return QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).toStdString();
}

std::string our_compact(const Json& value) {
    return compact(Json::array({value}));
}

// The doubles the crack report holds (scores, shares, confidences, seconds), and the edges of
// the shortest form: where the plain and the exponent forms are as long, three-digit
// exponents, whole numbers on both sides of 2^53, minus zero, and what is not finite.
const double doubles[] = {-1234.5678901234,
                          0.012345,
                          1e-7,
                          123456789012.5,
                          -141.7063884972137,
                          0.44148713339145423,
                          8.824273202930923e-05,
                          6.103424420413759e-06,
                          0.126159452,
                          -58.335214966831415,
                          0.875,
                          0.25,
                          -42.5,
                          0.0,
                          -0.0,
                          1.0,
                          7.0,
                          -5.0,
                          100000.0,
                          1e15,
                          1e16,
                          1e17,
                          9e15,
                          9.1e15,
                          -9.1e15,
                          9007199254740992.0,
                          -9007199254740992.0,
                          9007199254740994.0,
                          9.2e18,
                          1e21,
                          2.5e20,
                          12345678901234567890.0,
                          0.1,
                          1.0 / 3,
                          0.5,
                          1e-4,
                          1e-5,
                          0.0001234,
                          0.00012345,
                          1.5e-7,
                          -1.5e-7,
                          1e100,
                          1.5e300,
                          -1.7976931348623157e308,
                          5e-324,
                          2.2250738585072014e-308,
                          1e-100,
                          123456.0,
                          1234567.5,
                          0.001,
                          123450000.0,
                          1.25e-3,
                          std::numeric_limits<double>::quiet_NaN(),
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity()};

TEST(Json, WritesDoublesAsQtDoes) {
    for (const double d : doubles)
        EXPECT_EQ(our_compact(Json(d)), qt_compact(QJsonValue(d))) << "double " << d;
}

// Doubles of every magnitude, drawn from their bits by a fixed seed: the shortest digits and
// the choice between the two forms over the whole range.
TEST(Json, WritesDoublesOfEveryMagnitudeAsQtDoes) {
    std::mt19937_64 bits(20261218);
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t word = bits();
        double d = 0;
        std::memcpy(&d, &word, sizeof d);
        // Also the same digits near one, where most scores and shares lie.
        int exponent = 0;
        const double near_one = std::ldexp(std::frexp(d, &exponent), i % 80 - 40);
        for (const double value : {d, near_one}) {
            ASSERT_EQ(our_compact(Json(value)), qt_compact(QJsonValue(value))) << "bits " << word;
        }
    }
}

TEST(Json, WritesIntegersAsQtDoes) {
    for (const std::int64_t i :
         {std::int64_t{0}, std::int64_t{-5}, std::int64_t{36}, std::int64_t{9007199254740993},
          std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min()})
        EXPECT_EQ(our_compact(Json(i)), qt_compact(QJsonValue(static_cast<qint64>(i))))
            << "integer " << i;
}

TEST(Json, EscapesStringsAsQtDoes) {
    std::u16string every_ascii;
    for (char16_t c = 0; c < 0x80; ++c)
        every_ascii += c;
    const std::u16string strings[] = {
        every_ascii,
        u"",
        u"a \"quoted\" back\\slash / and a solidus",
        u"\u0080 \u00A0 \u00E9 \u00DF \u0416 \u03A9 \u2028 \u2029 \uFEFF \uFFFD \uFFFF",
        u"\U0001F600 \U00010000 \U0010FFFF",
        u"tab\there\r\nline\fform\bback\u001F\u007F"};
    for (const std::u16string& text : strings)
        EXPECT_EQ(our_compact(Json(text)), qt_compact(QJsonValue(QString::fromStdU16String(text))))
            << QString::fromStdU16String(text).toStdString();
}

// A surrogate without its other half cannot be UTF-8: it becomes U+FFFD, so that a text read
// from a cryptogram keeps one character for each cell.
TEST(Json, WritesALoneSurrogateAsTheReplacementCharacter) {
    EXPECT_EQ(compact(Json(std::u16string(u"ab") + char16_t{0xD83D} + u"c")),
              "\"ab\xEF\xBF\xBD"
              "c\"");
    EXPECT_EQ(compact(Json(std::u16string(1, char16_t{0xDE00}))), "\"\xEF\xBF\xBD\"");
}

TEST(Json, SortsKeysAsQtDoes) {
    // Capitals before small letters, a longer key after its start, and the characters above
    // U+FFFF (a surrogate pair in UTF-16) before U+E000 to U+FFFF, unlike their UTF-8 order.
    const std::vector<std::string> keys{"b",
                                        "a",
                                        "B",
                                        "_",
                                        "\xC3\xA9",
                                        "",
                                        "\xF0\x9F\x98\x80",
                                        "\xEE\x80\x80",
                                        "\xEF\xBC\xA1",
                                        "aa",
                                        "a b",
                                        "text_length",
                                        "text"};
    Json ours = Json::object();
    QJsonObject qt;
    int value = 0;
    for (const std::string& key : keys) {
        ours.set(key, value);
        qt.insert(QString::fromStdString(key), value);
        ++value;
    }
    EXPECT_EQ(compact(ours), QJsonDocument(qt).toJson(QJsonDocument::Compact).toStdString());
}

TEST(Json, KeepsTheLastValueOfAKeyGivenTwice) {
    Json ours = Json::object({{"a", 1}, {"b", true}, {"a", "two"}});
    ours.set("b", nullptr);
    QJsonObject qt{{QStringLiteral("a"), 1}, {QStringLiteral("b"), true}};
    qt.insert(QStringLiteral("a"), QStringLiteral("two"));
    qt.insert(QStringLiteral("b"), QJsonValue());
    EXPECT_EQ(compact(ours), QJsonDocument(qt).toJson(QJsonDocument::Compact).toStdString());
    ASSERT_NE(ours.find("a"), nullptr);
    EXPECT_EQ(*ours.find("a"), Json("two"));
    EXPECT_EQ(ours.find("c"), nullptr);
}

TEST(Json, WritesNestedValuesAsQtDoes) {
    const Json ours = Json::object(
        {{"list", Json::array({1, 2.5, "x", false, nullptr, Json::array(), Json::object()})},
         {"inner", Json::object({{"z", Json::array({Json::array({1, 2}), Json::array({3, 4})})},
                                 {"y", -0.5}})},
         {"empty", Json::array()}});
    const QJsonObject qt{
        {QStringLiteral("list"),
         QJsonArray{1, 2.5, QStringLiteral("x"), false, QJsonValue(), QJsonArray(), QJsonObject()}},
        {QStringLiteral("inner"),
         QJsonObject{{QStringLiteral("z"), QJsonArray{QJsonArray{1, 2}, QJsonArray{3, 4}}},
                     {QStringLiteral("y"), -0.5}}},
        {QStringLiteral("empty"), QJsonArray()}};
    EXPECT_EQ(compact(ours), QJsonDocument(qt).toJson(QJsonDocument::Compact).toStdString());
    EXPECT_EQ(compact(Json()), "null");
}

}  // namespace
}  // namespace velmar::toolkit
