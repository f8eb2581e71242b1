// The sizes the order panel and the level-complete screen are built for. The game fills them,
// the generator builds the scene's panels and orders to them and the checker holds the scene to
// them, so each number lives here alone.
#pragma once

/// A level's order has one to this many lines: the order panel has a slot for each.
inline constexpr int kMaxOrderLines = 3;
/// The most stars a run earns (every line filled), and the level-complete screen's places.
inline constexpr int kMaxStars = 3;
