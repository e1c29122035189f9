#pragma once

// The widths of the group table's fixed columns, shared by its captions and its lines; the team
// column takes the rest after a leading padding.
namespace StandingsColumns {

inline constexpr int position = 22;
inline constexpr int teamLeading = 6;
inline constexpr int statistic = 22; // played, won, drawn, lost
inline constexpr int goalDifference = 30;
inline constexpr int points = 32;

} // namespace StandingsColumns
