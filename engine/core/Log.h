// Log: info, warning and error lines, delivered to every sink of the current engine
// (standard error, a file, and a capture that tests read).
#pragma once

#include "engine/core/OutputFile.h"

#include <fmt/format.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };
const char* LogLevelName(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogLine& line) = 0;
};

/// Keeps every line; tests read it.
class LogCapture : public LogSink {
public:
    void Write(const LogLine& line) override { lines.push_back(line); }
    bool Contains(std::string_view text, LogLevel level) const;
    bool Contains(std::string_view text) const;
    size_t Count(LogLevel level) const;
    void Clear() { lines.clear(); }
    std::vector<LogLine> lines;
};

class StderrSink : public LogSink {
public:
    void Write(const LogLine& line) override;
};

/// Every line into a file, flushed line by line; after a failure it writes nothing more and the
/// file tells why (the sink cannot log its own failure: it is one of the places lines go).
class FileSink : public LogSink {
public:
    explicit FileSink(std::filesystem::path path) : file_(std::move(path)) {}
    void Write(const LogLine& line) override;
    OutputFile& file() { return file_; }

private:
    OutputFile file_;
};

class Logger {
public:
    void AddSink(std::shared_ptr<LogSink> sink) { sinks_.push_back(std::move(sink)); }
    void Write(LogLevel level, std::string text);
    /// From now on lines wait, in order, instead of reaching the sinks, until EndHold hands them
    /// back: a scene is built while its file is read, before the file is known to be whole JSON.
    void Hold() { holding_ = true; }
    std::vector<LogLine> EndHold();

private:
    std::vector<std::shared_ptr<LogSink>> sinks_;
    bool holding_ = false;
    std::vector<LogLine> held_;
};

/// Static face: writes to the current engine's logger (standard error when there is none).
struct Log {
    static void Info(std::string text) { Write(LogLevel::Info, std::move(text)); }
    static void Warning(std::string text) { Write(LogLevel::Warning, std::move(text)); }
    static void Error(std::string text) { Write(LogLevel::Error, std::move(text)); }
    static void Write(LogLevel level, std::string text);
};

}  // namespace engine
