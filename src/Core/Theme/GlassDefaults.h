#pragma once

// The glass settings before the user changes them and after a reset. The surface opacity is also what
// a view reads where no ancestor sets one.
namespace GlassDefaults {

inline constexpr double blur = 0.78;
inline constexpr double tintHue = 0.58;
inline constexpr double tint = 0.10;
inline constexpr double grain = 0.22;
inline constexpr double surfaceOpacity = 0.62;

} // namespace GlassDefaults
