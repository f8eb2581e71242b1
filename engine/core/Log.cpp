/*
 * Carries each line from the static Log to the current engine's logger, which passes it to its
 * sinks in the order they were added or keeps it while a hold is on. Without an engine the line
 * goes straight to standard error.
 */
#include "engine/core/Log.h"

#include "engine/core/Engine.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace engine {

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

// The level must match exactly; an empty text matches any line of that level.
bool LogCapture::Contains(std::string_view text, LogLevel level) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const LogLine& l) { return l.level == level && l.text.find(text) != std::string::npos; });
}

bool LogCapture::Contains(std::string_view text) const {
    return std::any_of(lines.begin(), lines.end(), [&](const LogLine& l) { return l.text.find(text) != std::string::npos; });
}

size_t LogCapture::Count(LogLevel level) const {
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) { return l.level == level; }));
}

void StderrSink::Write(const LogLine& line) {
    std::fprintf(stderr, "[%s] %s\n", LogLevelName(line.level), line.text.c_str());
}

void FileSink::Write(const LogLine& line) {
    file_.Write(fmt::format("[{}] {}\n", LogLevelName(line.level), line.text));
}

void Logger::Write(LogLevel level, std::string text) {
    LogLine line{level, std::move(text)};
    if (holding_) return held_.push_back(std::move(line));
    // Indexing with the size read anew each turn stays valid if a sink's Write adds another sink.
    for (size_t i = 0; i < sinks_.size(); ++i) sinks_[i]->Write(line);
}

// The held lines are returned, not delivered; the caller decides whether to write them again. The
// list is left empty for the next Hold.
std::vector<LogLine> Logger::EndHold() {
    holding_ = false;
    return std::exchange(held_, {});
}

void Log::Write(LogLevel level, std::string text) {
    if (Engine* e = Engine::TryCurrent()) e->logger().Write(level, std::move(text));
    else StderrSink().Write({level, std::move(text)});
}

}  // namespace engine
