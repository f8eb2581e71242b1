// Finding: one broken rule of the content, naming the object it was found on.
#pragma once

#include <string>
#include <vector>

namespace check {

struct Finding {
    /// The object (a hierarchy path such as "Levels/Level 3/Finish"), a manager or a file.
    std::string object;
    /// What is wrong, as a sentence without a final full stop.
    std::string rule;

    /// "object: rule", the line the checker prints.
    std::string Line() const { return object + ": " + rule; }
};

using Findings = std::vector<Finding>;

}  // namespace check
