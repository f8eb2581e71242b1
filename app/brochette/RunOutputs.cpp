/*
 * Polls the watched files for failure and keeps the result: once failed_ is set, later checks go
 * on returning true.
 */
#include "RunOutputs.h"

#include <cstdio>

void RunOutputs::Add(std::string what, engine::OutputFile& file) { files_.push_back({std::move(what), &file}); }

bool RunOutputs::Check() {
    for (Watched& w : files_) {
        if (w.reported || !w.file->failed()) continue;
        w.reported = true;
        failed_ = true;
        std::fprintf(stderr, "brochette: %s %s cannot be written: %s\n", w.what.c_str(), w.file->path().c_str(),
                     w.file->failure().c_str());
    }
    return failed_;
}

bool RunOutputs::CloseAll() {
    // Closed before the check, so a failure that only closing brings out is still reported.
    for (Watched& w : files_) w.file->Close();
    return Check();
}
