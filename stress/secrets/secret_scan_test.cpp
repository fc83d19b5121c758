// The scanner finds what it looks for in every encoding, anywhere in a file,
// and never reads through a symbolic link.
#include "stress/secrets/secret_scan.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

class TemporaryTree {
public:
    TemporaryTree()
    {
        char pattern[] = "/tmp/mirrowin-scan-test-XXXXXX";
        m_root = mkdtemp(pattern);
    }
    ~TemporaryTree() { std::filesystem::remove_all(m_root); }
    const std::string& Root() const { return m_root; }

    void Write(const std::string& relative, const std::string& bytes) const
    {
        const std::filesystem::path path = m_root + "/" + relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

private:
    std::string m_root;
};

const std::string kSecret = "Stra\xC3\x9F" "e \xC3\xB1" "and\xC3\xBA"; // "Straße ñandú" in UTF-8

TEST(SecretScan, FindsTheSecretInEachEncodingItCanBeWritten)
{
    const std::vector<Needle> needles = EncodedNeedles("the secret", kSecret);
    ASSERT_EQ(needles.size(), 4u);
    for (const Needle& needle : needles) {
        TemporaryTree tree;
        tree.Write("deep/down/file.bin", std::string(70000, '\x01') + needle.bytes + "tail");
        tree.Write("other.txt", "nothing here");
        ScanSummary summary;
        ScanTree(tree.Root(), needles, summary);
        EXPECT_EQ(summary.files, 2u) << needle.name;
        ASSERT_EQ(summary.hits.size(), 1u) << needle.name;
        EXPECT_EQ(summary.hits[0].needle, needle.name);
        EXPECT_EQ(summary.hits[0].path, tree.Root() + "/deep/down/file.bin");
        EXPECT_EQ(summary.hits[0].offset, 70000u);
    }
    EXPECT_EQ(needles[1].bytes, "Stra\xDF" "e \xF1" "and\xFA") << "code page 1252";
    EXPECT_EQ(needles[2].bytes.substr(0, 4), std::string("S\0t\0", 4)) << "UTF-16LE";
    EXPECT_EQ(needles[3].bytes.substr(0, 4), std::string("\0S\0t", 4)) << "UTF-16BE";
}

TEST(SecretScan, NeverFollowsSymbolicLinks)
{
    TemporaryTree outside;
    outside.Write("holds.txt", kSecret);
    TemporaryTree tree;
    tree.Write("plain.txt", "plain");
    ASSERT_EQ(symlink(outside.Root().c_str(), (tree.Root() + "/linked-directory").c_str()), 0);
    ASSERT_EQ(symlink((outside.Root() + "/holds.txt").c_str(), (tree.Root() + "/linked-file").c_str()), 0);
    ScanSummary summary;
    ScanTree(tree.Root(), EncodedNeedles("the secret", kSecret), summary);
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
