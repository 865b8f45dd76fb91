#include "cvutils/persistence.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>

namespace fs = std::filesystem;

namespace {

constexpr int kMaxLinks = 40;

/// A name as cv::FileStorage takes it: a path, perhaps a compression level after ".gz", perhaps
/// options after a "?". Neither is part of the file's name on disk.
struct StorageName {
    explicit StorageName(const std::string& name)
    {
        std::string plain = name.substr(0, name.rfind('?'));
        const std::string extension = plain.substr(std::min(plain.rfind('.'), plain.size()));
        const bool hasLevel = extension.size() == 4 && extension.compare(0, 3, ".gz") == 0 &&
                              std::isdigit(static_cast<unsigned char>(extension.back())) != 0;
        if (hasLevel)
            plain.pop_back();
        path = plain;
        suffix = name.substr(plain.size());
        withoutLevel = plain + suffix.substr(hasLevel ? 1 : 0);
        isCompressed = hasLevel || extension == ".gz";
    }

    fs::path path;
    std::string suffix;
    std::string withoutLevel; ///< in memory, OpenCV recognises the format only in this form
    bool isCompressed;
};

/// A new directory of our own, removed with all that is left in it.
class ScratchDirectory
{
public:
    explicit ScratchDirectory(const fs::path& parent)
        : path_(parent / (".saving-" + std::to_string(std::random_device()())))
    {
        std::error_code error;
        exists_ = fs::create_directory(path_, error);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    ~ScratchDirectory()
    {
        std::error_code ignored;
        if (exists_)
            fs::remove_all(path_, ignored);
    }

    bool exists() const { return exists_; }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
    bool exists_;
};

std::string serialize(const cv::Mat& m, const std::string& name, const std::string& key)
{
    cv::FileStorage storage(name, cv::FileStorage::WRITE | cv::FileStorage::MEMORY);
    // Not operator<<, which takes a key such as "}" for structure and can crash on it.
    cv::write(storage, key, m);
    return storage.releaseAndGetString();
}

bool writeText(const fs::path& path, const std::string& text)
{
    std::ofstream file(path);
    file << text;
    file.close();
    return !file.fail();
}

/// A complete gzip file ends with the length of its content, in four bytes and lowest first.
bool endsWithLength(const fs::path& path, std::size_t length)
{
    std::ifstream file(path, std::ios::binary);
    file.seekg(-4, std::ios::end);
    std::uint32_t stored = 0;
    for (int shift = 0; shift < 32; shift += 8)
        stored |= static_cast<std::uint32_t>(file.get()) << shift;
    return file.good() && stored == static_cast<std::uint32_t>(length);
}

/// OpenCV compresses only into a file, and does not tell when writing it fails.
bool writeCompressed(const fs::path& path, const std::string& suffix, const cv::Mat& m,
                     const std::string& key, std::size_t textLength)
{
    const std::string name = path.string() + suffix;
    // OpenCV would cut the name at a "?" in one of the directories, and write there.
    if (StorageName(name).path != path)
        return false;
    cv::FileStorage storage(name, cv::FileStorage::WRITE);
    if (!storage.isOpened())
        return false;
    cv::write(storage, key, m);
    storage.release();
    return endsWithLength(path, textLength);
}

/// The file that opening `path` would write, also when it does not exist yet. Links stay links.
fs::path fileBehindLinks(const fs::path& path, std::error_code& error)
{
    // This resolves links to files that exist, and fails for links that form a loop.
    fs::path file = fs::weakly_canonical(path, error);
    std::error_code missing;
    for (int hops = 0; !error && hops < kMaxLinks && fs::is_symlink(file, missing); ++hops)
        file = file.parent_path() / fs::read_symlink(file, error);
    return file;
}

/// Moves `draft` over `target`, unless that is something which we could not have overwritten.
bool replaceFile(const fs::path& draft, const fs::path& target)
{
    std::error_code error;
    const fs::file_status old = fs::status(target, error);
    if (fs::exists(old)) {
        if (!fs::is_regular_file(old) || !std::ofstream(target, std::ios::app))
            return false;
        fs::permissions(draft, old.permissions(), error);
    }
    fs::rename(draft, target, error);
    return !error;
}

} // namespace

cv::Mat loadMat(std::string file, std::string key)
{
    cv::Mat m;
    // Asked first, because OpenCV 4 logs an error of its own for a file that it cannot open.
    if (std::ifstream(StorageName(file).path).peek() == std::ifstream::traits_type::eof())
        return m;
    const cv::FileStorage storage(file, cv::FileStorage::READ);
    storage[key] >> m;
    return m;
}

bool saveMat(const cv::Mat& m, std::string file, std::string key)
{
    const StorageName name(file);
    std::error_code error;
    const fs::path target = fileBehindLinks(name.path, error);
    const bool isCutInDirectory = fs::path(name.suffix).has_parent_path();
    if (error || !name.path.has_filename() || isCutInDirectory)
        return false;

    const std::string text = serialize(m, name.withoutLevel, key);
    const ScratchDirectory scratch(target.parent_path());
    if (!scratch.exists())
        return false;
    const fs::path draft = scratch.path() / name.path.filename();
    const bool isComplete = name.isCompressed
                                ? writeCompressed(draft, name.suffix, m, key, text.size())
                                : writeText(draft, text);
    return isComplete && replaceFile(draft, target);
}
