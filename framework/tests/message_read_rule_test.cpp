#include "framework/message_read_rule.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kLimit = MessageReadRule::kFailuresThatEndALoop;
constexpr int kFailed = -1;

// GetMessage's answers in order: `count` times `answer`.
struct Answers {
    int answer;
    int count;
};

struct ReadCase {
    const char* what;
    std::vector<Answers> answers;
    // What the rule says to the last answer; to none before it does it say
    // Broken.
    MessageRead last;
};

TEST(MessageReadRule, SkipsFailedReadsUntilARunOfThemEndsTheLoop)
{
    const ReadCase cases[] = {
        {"a message", {{1, 1}}, MessageRead::Message},
        {"any answer but 0 and -1 is a message", {{2, 1}}, MessageRead::Message},
        {"WM_QUIT", {{0, 1}}, MessageRead::Quit},
        {"one failure", {{kFailed, 1}}, MessageRead::Skip},
        {"one failure short of the limit", {{kFailed, kLimit - 1}}, MessageRead::Skip},
        {"the limit", {{kFailed, kLimit}}, MessageRead::Broken},
        {"a message after failures", {{kFailed, kLimit - 1}, {1, 1}}, MessageRead::Message},
        {"a message starts the count again",
         {{kFailed, kLimit - 1}, {1, 1}, {kFailed, kLimit - 1}, {1, 1}, {kFailed, kLimit - 1}},
         MessageRead::Skip},
        {"the limit after a message", {{kFailed, kLimit - 1}, {1, 1}, {kFailed, kLimit}}, MessageRead::Broken},
        {"WM_QUIT after failures", {{kFailed, kLimit - 1}, {0, 1}}, MessageRead::Quit},
    };
    for (const ReadCase& c : cases) {
        MessageReadRule rule;
        std::vector<MessageRead> judged;
        for (const Answers& run : c.answers)
            for (int i = 0; i < run.count; ++i)
                judged.push_back(rule.Judge(run.answer));
        EXPECT_EQ(judged.back(), c.last) << c.what;
        judged.pop_back();
        for (std::size_t i = 0; i < judged.size(); ++i)
            ASSERT_NE(judged[i], MessageRead::Broken) << c.what << ": ended at answer " << i;
    }
}

} // namespace
