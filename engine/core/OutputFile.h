// OutputFile: a file that a run writes as it goes (a log, a trace, a recording, a picture). Every
// piece is written and flushed at once, so that a file cut short by a crash still holds what came
// before. The first failure (open, write, flush or close) is kept with its reason, and nothing is
// written after it: the owner reports it once, in its own words.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class OutputFile {
public:
    /// Creates or empties `path`; a failure is kept, see failed().
    explicit OutputFile(std::filesystem::path path);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    /// Writes `text` and flushes it; false when this or an earlier step failed.
    bool Write(std::string_view text);
    /// Closes the file; false when this or an earlier step failed. Writes after it do nothing
    /// and return false.
    bool Close();

    const std::filesystem::path& path() const { return path_; }
    bool failed() const { return !failure_.empty(); }
    /// Why the file could not be written ("No space left on device"); empty while all went well.
    const std::string& failure() const { return failure_; }

private:
    void Fail(int error);

    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
    std::string failure_;
};

}  // namespace engine
