// The scanner finds what it looks for in every encoding, anywhere in a file,
// and never reads through a symbolic link.
#include "stress/secrets/secret_scan.h"

#include "testing/files/whole_file.h"
#include "testing/posix/temporary_directory.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// A file at `relative` under `directory`, the folders on the way made.
void WriteUnder(const TemporaryDirectory& directory, const std::string& relative, const std::string& bytes)
{
    const std::string path = directory.Join(relative);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(WriteWholeFile(path, bytes)) << path;
}

const std::string kSecret = "Stra\xC3\x9F" "e \xC3\xB1" "and\xC3\xBA"; // "Straße ñandú" in UTF-8

TEST(SecretScan, FindsTheSecretInEachEncodingItCanBeWritten)
{
    const std::vector<Needle> needles = EncodedNeedles("the secret", kSecret);
    ASSERT_EQ(needles.size(), 4u);
    for (const Needle& needle : needles) {
        TemporaryDirectory tree;
        WriteUnder(tree, "deep/down/file.bin", std::string(70000, '\x01') + needle.bytes + "tail");
        WriteUnder(tree, "other.txt", "nothing here");
        ScanSummary summary;
        ScanTree(tree.Path(), needles, summary);
        EXPECT_EQ(summary.files, 2u) << needle.name;
        ASSERT_EQ(summary.hits.size(), 1u) << needle.name;
        EXPECT_EQ(summary.hits[0].needle, needle.name);
        EXPECT_EQ(summary.hits[0].path, tree.Path() + "/deep/down/file.bin");
        EXPECT_EQ(summary.hits[0].offset, 70000u);
    }
    EXPECT_EQ(needles[1].bytes, "Stra\xDF" "e \xF1" "and\xFA") << "code page 1252";
    EXPECT_EQ(needles[2].bytes.substr(0, 4), std::string("S\0t\0", 4)) << "UTF-16LE";
    EXPECT_EQ(needles[3].bytes.substr(0, 4), std::string("\0S\0t", 4)) << "UTF-16BE";
}

TEST(SecretScan, NeverFollowsSymbolicLinks)
{
    TemporaryDirectory outside;
    WriteUnder(outside, "holds.txt", kSecret);
    TemporaryDirectory tree;
    WriteUnder(tree, "plain.txt", "plain");
    ASSERT_EQ(symlink(outside.Path().c_str(), (tree.Path() + "/linked-directory").c_str()), 0);
    ASSERT_EQ(symlink((outside.Path() + "/holds.txt").c_str(), (tree.Path() + "/linked-file").c_str()), 0);
    ScanSummary summary;
    ScanTree(tree.Path(), EncodedNeedles("the secret", kSecret), summary);
    EXPECT_EQ(summary.files, 1u);
    EXPECT_TRUE(summary.hits.empty());
}

TEST(SecretScan, CodePageBytesAreAlsoLookedForInUnicode)
{
    const std::vector<Needle> needles = CodePageNeedles("the block text", "STRA\xDF" "E\xD1", "CP1252");
    ASSERT_EQ(needles.size(), 4u);
    EXPECT_EQ(needles[1].bytes, "STRA\xC3\x9F" "E\xC3\x91");
    EXPECT_TRUE(HoldsAny("xx STRA\xC3\x9F" "E\xC3\x91 yy", needles));
    EXPECT_FALSE(HoldsAny("STRASSE", needles));
    EXPECT_EQ(EncodedNeedles("plain", "ascii only").size(), 3u) << "UTF-8 and code page 1252 are the same bytes";
}

} // namespace
