#include "cli/key_phrase_input.h"

#include "posix/unique_fd.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

namespace {

// The first line of `input` as ReadFirstLine reads it from a file.
KeyPhraseRead ReadFirstLineOf(const std::string& input, std::size_t maxBytes = kMaxKeyPhraseBytes)
{
    const UniqueFd fd(memfd_create("input", MFD_CLOEXEC));
    EXPECT_TRUE(fd.IsOpen());
    EXPECT_EQ(write(fd.Get(), input.data(), input.size()), static_cast<ssize_t>(input.size()));
    lseek(fd.Get(), 0, SEEK_SET);
    return ReadFirstLine(fd.Get(), maxBytes);
}

std::optional<std::string> LineOrNothing(const KeyPhraseRead& line)
{
    EXPECT_TRUE(line.status == KeyPhraseRead::Status::Read || line.status == KeyPhraseRead::Status::Missing);
    if (line.status != KeyPhraseRead::Status::Read)
        return std::nullopt;
    return line.text;
}

TEST(ReadFirstLine, TakesTheFirstLineWithoutItsLineEnding)
{
    const struct {
        std::string input;
        std::optional<std::string> expected;
    } cases[] = {
        {"phrase\n", "phrase"},
        {"phrase\r\n", "phrase"},
        {"phrase", "phrase"},
        {"first\nsecond\n", "first"},
        {"first\r\nsecond\r\n", "first"},
        {"\n", ""},
        {"\r\n", ""},
        {"  inner spaces and\ttabs  \n", "  inner spaces and\ttabs  "},
        {"a\rb\n", "a\rb"},           // only a CR right before the LF belongs to the line ending
        {"phrase\r", "phrase\r"},     // no LF: no line ending
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LineOrNothing(ReadFirstLineOf(c.input)), c.expected) << "input of " << c.input.size() << " bytes";
    }
}

TEST(ReadFirstLine, TakesAtMostTheMostBytesWithoutCountingTheLineEnding)
{
    // Around the reads' chunks of 64 KiB as well as in a short text.
    for (const std::size_t most : {std::size_t{10}, std::size_t{65535}, std::size_t{65536}, std::size_t{65537}}) {
        const std::string longest(most, 'x');
        const struct {
            std::string input;
            KeyPhraseRead::Status status;
        } cases[] = {
            {longest + "\n", KeyPhraseRead::Status::Read},
            {longest + "\r\n", KeyPhraseRead::Status::Read},
            {longest, KeyPhraseRead::Status::Read},
            {longest + "x\n", KeyPhraseRead::Status::TooLong},
            {longest + "x", KeyPhraseRead::Status::TooLong},
            {longest + "\r", KeyPhraseRead::Status::TooLong},
            {longest + "\rx\n", KeyPhraseRead::Status::TooLong},
            {std::string(3 * most + 70000, '\0'), KeyPhraseRead::Status::TooLong},
        };
        for (const auto& c : cases) {
            const KeyPhraseRead line = ReadFirstLineOf(c.input, most);
            EXPECT_EQ(line.status, c.status) << "at most " << most << ", input of " << c.input.size() << " bytes";
            if (c.status == KeyPhraseRead::Status::Read) {
                EXPECT_TRUE(line.text == longest) << "at most " << most << ": " << line.text.size() << " bytes";
            }
        }
    }
}

TEST(ReadFirstLine, TakesAKeyPhraseOfTheMostBytesAndNoMore)
{
    const std::string longest(kMaxKeyPhraseBytes, 'k');
    const KeyPhraseRead line = ReadFirstLineOf(longest + "\n");
    EXPECT_EQ(line.status, KeyPhraseRead::Status::Read);
    EXPECT_EQ(line.text.size(), kMaxKeyPhraseBytes);
    EXPECT_EQ(ReadFirstLineOf(longest + "k\n").status, KeyPhraseRead::Status::TooLong);
}

void WriteAll(const Pipe& pipe, const std::string& text)
{
    EXPECT_EQ(write(pipe.write.Get(), text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

TEST(ReadFirstLine, WaitsForTheRestOfTheLineOnANonBlockingInput)
{
    // A parent may leave standard input non-blocking: a read then fails with
    // EAGAIN until more comes.
    const Pipe input = MakePipe();
    ASSERT_TRUE(input.read.IsOpen());
    ASSERT_EQ(fcntl(input.read.Get(), F_SETFL, fcntl(input.read.Get(), F_GETFL) | O_NONBLOCK), 0);
    WriteAll(input, "ab");
    std::thread later([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        WriteAll(input, "c");
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        WriteAll(input, "d\nnext line");
    });
    const KeyPhraseRead line = ReadFirstLine(input.read.Get(), kMaxKeyPhraseBytes);
    later.join();
    EXPECT_EQ(line.status, KeyPhraseRead::Status::Read);
    EXPECT_EQ(line.text, "abcd");
}

std::atomic<int> g_interruptions{0};

TEST(ReadFirstLine, ReadsOnWhenASignalInterruptsARead)
{
    // A handler installed without SA_RESTART makes a waiting read fail with
    // EINTR.
    struct sigaction action {};
    action.sa_handler = [](int) { ++g_interruptions; };
    sigemptyset(&action.sa_mask);
    struct sigaction previous {};
    ASSERT_EQ(sigaction(SIGUSR1, &action, &previous), 0);

    const Pipe input = MakePipe();
    ASSERT_TRUE(input.read.IsOpen());
    WriteAll(input, "ph");
    const pthread_t reader = pthread_self();
    std::thread interrupter([&] {
        for (int i = 0; i < 3; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            pthread_kill(reader, SIGUSR1);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        WriteAll(input, "rase\n");
    });
    const KeyPhraseRead line = ReadFirstLine(input.read.Get(), kMaxKeyPhraseBytes);
    interrupter.join();
    sigaction(SIGUSR1, &previous, nullptr);
    EXPECT_EQ(g_interruptions.load(), 3);
    EXPECT_EQ(line.status, KeyPhraseRead::Status::Read);
    EXPECT_EQ(line.text, "phrase");
}

TEST(ReadFirstLine, AFailedReadGivesNoTextButItsError)
{
    const UniqueFd directory(open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    ASSERT_TRUE(directory.IsOpen());
    const struct {
        int fd;
        int error;
    } cases[] = {{-1, EBADF}, {directory.Get(), EISDIR}};
    for (const auto& c : cases) {
        const KeyPhraseRead line = ReadFirstLine(c.fd, kMaxKeyPhraseBytes);
        EXPECT_EQ(line.status, KeyPhraseRead::Status::Failed) << "fd " << c.fd;
        EXPECT_EQ(line.error, c.error) << "fd " << c.fd;
        EXPECT_EQ(line.text, "");
    }
}

} // namespace
