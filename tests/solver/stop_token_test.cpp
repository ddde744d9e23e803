// The stop request of a build whose library has no <stop_token>: a source's request reaches
// every token it gave, and a source given a poll is stopped once the poll answers true.

#include "solver/stop_token.h"

#include <gtest/gtest.h>

namespace velmar::solver::portable {
namespace {

TEST(PortableStopToken, ATokenNoSourceGaveIsNeverStopped) {
    const StopToken token;
    EXPECT_FALSE(token.stop_possible());
    EXPECT_FALSE(token.stop_requested());
}

TEST(PortableStopToken, ARequestReachesEveryTokenOnceOnly) {
    StopSource source;
    const StopToken before = source.get_token();
    EXPECT_TRUE(before.stop_possible());
    EXPECT_FALSE(before.stop_requested());
    EXPECT_FALSE(source.stop_requested());
    EXPECT_TRUE(source.request_stop());
    EXPECT_FALSE(source.request_stop());  // the second call made no request
    const StopToken after = source.get_token();
    EXPECT_TRUE(before.stop_requested());
    EXPECT_TRUE(after.stop_requested());
    EXPECT_TRUE(source.stop_requested());
    // Another source's tokens are not stopped by it.
    EXPECT_FALSE(StopSource().get_token().stop_requested());
}

TEST(PortableStopToken, APollStopsTheSourceOnceItAnswersTrueAndIsNotAskedAgain) {
    bool page_asked = false;
    int polls = 0;
    StopSource source([&] {
        ++polls;
        return page_asked;
    });
    const StopToken token = source.get_token();
    EXPECT_FALSE(token.stop_requested());
    EXPECT_FALSE(token.stop_requested());
    EXPECT_EQ(polls, 2);
    page_asked = true;
    EXPECT_TRUE(token.stop_requested());
    EXPECT_EQ(polls, 3);
    // The stop holds after the poll would answer false again, and the poll is left alone.
    page_asked = false;
    EXPECT_TRUE(token.stop_requested());
    EXPECT_TRUE(source.stop_requested());
    EXPECT_EQ(polls, 3);
    // The poll's answer counts as the request, so that request_stop makes none.
    EXPECT_FALSE(source.request_stop());
}

TEST(PortableStopToken, ARequestMadeWithAPollIsSeenWithoutAskingIt) {
    int polls = 0;
    StopSource source([&] {
        ++polls;
        return false;
    });
    source.request_stop();
    EXPECT_TRUE(source.get_token().stop_requested());
    EXPECT_EQ(polls, 0);
}

}  // namespace
}  // namespace velmar::solver::portable
