// FailCause: why a run was lost, for the level-fail screen to name it.
#pragma once

enum class FailCause {
    None = 0,
    /// The character ran into a fall volume.
    Fall = 1,
    /// The skewer reached the head with nothing on it.
    EmptySkewer = 2,
};
