/*
 * Saves matrices with saveMat, reads them back with loadMat and inspects the files left on disk.
 * Each test runs inside its own temporary folder, made the working directory, so relative names
 * and file counts see only that test. The cases cover OpenCV's name suffixes, failed saves that
 * must keep the old file, and links, permissions and question marks in paths.
 */
#include "cvutils/persistence.h"

#include "support/testsupport.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The members are initialised before SetUp runs, so before still holds the original working
// directory. The process id in the folder name keeps test processes running at once apart.
class MatFile : public testing::Test
{
protected:
    void SetUp() override
    {
        fs::create_directory(folder);
        fs::current_path(folder);
    }
    void TearDown() override
    {
        // The working directory moves back first, so the folder being removed is no longer in use.
        fs::current_path(before);
        fs::remove_all(folder);
    }

    static std::string contentOf(const fs::path& file)
    {
        std::ifstream stream(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(stream), {}};
    }
    std::ptrdiff_t fileCount() const { return std::distance(fs::directory_iterator(folder), {}); }

    const fs::path before = fs::current_path();
    const fs::path folder = fs::temp_directory_path() / ("torvik-mat-" + std::to_string(getpid()));
    const cv::Mat original = asView(noise(3, 4, CV_32FC2));
};

/// Stands in for a full disk.
struct FileSizeLimit {
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &previous);
        // Only the soft limit is lowered; the hard limit stays, so the destructor can raise the
        // soft one again.
        const rlimit limit{bytes, previous.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, handler);
    }

    rlimit previous{};
    // By default SIGXFSZ ends the process. Ignoring it turns an oversized write into an ordinary
    // error, and this initialiser runs before the constructor body sets the limit.
    void (*handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
};

} // namespace

TEST_F(MatFile, IsWrittenAsOpenCVWouldWriteItAndReadBack)
{
    // Each pair holds the name passed in and the name on disk: a compression digit or a ?base64
    // suffix is not part of the file name.
    const std::pair<std::string, std::string> cases[] = {
        {"m.xml", "m.xml"},        {"m.yml", "m.yml"},
        {"m.json", "m.json"},      {"m", "m"},
        {"m.xml.gz", "m.xml.gz"},  {"m.json.gz", "m.json.gz"},
        {"l.xml.gz3", "l.xml.gz"}, {"b.yml?base64", "b.yml"}};
    for (const auto& [name, onDisk] : cases) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(saveMat(original, name, "key"));
        EXPECT_TRUE(matches(loadMat(name, "key"), original));
        EXPECT_TRUE(loadMat(name, "other").empty());

        cv::FileStorage reference("reference-" + name, cv::FileStorage::WRITE);
        reference << "key" << original;
        // Releasing the storage completes the file before its bytes are compared.
        reference.release();
        EXPECT_EQ(contentOf(onDisk), contentOf("reference-" + onDisk));
    }
    // One saved file and one reference per case, so no temporary file is left behind.
    EXPECT_EQ(fileCount(), 2 * std::size(cases));
}

TEST_F(MatFile, AFileThatCannotBeOpenedGivesFalseOrNothing)
{
    // A directory already occupies this name, so no file can be opened there.
    fs::create_directory("folder.yml");
    for (const char* name : {"missing/m.yml", "folder.yml", ""}) {
        EXPECT_FALSE(saveMat(original, name, "key")) << name;
        EXPECT_TRUE(loadMat(name, "key").empty()) << name;
    }
    EXPECT_EQ(fileCount(), 1);
}

TEST_F(MatFile, AFailedSaveLeavesTheOldFile)
{
    for (const char* name : {"m.yml", "m.yml.gz"}) {
        ASSERT_TRUE(saveMat(original, name, "key"));
        for (const char* key : {"1 bad key", "}", ""})
            EXPECT_THROW(saveMat(noise(2, 2), name, key), cv::Exception) << key;
        // The temporary lives until the end of the full expression, so the limit covers the save
        // and is lifted before the checks. Noise barely compresses, so the gzip file also passes
        // 1000 bytes.
        const bool saved = (FileSizeLimit(1000), saveMat(noise(200, 200), name, "key"));
        EXPECT_FALSE(saved) << name;
        EXPECT_TRUE(matches(loadMat(name, "key"), original));
    }
    EXPECT_EQ(fileCount(), 2);
}

TEST_F(MatFile, ReplacingAFileKeepsLinksAndPermissions)
{
    fs::create_symlink("m.yml", "link.yml");
    // The link points to a file that does not exist yet; saving through it creates m.yml.
    ASSERT_TRUE(saveMat(noise(2, 2), "link.yml", "key"));
    const fs::perms ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
    fs::permissions("m.yml", ownerOnly);

    ASSERT_TRUE(saveMat(original, "link.yml", "key"));
    EXPECT_TRUE(fs::is_symlink("link.yml"));
    EXPECT_EQ(fs::status("m.yml").permissions(), ownerOnly);
    EXPECT_TRUE(matches(loadMat("m.yml", "key"), original));
}

TEST_F(MatFile, AQuestionMarkInADirectoryNeverLeadsToAnotherFile)
{
    std::ofstream("run") << "unrelated";
    fs::create_directory("run?2");
    // If the name were cut at the question mark, both saves would hit the file named run.
    for (const char* name : {"run?2/r.yml.gz", "run?2/r.yml"})
        EXPECT_FALSE(saveMat(original, name, "key")) << name;

    fs::current_path("run?2");
    for (const char* name : {"r.yml", "r.yml.gz?base64"})
        EXPECT_TRUE(saveMat(original, name, "key")) << name;
    // The save with ?base64 above has already created r.yml.gz, and saving under the plain name is
    // refused.
    EXPECT_FALSE(saveMat(original, "r.yml.gz", "key"));
    // The path is absolute because the working directory is now run?2.
    EXPECT_EQ(contentOf(folder / "run"), "unrelated");
}
