// RunOutputs: the files a run writes (log, trace, recording), watched for failure. A run whose
// outputs cannot be written has lost its witness, so each failure is said once, on standard
// error with the file and the reason, and the run ends with its own exit code.
#pragma once

#include "engine/core/OutputFile.h"

#include <string>
#include <vector>

class RunOutputs {
public:
    /// Watches `file`, named in messages as `what` ("the trace file"); it must outlive this.
    void Add(std::string what, engine::OutputFile& file);
    /// Reports each watched file that has failed and was not reported yet; true when any output
    /// (a watched file or a noted one) has failed so far.
    bool Check();
    /// An output written elsewhere (a screenshot) has failed and has said so itself.
    void NoteFailure() { failed_ = true; }
    /// Closes every watched file (the last chance to fail) and reports; true when any output failed.
    bool CloseAll();

private:
    struct Watched {
        std::string what;
        engine::OutputFile* file;
        bool reported = false;
    };
    std::vector<Watched> files_;
    bool failed_ = false;
};
